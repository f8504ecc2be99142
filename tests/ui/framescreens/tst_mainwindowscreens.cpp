// Screenshots of the main window for people to look at: the start page, the
// home page and every window-wide popup and drawer open, in English, in
// Russian and in Arabic (right to left). They are written under the test
// output folder and not compared; the test fails on any QML warning, on a
// translation that does not load and on a picture that cannot be written.

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>

#include "tests/ui/support/qmlframekit.h"

using namespace tessaro::uitest;

class tst_MainWindowScreens : public QObject {
    Q_OBJECT

private slots:
    void screenshots_data();
    void screenshots();
};

void tst_MainWindowScreens::screenshots_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("en") << QString() << false;
    QTest::newRow("ru_RU") << QStringLiteral("ru_RU") << false;
    QTest::newRow("ar_EG") << QStringLiteral("ar_EG") << true;
}

void tst_MainWindowScreens::screenshots()
{
    QFETCH(QString, language);
    QFETCH(bool, rightToLeft);
    const QString prefix = language.isEmpty() ? QStringLiteral("en") : language;

    struct Scene {
        const char *name;
        const char *popup; // object that must be open, or nullptr
        std::function<void(QmlFrameKit &)> show;
    };
    const QList<Scene> scenes = {
        {"start", nullptr, [](QmlFrameKit &kit) { kit.pageController.startPageVisible = true; }},
        {"home", nullptr, [](QmlFrameKit &) {}},
        {"notification", "notificationPopup",
         [](QmlFrameKit &kit) { emit kit.pageController.showNotificationMessage(QStringLiteral("Settings saved")); }},
        {"error", "errorPopup",
         [](QmlFrameKit &kit) {
             emit kit.pageController.showErrorMessage(QStringLiteral(
                 "<a href=\"troubleshooting/error-codes/#error-205-serverportalreadyallocatederror\" "
                 "style=\"color: #FBB26A;\">ErrorCode: 205</a>. Server port already used. Check for another software"));
         }},
        {"captcha", "captchaDialog",
         [](QmlFrameKit &kit) { emit kit.subscriptionUiController.captchaRequired(QStringLiteral("c1"), QString(), QString()); }},
        {"passphrase", "passphraseRequestDrawer",
         [](QmlFrameKit &kit) { emit kit.pageController.showPassphraseRequestDrawer(); }},
        {"question", "questionDrawer",
         [](QmlFrameKit &kit) { emit kit.pageController.unsupportedConnectDrawerRequested(); }},
        {"subscription-expired", "subscriptionExpiredDrawer",
         [](QmlFrameKit &kit) { emit kit.subscriptionUiController.subscriptionExpiredOnServer(); }},
        {"busy", "busyIndicator", [](QmlFrameKit &kit) { emit kit.pageController.showBusyIndicator(true); }},
        {"changelog", "changelogDrawer", [](QmlFrameKit &kit) { emit kit.pageController.showChangelogDrawer(); }},
    };

    for (const Scene &scene : scenes) {
        QmlFrameKit kit;
        kit.serversModel.setRows({{QStringLiteral("s1"), QStringLiteral("Frankfurt"), true, true}});
        kit.serversUiController.defaultServerId = QStringLiteral("s1");
        if (QLatin1String(scene.name) == QLatin1String("start"))
            scene.show(kit);
        QVERIFY2(kit.load(language), qPrintable(prefix));
        QCOMPARE(QGuiApplication::layoutDirection() == Qt::RightToLeft, rightToLeft);
        if (QLatin1String(scene.name) != QLatin1String("start"))
            scene.show(kit);
        if (scene.popup) {
            QObject *popup = kit.find(QLatin1String(scene.popup));
            QVERIFY2(popup, scene.popup);
            QTRY_VERIFY2(popup->property("opened").toBool(), scene.popup);
        }
        QVERIFY(QTest::qWaitForWindowExposed(kit.window()));
        const QString path = kit.saveScreenshot(prefix + QLatin1Char('-') + QLatin1String(scene.name));
        QVERIFY2(!path.isEmpty(), scene.name);
        QVERIFY(!QImage(path).isNull());
        const QStringList messages = kit.qmlMessages();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }
}

QTEST_MAIN(tst_MainWindowScreens)
#include "tst_mainwindowscreens.moc"
