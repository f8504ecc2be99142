// Choosing a language as a user does, in the real main window: on the
// application settings page the language row opens the list of the nine
// languages, each under its own name; a click on one switches the whole
// window at once, without reopening anything: the page's own texts, the
// current language shown on the row, the direction of the layout, the texts
// the controllers give (the changelog drawer's header, an error code's
// message, shown once after its code whatever punctuation the language
// ends the code's prefix with).

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "core/errorcodes.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/pageloader.h"
#include "ui/controllers/updateuicontroller.h"
#include "ui/corecontroller.h"
#include "ui/models/languagemodel.h"

using namespace tessaro::uitest;
using Language = LanguageSettings::AvailableLanguageEnum;

namespace {

// Waits until the window has drawn a frame from now on: what a user sees,
// with every layout done.
bool drawn(QQuickWindow *window)
{
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    window->update();
    return frames.wait(5000) || !frames.isEmpty();
}

// Scrolls the page the way a user would until the item is in view.
void scrollTo(QQuickItem *item)
{
    for (QQuickItem *parent = item->parentItem(); parent; parent = parent->parentItem()) {
        if (!parent->inherits("QQuickFlickable"))
            continue;
        QQuickItem *content = parent->property("contentItem").value<QQuickItem *>();
        const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
        const qreal end = parent->property("contentHeight").toReal() - parent->height();
        parent->setProperty("contentY", qBound(0.0, top - parent->height() / 2, qMax(0.0, end)));
        return;
    }
}

void click(const CompositionKit &kit, QQuickItem *item)
{
    QVERIFY(item);
    // As a user, who clicks what has been shown.
    QTRY_VERIFY(kit.takesInput());
    scrollTo(item);
    QVERIFY2(item->isVisible(), qPrintable(item->objectName()));
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QVERIFY2(kit.window()->contentItem()->contains(centre), qPrintable(item->objectName()));
    QTest::mouseClick(kit.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

bool isOpen(const CompositionKit &kit, const char *name)
{
    QObject *popup = kit.find(QLatin1String(name));
    return popup && popup->property("opened").toBool();
}

} // namespace

class TestLanguageSwitch : public QObject
{
    Q_OBJECT

private slots:
    void chosenInSettings_data();
    void chosenInSettings();
};

void TestLanguageSwitch::chosenInSettings_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rightToLeft");
    // From English to each other language, and back to English from Arabic.
    QTest::newRow("ru_RU") << int(Language::Russian) << "Русский" << false;
    QTest::newRow("zh_CN") << int(Language::China_cn) << "简体中文" << false;
    QTest::newRow("uk_UA") << int(Language::Ukrainian) << "Українська" << false;
    QTest::newRow("fa_IR") << int(Language::Persian) << "فارسی" << true;
    QTest::newRow("ar_EG") << int(Language::Arabic) << "العربية" << true;
    QTest::newRow("my_MM") << int(Language::Burmese) << "မြန်မာဘာသာ" << false;
    QTest::newRow("ur_PK") << int(Language::Urdu) << "اُرْدُوْ" << true;
    QTest::newRow("hi_IN") << int(Language::Hindi) << "हिन्दी" << false;
    QTest::newRow("en") << int(Language::English) << "English" << false;
}

void TestLanguageSwitch::chosenInSettings()
{
    QFETCH(int, language);
    QFETCH(QString, name);
    QFETCH(bool, rightToLeft);

    QmlMessageCollector messages;
    CompositionKit kit;
    kit.storeFixtureServers();
    QVERIFY(kit.load());
    LanguageUiController *languages = kit.core()->languageUiController();
    // The English case starts from Arabic.
    languages->changeLanguage(language == int(Language::English) ? Language::Arabic : Language::English);
    QVERIFY(QTest::qWaitForWindowExposed(kit.window()));

    emit kit.core()->pageController()->goToPage(PageLoader::PageSettingsApplication, false);
    QTRY_COMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageSettingsApplication")));
    QQuickItem *back = kit.item(QStringLiteral("applicationBackButton"));
    QVERIFY(back && back->parentItem());
    QVERIFY(drawn(kit.window()));
    const QString titleBefore = back->parentItem()->property("headerText").toString();
    QObject *changelog = kit.find(QStringLiteral("changelogDrawer"));
    QVERIFY(changelog);
    const QString changelogBefore = changelog->property("headerText").toString();
    QVERIFY(!changelogBefore.isEmpty());

    click(kit, kit.item(QStringLiteral("languageButton")));
    QTRY_VERIFY(isOpen(kit, "languageDrawer"));
    QQuickItem *row = kit.item(QStringLiteral("languageItem%1").arg(language));
    QVERIFY(row);
    QCOMPARE(row->property("text").toString(), name);
    click(kit, row);

    // At once: no page is reopened, the one on screen shows the language.
    QCOMPARE(languages->getCurrentLanguageIndex(), language);
    QCOMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageSettingsApplication")));
    const QString title = back->parentItem()->property("headerText").toString();
    QCOMPARE(title, QCoreApplication::translate("PageSettingsApplication", "Application"));
    QVERIFY(title != titleBefore);
    QCOMPARE(kit.item(QStringLiteral("languageButton"))->property("descriptionText").toString(), name);
    QCOMPARE(QGuiApplication::layoutDirection() == Qt::RightToLeft, rightToLeft);
    QCOMPARE(back->mapToScene(QPointF(back->width() / 2, 0)).x() > kit.window()->width() / 2, rightToLeft);

    // Texts the controllers give: read again in the new language.
    const QString changelogHeader = changelog->property("headerText").toString();
    QCOMPARE(changelogHeader, kit.core()->updateUiController()->getHeaderText());
    QVERIFY(changelogHeader != changelogBefore);
    QTRY_VERIFY(!isOpen(kit, "languageDrawer"));
    emit kit.core()->installUiController()->installationErrorOccurred(
        tessaro::ErrorCode::ServerPortAlreadyAllocatedError);
    QTRY_VERIFY(isOpen(kit, "errorPopup"));
    const QString error = kit.find(QStringLiteral("errorPopup"))->property("text").toString();
    QVERIFY2(
        error.contains(QCoreApplication::translate("QObject", "Server port already used. Check for another software")),
        qPrintable(error));
    if (language != int(Language::English))
        QVERIFY2(!error.contains(QLatin1String("Server port already used")), qPrintable(error));
    // The code shows once, in the link, not again in the message.
    const int code = int(tessaro::ErrorCode::ServerPortAlreadyAllocatedError);
    QCOMPARE(error.count(QString::number(code)), 2); // the link's address and its text
    QVERIFY2(!error.contains(QCoreApplication::translate("QObject", "ErrorCode: %1. ").arg(code)), qPrintable(error));

    languages->changeLanguage(Language::English);
    const QString qml = messages.qmlWarnings();
    QVERIFY2(qml.isEmpty(), qPrintable(qml));
}

TESSARO_COMPOSITION_TEST_MAIN(TestLanguageSwitch)
#include "tst_languageswitch.moc"
