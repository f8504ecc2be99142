// Screenshots of the main window for people to look at: the start page, the
// home page and every window-wide popup and drawer open, in English, in
// Russian and in Arabic (right to left), through the real composition. They
// are written under the test output folder and not compared; the test fails
// on any QML warning, on a language that does not switch and on a picture
// that cannot be written.

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>

#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/subscriptionuicontroller.h"
#include "ui/corecontroller.h"
#include "ui/models/languagemodel.h"

using namespace tessaro::uitest;

class tst_MainWindowScreens : public QObject {
    Q_OBJECT

private slots:
    void screenshots_data();
    void screenshots();
};

void tst_MainWindowScreens::screenshots_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("rightToLeft");
    QTest::newRow("en") << int(LanguageSettings::AvailableLanguageEnum::English) << QStringLiteral("en") << false;
    QTest::newRow("ru_RU") << int(LanguageSettings::AvailableLanguageEnum::Russian) << QStringLiteral("ru_RU") << false;
    QTest::newRow("ar_EG") << int(LanguageSettings::AvailableLanguageEnum::Arabic) << QStringLiteral("ar_EG") << true;
}

void tst_MainWindowScreens::screenshots()
{
    QFETCH(int, language);
    QFETCH(QString, prefix);
    QFETCH(bool, rightToLeft);

    struct Scene {
        const char *name;
        const char *popup; // object that must be open, or nullptr
        std::function<void(CoreController &)> show;
    };
    const QList<Scene> scenes = {
        {"start", nullptr, [](CoreController &) {}},
        {"home", nullptr, [](CoreController &) {}},
        {"notification", "notificationPopup",
         [](CoreController &core) { emit core.pageController()->showNotificationMessage(QStringLiteral("Settings saved")); }},
        {"error", "errorPopup",
         [](CoreController &core) {
             emit core.pageController()->showErrorMessage(QStringLiteral(
                 "<a href=\"troubleshooting/error-codes/#error-205-serverportalreadyallocatederror\" "
                 "style=\"color: #FBB26A;\">ErrorCode: 205</a>. Server port already used. Check for another software"));
         }},
        {"captcha", "captchaDialog",
         [](CoreController &core) {
             emit core.subscriptionUiController()->captchaRequired(QStringLiteral("c1"), QString(), QString());
         }},
        {"passphrase", "passphraseRequestDrawer",
         [](CoreController &core) { emit core.pageController()->showPassphraseRequestDrawer(); }},
        {"question", "questionDrawer",
         [](CoreController &core) { emit core.pageController()->unsupportedConnectDrawerRequested(); }},
        {"subscription-expired", "subscriptionExpiredDrawer",
         [](CoreController &core) { emit core.subscriptionUiController()->subscriptionExpiredOnServer(); }},
        {"busy", "busyIndicator", [](CoreController &core) { emit core.pageController()->showBusyIndicator(true); }},
        {"changelog", "changelogDrawer", [](CoreController &core) { emit core.pageController()->showChangelogDrawer(); }},
    };

    for (const Scene &scene : scenes) {
        QmlMessageCollector messages;
        {
            CompositionKit kit;
            if (QLatin1String(scene.name) != QLatin1String("start"))
                kit.storeFixtureServers();
            QVERIFY2(kit.load(), scene.name);
            LanguageUiController *languages = kit.core()->languageUiController();
            const QString englishName = languages->getCurrentLanguageName();
            languages->changeLanguage(static_cast<LanguageSettings::AvailableLanguageEnum>(language));
            QCOMPARE(languages->getCurrentLanguageName() != englishName, !prefix.startsWith(QLatin1String("en")));
            QCOMPARE(QGuiApplication::layoutDirection() == Qt::RightToLeft, rightToLeft);
            scene.show(*kit.core());
            if (scene.popup) {
                QObject *popup = kit.find(QLatin1String(scene.popup));
                QVERIFY2(popup, scene.popup);
                QTRY_VERIFY2(popup->property("opened").toBool(), scene.popup);
            }
            QVERIFY(QTest::qWaitForWindowExposed(kit.window()));
            const QString path = kit.saveScreenshot(prefix + QLatin1Char('-') + QLatin1String(scene.name));
            QVERIFY2(!path.isEmpty(), scene.name);
            QVERIFY(!QImage(path).isNull());
            languages->changeLanguage(LanguageSettings::AvailableLanguageEnum::English);
        }
        const QString qml = messages.qmlWarnings();
        QVERIFY2(qml.isEmpty(), qPrintable(qml));
    }
}

TESSARO_COMPOSITION_TEST_MAIN(tst_MainWindowScreens)
#include "tst_mainwindowscreens.moc"
