// The main window in Persian, Arabic and Urdu as a reader of those languages
// sees it, through the real composition and translations, against the same
// window in English: the back button is at the right and its arrow is the
// English one mirrored; a list row starts at the right with its icon (not
// mirrored), its title drawn next to the icon, and ends at the left with its
// chevron mirrored; a title in Latin letters (a server's name) is drawn from
// the right too; a switch row has its switch at the left of its text; an
// error message starts at the right with its code's link.

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "core/errorcodes.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/languageuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/pageloader.h"
#include "ui/corecontroller.h"
#include "ui/models/languagemodel.h"

using namespace tessaro::uitest;
using Language = LanguageSettings::AvailableLanguageEnum;

namespace {

QQuickItem *findIn(QQuickItem *item, const QString &objectName)
{
    if (!item)
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findIn(child, objectName))
            return found;
    }
    return nullptr;
}

QRect sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
}

// The pixels of a part of the window that are drawn on the dark background:
// a black-and-white picture cut to their bounds (null when nothing is drawn).
QImage ink(const QImage &window, const QRect &rect)
{
    const QImage part = window.copy(rect).convertToFormat(QImage::Format_RGB32);
    QImage mask(part.size(), QImage::Format_RGB32);
    QRect bounds;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            const bool drawn = qGray(part.pixel(x, y)) > 60;
            mask.setPixel(x, y, drawn ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            if (drawn)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds.isEmpty() ? QImage() : mask.copy(bounds);
}

// Where in a part of the window its ink lies (window coordinates).
QRect inkBounds(const QImage &window, const QRect &rect)
{
    const QImage part = window.copy(rect);
    QRect bounds;
    for (int y = 0; y < part.height(); ++y) {
        for (int x = 0; x < part.width(); ++x) {
            if (qGray(part.pixel(x, y)) > 60)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds.translated(rect.topLeft());
}

// Where a part of the window shows the links' colour (#FBB26A).
QRect linkBounds(const QImage &window, const QRect &rect)
{
    QRect bounds;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb pixel = window.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) > 140 && qGreen(pixel) < 200 && qBlue(pixel) < 140)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// How far two pictures of the same size draw the same pixels: the drawn
// pixels both have, against those either has (0 when their sizes differ).
double agreement(const QImage &a, const QImage &b)
{
    if (a.isNull() || a.size() != b.size())
        return 0;
    int both = 0;
    int either = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = qGray(a.pixel(x, y)) > 127;
            const bool inB = qGray(b.pixel(x, y)) > 127;
            both += inA && inB ? 1 : 0;
            either += inA || inB ? 1 : 0;
        }
    }
    return either == 0 ? 0 : double(both) / either;
}

// The seen picture is the English one mirrored: it matches the mirror, and
// better than the English one itself.
bool isMirrorOf(const QImage &seen, const QImage &english)
{
    const double mirrored = agreement(seen, english.mirrored(true, false));
    return mirrored > 0.9 && mirrored > agreement(seen, english);
}

// The seen picture is the English one as it is.
bool isSameAs(const QImage &seen, const QImage &english)
{
    const double same = agreement(seen, english);
    return same > 0.9 && same > agreement(seen, english.mirrored(true, false));
}

// A picture that its mirror can be told from.
bool isAsymmetric(const QImage &picture)
{
    return agreement(picture, picture.mirrored(true, false)) < 0.95;
}

// What a reader sees of the application settings page and the settings page
// in one language.
struct Look
{
    int windowWidth = 0;
    QRect backButton;
    QImage backArrow;
    QRect switchIndicator;
    QRect switchText;
    QRect rowIcon;
    QImage rowIconInk;
    QRect rowTitle;
    QRect rowTitleInk;
    QRect rowChevron;
    QImage rowChevronInk;
    QRect serverTitle;
    QRect serverTitleInk;
    QRect errorText;
    QRect errorLink; // where the link's colour is drawn
};

// The title of a list row (the first text of its middle part).
QQuickItem *rowTitle(QQuickItem *row)
{
    const QList<QQuickItem *> parts = row->property("contentItem").value<QQuickItem *>()->childItems();
    return parts.size() == 3 ? parts.at(1)->childItems().value(0) : nullptr;
}

QQuickItem *currentPage(CompositionKit &kit)
{
    QObject *stack = kit.find(QStringLiteral("tabBarStackView"));
    return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
}

