// The drawers a user opens on the pages, closed from the keyboard: the user
// clicks the control that opens the drawer, then presses Escape or Back on
// the window, as a keyboard does. The drawer closes, the page stays, the
// focus comes back out of the drawer to the page, and the next Escape goes
// on as it would without the drawer.

#include "core/catalogue/containerprops.h"
#include "core/catalogue/protocolprops.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"
#include "ui/controllers/installuicontroller.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/controllers/serversuicontroller.h"
#include "ui/corecontroller.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

#include <memory>

using tessaro::DockerContainer;
using tessaro::uitest::CompositionKit;
using tessaro::uitest::QmlMessageCollector;

namespace {

bool isWithin(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

// A click of the left mouse button on the middle of the item, once the
// page has stopped sliding, scrolled to as a user scrolls.
bool clickOn(const CompositionKit &kit, QQuickItem *item)
{
    if (!item || !item->isVisible() || !item->isEnabled())
        return false;
    QObject *stack = kit.find(QStringLiteral("tabBarStackView"));
    if (!QTest::qWaitFor([stack] { return !stack->property("busy").toBool(); }, 5000))
        return false;
    for (QQuickItem *flickable = item->parentItem(); flickable; flickable = flickable->parentItem()) {
        if (flickable->inherits("QQuickFlickable")) {
            const qreal middle = item->mapToItem(flickable, QPointF(0, item->height() / 2)).y();
            const qreal highest = qMax(0.0, flickable->property("contentHeight").toReal() - flickable->height());
            const qreal contentY = flickable->property("contentY").toReal() + middle - flickable->height() / 2;
            flickable->setProperty("contentY", qBound(0.0, contentY, highest));
            break;
        }
    }
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(kit.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

// A drawer by its objectName; a drop-down's drawer (named after the
// drop-down) through the drop-down, whose delegate holds it.
QObject *findDrawer(const CompositionKit &kit, const QString &name)
{
    if (QObject *drawer = kit.find(name))
        return drawer;
    QObject *dropDown = kit.find(name.chopped(int(qstrlen("Drawer"))));
    return dropDown ? dropDown->property("drawer").value<QObject *>() : nullptr;
}

} // namespace

class tst_DrawerKeys : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keyClosesTheDrawer_data();
    void keyClosesTheDrawer();

private:
    std::unique_ptr<QmlMessageCollector> m_messages;
    std::unique_ptr<CompositionKit> m_kit;
};

void tst_DrawerKeys::init()
{
    m_messages = std::make_unique<QmlMessageCollector>();
    m_kit = std::make_unique<CompositionKit>();
}

void tst_DrawerKeys::cleanup()
{
    m_kit.reset();
    const QString qml = m_messages->qmlWarnings();
    m_messages.reset();
    QVERIFY2(qml.isEmpty(), qPrintable(qml));
}

void tst_DrawerKeys::keyClosesTheDrawer_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("drawer");
    QTest::addColumn<int>("key");

    struct Drawer
    {
        const char *name;
        PageLoader::PageEnum page;
        const char *opener;
        const char *drawer;
    };
    const Drawer drawers[] = {
        {"servers on home", PageLoader::PageHome, "defaultServerButton", "serversDrawer"},
        {"rename on server info", PageLoader::PageSettingsServerInfo, "renameServerButton", "renameServerDrawer"},
        {"question on server data", PageLoader::PageSettingsServerData, "rebootServerButton",
         "serverDataQuestionDrawer"},
        {"drop-down on Xray transport", PageLoader::PageProtocolXrayTransportSettings, "xrayTransportDropDownField",
         "xrayTransportDropDownDrawer"},
    };
    const std::pair<const char *, Qt::Key> keys[] = {{"Escape", Qt::Key_Escape}, {"Back", Qt::Key_Back}};
    for (const Drawer &drawer : drawers) {
        for (const auto &[keyName, key] : keys) {
            QTest::addRow("%s, %s", drawer.name, keyName)
                << int(drawer.page) << QString::fromLatin1(drawer.opener) << QString::fromLatin1(drawer.drawer)
                << int(key);
        }
    }
}

void tst_DrawerKeys::keyClosesTheDrawer()
{
    QFETCH(int, page);
    QFETCH(QString, opener);
    QFETCH(QString, drawer);
    QFETCH(int, key);

    const CompositionKit::FixtureServers servers = m_kit->storeFixtureServers();
    QVERIFY(m_kit->load());
    QTRY_COMPARE(m_kit->currentPage(), CompositionKit::pagePath(QStringLiteral("PageHome")));
    PageController *pages = m_kit->core()->pageController();
    if (page != PageLoader::PageHome) {
        m_kit->core()->serversUiController()->setProcessedServerId(servers.own);
        m_kit->core()->serversUiController()->setProcessedContainerIndex(int(DockerContainer::Xray));
        m_kit->core()->installUiController()->openServerSettings(servers.own, int(DockerContainer::Xray),
                                                                 int(tessaro::Proto::Xray));
        emit pages->goToPage(static_cast<PageLoader::PageEnum>(page), false);
    }
    const QString path = pages->getPagePath(static_cast<PageLoader::PageEnum>(page));
    QTRY_COMPARE(m_kit->currentPage(), path);
    const int depth = m_kit->stackDepth();

    QObject *popup = findDrawer(*m_kit, drawer);
    QVERIFY2(popup, qPrintable(drawer));
    QVERIFY(clickOn(*m_kit, m_kit->item(opener)));
    QTRY_VERIFY(popup->property("opened").toBool());
    QCOMPARE(pages->getDrawerDepth(), 1);
    QQuickWindow *window = m_kit->window();
    auto *drawerItem = popup->property("contentItem").value<QQuickItem *>();
    QVERIFY(drawerItem);

    QTest::keyClick(window, Qt::Key(key));
    QTRY_VERIFY(!popup->property("visible").toBool());
    QCOMPARE(pages->getDrawerDepth(), 0);
    // The page stays: the key closed the drawer only.
    QCOMPARE(m_kit->currentPage(), path);
    QCOMPARE(m_kit->stackDepth(), depth);
    // The focus is back on the page, out of the drawer.
    QTRY_VERIFY(window->activeFocusItem());
    QVERIFY(!isWithin(window->activeFocusItem(), drawerItem->parentItem()));

    // The next key goes on as without the drawer: back one page, or, on
    // home, nowhere.
    QTest::keyClick(window, Qt::Key(key));
    if (depth > 1)
        QTRY_COMPARE(m_kit->stackDepth(), depth - 1);
    else
        QCOMPARE(m_kit->currentPage(), path);
}

TESSARO_COMPOSITION_TEST_MAIN(tst_DrawerKeys)
#include "tst_drawerkeys.moc"
