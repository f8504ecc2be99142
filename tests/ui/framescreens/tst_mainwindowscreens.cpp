// Screenshots of the main window for people to look at: the start page, the
// home, settings, server and share pages, the language list and every
// window-wide popup and drawer open (the error one with an error code's
// message), in each of the nine languages (Persian, Arabic and Urdu right
// to left), through the real composition. They are written under the test
// output folder and not compared; the test fails on any QML warning, on a
// language that does not switch, on a page that does not open and on a
// picture that cannot be written.

#include <QGuiApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>

#include "core/errorcodes.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/pageloader.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/controllers/subscriptionuicontroller.h"
#include "ui/corecontroller.h"
#include "ui/models/languagemodel.h"

using namespace tessaro::uitest;

namespace {

// The controls under an item whose content, laid out from its place in the
// control, reaches past the control's bottom: their text runs into the rows
// around them.
QStringList overflowingControls(QQuickItem *item)
{
    QStringList found;
    if (!item || !item->isVisible())
        return found;
    if (item->inherits("QQuickControl") && !item->inherits("QQuickTextField") && !item->inherits("QQuickTextArea")) {
        auto *content = item->property("contentItem").value<QQuickItem *>();
        if (content && content->isVisible() && !content->inherits("QQuickFlickable") &&
            content->y() + content->implicitHeight() > item->height() + 1) {
            found << QStringLiteral("%1 \"%2\" (%3 > %4)")
                         .arg(item->objectName(), item->property("text").toString())
                         .arg(content->y() + content->implicitHeight())
                         .arg(item->height());
        }
    }
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        found << overflowingControls(child);
    return found;
}

} // namespace

class tst_MainWindowScreens : public QObject
{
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
    using Language = LanguageSettings::AvailableLanguageEnum;
    const auto row = [](Language language, const char *prefix, bool rightToLeft) {
        QTest::newRow(prefix) << int(language) << QString::fromLatin1(prefix) << rightToLeft;
    };
    row(Language::English, "en", false);
    row(Language::Russian, "ru_RU", false);
    row(Language::China_cn, "zh_CN", false);
    row(Language::Ukrainian, "uk_UA", false);
    row(Language::Persian, "fa_IR", true);
    row(Language::Arabic, "ar_EG", true);
    row(Language::Burmese, "my_MM", false);
    row(Language::Urdu, "ur_PK", true);
    row(Language::Hindi, "hi_IN", false);
}

void tst_MainWindowScreens::screenshots()
{
    QFETCH(int, language);
    QFETCH(QString, prefix);
    QFETCH(bool, rightToLeft);

    struct Scene
    {
        const char *name;
        const char *popup; // object that must be open, or nullptr
        std::function<void(CompositionKit &)> show;
        const char *page = nullptr; // page that must be on top, or nullptr
    };
    const auto goTo = [](PageLoader::PageEnum page) {
        return [page](CompositionKit &kit) {
            kit.core()->serversUiController()->setProcessedServerId(
                kit.core()->serversUiController()->getDefaultServerId());
            emit kit.core()->pageController()->goToPage(page, false);
        };
    };
    const QList<Scene> scenes = {
        {"start", nullptr, [](CompositionKit &) {}},
        {"home", nullptr, [](CompositionKit &) {}, "PageHome"},
        {"settings", nullptr, [](CompositionKit &kit) { emit kit.core()->pageController()->goToPageSettings(); },
         "PageSettings"},
        {"server", nullptr, goTo(PageLoader::PageSettingsServerInfo), "PageSettingsServerInfo"},
        {"share", nullptr, goTo(PageLoader::PageShare), "PageShare"},
        {"application", nullptr, goTo(PageLoader::PageSettingsApplication), "PageSettingsApplication"},
        // The list of the languages, each under its own name.
        {"language", "languageDrawer",
         [goTo](CompositionKit &kit) {
             goTo(PageLoader::PageSettingsApplication)(kit);
             QMetaObject::invokeMethod(kit.find(QStringLiteral("languageButton")), "clicked");
         },
         "PageSettingsApplication"},
        {"notification", "notificationPopup",
         [](CompositionKit &kit) {
             emit kit.core()->pageController()->showNotificationMessage(QStringLiteral("Settings saved"));
         }},
        // An error code's message as an installation reports it.
        {"error", "errorPopup",
         [](CompositionKit &kit) {
             emit kit.core()->installUiController()->installationErrorOccurred(
                 tessaro::ErrorCode::ServerPortAlreadyAllocatedError);
         }},
        {"captcha", "captchaDialog",
         [](CompositionKit &kit) {
             emit kit.core()->subscriptionUiController()->captchaRequired(QStringLiteral("c1"), QString(), QString());
         }},
        {"passphrase", "passphraseRequestDrawer",
         [](CompositionKit &kit) { emit kit.core()->pageController()->showPassphraseRequestDrawer(); }},
        {"question", "questionDrawer",
         [](CompositionKit &kit) { emit kit.core()->pageController()->unsupportedConnectDrawerRequested(); }},
        {"subscription-expired", "subscriptionExpiredDrawer",
         [](CompositionKit &kit) { emit kit.core()->subscriptionUiController()->subscriptionExpiredOnServer(); }},
        {"busy", "busyIndicator",
         [](CompositionKit &kit) { emit kit.core()->pageController()->showBusyIndicator(true); }},
        {"changelog", "changelogDrawer",
         [](CompositionKit &kit) { emit kit.core()->pageController()->showChangelogDrawer(); }},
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
            scene.show(kit);
            if (scene.page)
                QTRY_COMPARE(kit.currentPage(), CompositionKit::pagePath(QLatin1String(scene.page)));
            if (scene.popup) {
                QObject *popup = kit.find(QLatin1String(scene.popup));
                QVERIFY2(popup, scene.popup);
                QTRY_VERIFY2(popup->property("opened").toBool(), scene.popup);
            }
            QVERIFY(QTest::qWaitForWindowExposed(kit.window()));
            const QString path = kit.saveScreenshot(prefix + QLatin1Char('-') + QLatin1String(scene.name));
            QVERIFY2(!path.isEmpty(), scene.name);
            QVERIFY(!QImage(path).isNull());
            // Every text of the page in the room its row gives it.
            if (scene.page) {
                QObject *stack = kit.find(QStringLiteral("tabBarStackView"));
                const QStringList overflowing =
                    overflowingControls(stack->property("currentItem").value<QQuickItem *>());
                QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(QLatin1String("; "))));
            }
            languages->changeLanguage(LanguageSettings::AvailableLanguageEnum::English);
        }
        const QString qml = messages.qmlWarnings();
        QVERIFY2(qml.isEmpty(), qPrintable(qml));
    }
}

TESSARO_COMPOSITION_TEST_MAIN(tst_MainWindowScreens)
#include "tst_mainwindowscreens.moc"