void look(Language language, Look &seen)
{
    CompositionKit kit;
    kit.storeFixtureServers();
    QVERIFY(kit.load());
    kit.core()->languageUiController()->changeLanguage(language);
    QVERIFY(QTest::qWaitForWindowExposed(kit.window()));
    seen.windowWidth = kit.window()->width();

    emit kit.core()->pageController()->goToPage(PageLoader::PageSettingsApplication, false);
    QTRY_COMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageSettingsApplication")));
    QQuickItem *back = findIn(currentPage(kit), QStringLiteral("applicationBackButton"));
    QQuickItem *autoStart = findIn(currentPage(kit), QStringLiteral("autoStartSwitch"));
    QVERIFY(back && autoStart);
    QImage window = kit.window()->grabWindow();
    seen.backButton = sceneRect(back);
    seen.backArrow = ink(window, seen.backButton);
    seen.switchIndicator = sceneRect(autoStart->property("indicator").value<QQuickItem *>());
    seen.switchText = inkBounds(window, sceneRect(autoStart->property("contentItem").value<QQuickItem *>()));

    emit kit.core()->pageController()->goToPageSettings();
    QTRY_COMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageSettings")));
    QQuickItem *row = findIn(currentPage(kit), QStringLiteral("settingsAboutButton"));
    QVERIFY(row);
    // The row's content: its icon, the title with its description, the
    // chevron, in reading order.
    const QList<QQuickItem *> parts = row->property("contentItem").value<QQuickItem *>()->childItems();
    QCOMPARE(parts.size(), 3);
    QQuickItem *title = rowTitle(row);
    QVERIFY(title);
    window = kit.window()->grabWindow();
    seen.rowIcon = sceneRect(parts.at(0));
    seen.rowIconInk = ink(window, seen.rowIcon);
    seen.rowTitle = sceneRect(title);
    seen.rowTitleInk = inkBounds(window, seen.rowTitle);
    seen.rowChevron = sceneRect(parts.at(2));
    seen.rowChevronInk = ink(window, seen.rowChevron);

    emit kit.core()->pageController()->goToPage(PageLoader::PageSettingsServersList, false);
    QTRY_COMPARE(kit.currentPage(), CompositionKit::pagePath(QStringLiteral("PageSettingsServersList")));
    QQuickItem *server = findIn(currentPage(kit), QStringLiteral("serverItem0"));
    QVERIFY(server && rowTitle(server));
    QVERIFY(!rowTitle(server)->property("text").toString().isRightToLeft());
    window = kit.window()->grabWindow();
    seen.serverTitle = sceneRect(rowTitle(server));
    seen.serverTitleInk = inkBounds(window, seen.serverTitle);

    emit kit.core()->installUiController()->installationErrorOccurred(
        tessaro::ErrorCode::ServerPortAlreadyAllocatedError);
    QObject *popup = kit.find(QStringLiteral("errorPopup"));
    QVERIFY(popup);
    QTRY_VERIFY(popup->property("opened").toBool());
    QQuickItem *errorText = kit.item(QStringLiteral("errorPopupText"));
    QVERIFY(errorText);
    window = kit.window()->grabWindow();
    seen.errorText = sceneRect(errorText);
    seen.errorLink = linkBounds(window, seen.errorText);
    QVERIFY(!seen.errorLink.isEmpty());
    kit.core()->languageUiController()->changeLanguage(Language::English);
}

} // namespace

class TestMirroredLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void seenMirrored_data();
    void seenMirrored();

private:
    Look m_english;
};

void TestMirroredLayout::initTestCase()
{
    QmlMessageCollector messages;
    look(Language::English, m_english);
    QVERIFY(!QTest::currentTestFailed());
    // English reads left to right: the back button at the left, the switch
    // at the right of its text, the row's icon, title and chevron from the left.
    QVERIFY(m_english.backButton.center().x() < m_english.windowWidth / 2);
    QVERIFY(m_english.switchIndicator.left() > m_english.switchText.right());
    QVERIFY(m_english.rowIcon.right() < m_english.rowTitle.left());
    QVERIFY(m_english.rowTitle.right() < m_english.rowChevron.left());
    QVERIFY(qAbs(m_english.rowTitleInk.left() - m_english.rowTitle.left()) <= 3);
    QVERIFY(qAbs(m_english.serverTitleInk.left() - m_english.serverTitle.left()) <= 3);
    QVERIFY(m_english.errorLink.center().x() < m_english.errorText.center().x());
    // The icons are not symmetric, so a mirror shows.
    QVERIFY(isAsymmetric(m_english.backArrow));
    QVERIFY(isAsymmetric(m_english.rowChevronInk));
    QVERIFY(isAsymmetric(m_english.rowIconInk));
    const QString qml = messages.qmlWarnings();
    QVERIFY2(qml.isEmpty(), qPrintable(qml));
}

void TestMirroredLayout::seenMirrored_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("fa_IR") << int(Language::Persian);
    QTest::newRow("ar_EG") << int(Language::Arabic);
    QTest::newRow("ur_PK") << int(Language::Urdu);
}

void TestMirroredLayout::seenMirrored()
{
    QFETCH(int, language);
    QmlMessageCollector messages;
    Look seen;
    look(Language(language), seen);
    QVERIFY(!QTest::currentTestFailed());

    // The back button is at the right, its arrow points right.
    QVERIFY(seen.backButton.center().x() > seen.windowWidth / 2);
    QVERIFY(isMirrorOf(seen.backArrow, m_english.backArrow));

    // The switch is at the left of its text.
    QVERIFY(seen.switchIndicator.right() < seen.switchText.left());

    // The row reads from the right: icon, title, chevron.
    QVERIFY(seen.rowIcon.left() > seen.rowTitle.right());
    QVERIFY(seen.rowTitle.left() > seen.rowChevron.right());
    // The title is drawn from the right, next to the icon.
    QVERIFY2(qAbs(seen.rowTitleInk.right() - seen.rowTitle.right()) <= 3,
             qPrintable(QStringLiteral("ink %1..%2 in %3..%4")
                            .arg(seen.rowTitleInk.left())
                            .arg(seen.rowTitleInk.right())
                            .arg(seen.rowTitle.left())
                            .arg(seen.rowTitle.right())));
    QVERIFY(qAbs(seen.serverTitleInk.right() - seen.serverTitle.right()) <= 3);
    // The error message begins at the right with the code's link.
    QVERIFY(seen.errorLink.center().x() > seen.errorText.center().x());
    QVERIFY(qAbs(seen.errorLink.right() - seen.errorText.right()) <= 3);
    // The chevron points the reading way; the information icon is as in
    // English.
    QVERIFY(isMirrorOf(seen.rowChevronInk, m_english.rowChevronInk));
    QVERIFY(isSameAs(seen.rowIconInk, m_english.rowIconInk));

    const QString qml = messages.qmlWarnings();
    QVERIFY2(qml.isEmpty(), qPrintable(qml));
}

TESSARO_COMPOSITION_TEST_MAIN(TestMirroredLayout)
#include "tst_mirroredlayout.moc"
