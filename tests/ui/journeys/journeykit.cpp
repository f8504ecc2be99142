#include "tests/ui/journeys/journeykit.h"

#include "core/configs/serverconfig.h"
#include "core/settings/secureserversrepository.h"
#include "tests/support/testenv.h"
#include "ui/corecontroller.h"
#include "vpn/vpnconnection.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace tessaro::uitest {

namespace {

// Bounds of the connection's own teardown at the end of a journey: the
// application's shutdown uses the same order (disconnect, then the thread).
constexpr int kShutdownMs = 10000;
constexpr int kThreadQuitMs = 5000;
// How long a user waits for a page to settle, a drawer to open or a field to
// take the focus.
constexpr int kSettleMs = 5000;

// Follows visual parents, and an item counts as within itself. A null item gives false.
bool isWithin(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (const QQuickItem *at = item; at; at = at->parentItem()) {
        if (at == ancestor)
            return true;
    }
    return false;
}

// Scrolls the flickable an item sits in until the item's middle shows in
// it, as a user scrolls to reach a button.
void scrollIntoView(QQuickItem *item)
{
    // Only the nearest flickable is moved; one that encloses it stays where it is. An item with no
    // flickable above it is left alone.
    for (QQuickItem *flickable = item->parentItem(); flickable; flickable = flickable->parentItem()) {
        if (!flickable->inherits("QQuickFlickable"))
            continue;
        // The middle is measured in the flickable's viewport, so the present scroll offset is
        // already taken off. With a view 400 high, contentY 100 and a middle at 700, the new
        // contentY is 100 + 700 - 200 = 600, which puts the item halfway down unless the content
        // ends sooner.
        const qreal middle = item->mapToItem(flickable, QPointF(0, item->height() / 2)).y();
        if (middle >= 0 && middle < flickable->height())
            return;
        const qreal contentY = flickable->property("contentY").toReal();
        // Content shorter than the view would give a negative limit, and qBound needs its upper
        // bound to be no lower than its lower one. With content 900 high in a view of 400, the 600
        // of the example above is cut to 500.
        const qreal highest = qMax(0.0, flickable->property("contentHeight").toReal() - flickable->height());
        flickable->setProperty("contentY", qBound(0.0, contentY + middle - flickable->height() / 2, highest));
        return;
    }
}

} // namespace

JourneyKit::JourneyKit() : m_workDir(tessaro::test::scratchDir() + QStringLiteral("/journey")) {}

JourneyKit::~JourneyKit()
{
    stop();
}

// Each step needs the ones before it, and the first failure returns at once with *error filled.
// Whatever had started by then stays up until stop() or the destructor ends it. The error pointer
// is written without a check, so it must not be null.
bool JourneyKit::start(QString *error)
{
    if (!m_server.start()) {
        *error = QStringLiteral("the sshd kit did not start: ") + m_server.errorString();
        return false;
    }
    // An empty reason means the network namespaces can be used here; any other text is passed on
    // as the error.
    const QString unavailable = tessaro::test::WireGuardNetnsKit::unavailableReason();
    if (!unavailable.isEmpty()) {
        *error = unavailable;
        return false;
    }
    if (!m_tunnelPeer.setUp(error))
        return false;
    m_service = std::make_unique<tessaro::test::ServiceStandIn>(m_workDir + QStringLiteral("/service"));
    if (!m_service->start()) {
        *error = QStringLiteral("the service stand-in did not start: ") + QString::fromUtf8(m_service->errorOutput());
        return false;
    }
    m_backend = std::make_unique<tessaro::test::TunnelBackendStandIn>(m_workDir + QStringLiteral("/tunnel"));
    // The backend is told which namespace and interface to use before it starts, which is why the
    // tunnel peer is set up earlier.
    m_backend->setRealTunnel(m_tunnelPeer.clientNamespace(), m_tunnelPeer.clientInterface());
    if (!m_backend->start()) {
        *error = QStringLiteral("the tunnel stand-in did not start: ") + QString::fromUtf8(m_backend->errorOutput());
        return false;
    }

    // A QObject can only be pushed to another thread from the thread it lives in, so the
    // connection is made here and moved before anything else uses it. Its queued slots then run
    // once the thread's event loop does.
    m_connection = std::make_shared<VpnConnection>();
    m_connection->moveToThread(&m_vpnThread);
    m_vpnThread.setObjectName(QStringLiteral("VpnThread"));
    m_vpnThread.start();
    m_app = std::make_unique<CompositionKit>(m_connection);
    // The user keeps a reference to the composition, not a copy, so it is made after m_app and has
    // to go before it.
    m_user = std::make_unique<WindowUser>(*m_app);
    if (!m_app->load()) {
        *error = QStringLiteral("the main window did not load");
        return false;
    }
    // The user's window is shown and has the keyboard.
    m_app->window()->requestActivate();
    // Key events and focus checks in the journeys rely on the window being active, so start() does
    // not succeed without it.
    if (!QTest::qWaitForWindowActive(m_app->window())) {
        *error = QStringLiteral("the main window was not shown");
        return false;
    }
    return true;
}

void JourneyKit::stop()
{
    // The destructor calls this again after an explicit stop(), and the flag makes that second
    // call do nothing. It is not set back, so one kit serves one run.
    if (m_stopped)
        return;
    m_stopped = true;
    // If start() failed before the thread was running there is no connection to take down.
    // Otherwise shutdown() has to come before quit(), while the thread can still process the
    // disconnect.
    if (m_connection && m_vpnThread.isRunning()) {
        m_connection->shutdown(kShutdownMs);
        m_vpnThread.quit();
        m_vpnThread.wait(kThreadQuitMs);
    }
    m_user.reset();
    m_app.reset();
    m_connection.reset();
    if (m_backend)
        m_backend->stop();
    if (m_service)
        m_service->stop();
    m_tunnelPeer.tearDown();
    m_server.stop();
}

QString JourneyKit::tunnelPeerConfigText() const
{
    // Only the three keys come from the peer; addresses, port and keepalive are literals that have
    // to agree with how the peer is set up. A key missing from the JSON becomes an empty string,
    // not an error.
    const QJsonObject c = m_tunnelPeer.clientConfig();
    const auto v = [&c](const char *key) { return c.value(QLatin1String(key)).toString(); };
    return QStringLiteral("[Interface]\nPrivateKey = %1\nAddress = 10.77.0.2/32\n\n[Peer]\nPublicKey = %2\n"
                          "PresharedKey = %3\nAllowedIPs = 10.77.0.0/24\nEndpoint = 192.168.77.2:51820\n"
                          "PersistentKeepalive = 1\n")
        .arg(v("client_priv_key"), v("server_pub_key"), v("psk_key"));
}

// ---------------------------------------------------------------- the user

QString nameOf(const QQuickItem *item)
{
    return item ? item->objectName() : QStringLiteral("(none)");
}

QQuickItem *focusedControl(QQuickWindow *window)
{
    // The item with the focus is often an inner part, such as the text input of a field, so the
    // search climbs to the first ancestor whose isFocusable is true. An item without that property
    // reads as false and is passed over.
    for (QQuickItem *item = window->activeFocusItem(); item; item = item->parentItem()) {
        if (item->property("isFocusable").toBool())
            return item;
    }
    return nullptr;
}

QRectF sceneRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

WindowUser::WindowUser(CompositionKit &app) : m_app(app)
{
    // Sets only the polling interval, in milliseconds. The timer stays idle until
    // answerFileDialog() starts it.
    m_dialogAnswerer.setInterval(20);
}

// For a composition made without JourneyKit; JourneyKit::start() does the same steps on its own
// window.
bool WindowUser::loadActive()
{
    if (!m_app.load()) {
        m_lastError = QStringLiteral("the main window did not load");
        return false;
    }
    m_app.window()->requestActivate();
    if (QTest::qWaitForWindowActive(m_app.window()))
        return true;
    m_lastError = QStringLiteral("the main window did not become active");
    return false;
}

// The key is pressed before the first look, so a control that already has the focus is found only
// if the focus comes back to it. With a bound of 3, three presses are made at most and the message
// lists the three controls passed, "(none)" where no focusable control held the focus.
bool WindowUser::stepFocusTo(const QString &name, int key, int bound)
{
    QStringList visited;
    for (int i = 0; i < bound; ++i) {
        QTest::keyClick(m_app.window(), Qt::Key(key));
        visited << nameOf(focusedControl(m_app.window()));
        if (visited.constLast() == name)
            return true;
    }
    m_lastError = name + QStringLiteral(" not reached: ") + visited.join(QLatin1String(", "));
    return false;
}

QQuickItem *WindowUser::usableItem(const QString &objectName)
{
    QQuickItem *item = m_app.item(objectName);
    if (!item) {
        m_lastError = QStringLiteral("no item \"%1\" is shown").arg(objectName);
        return nullptr;
    }
    // Both calls give the effective state, so an item inside a hidden or disabled parent is
    // refused as well. If it is hidden and disabled at once, the message says hidden.
    if (!item->isVisible() || !item->isEnabled()) {
        m_lastError = QStringLiteral("\"%1\" is %2")
                          .arg(objectName, item->isVisible() ? QStringLiteral("disabled") : QStringLiteral("hidden"));
        return nullptr;
    }
    return item;
}

// Two searches are needed because a Qt Quick popup is a QObject and not an item. A popup that is
// visible but not yet, or no longer, "opened" is in its enter or exit transition.
bool WindowUser::isMoving() const
{
    QQuickWindow *window = m_app.window();
    const QList<QQuickItem *> items = window->contentItem()->findChildren<QQuickItem *>();
    for (QQuickItem *candidate : items) {
        if (candidate->inherits("QQuickStackView") && candidate->property("busy").toBool())
            return true;
    }
    const QList<QObject *> objects = window->findChildren<QObject *>();
    for (QObject *candidate : objects) {
        if (candidate->inherits("QQuickPopup") && candidate->property("visible").toBool() &&
            !candidate->property("opened").toBool())
            return true;
    }
    // A drawer or pop-up that has just opened takes no click before it has
    // been shown for a moment: a user reads it first.
    return !m_app.takesInput();
}

bool WindowUser::click(const QString &objectName)
{
    QQuickItem *item = usableItem(objectName);
    return item && clickItem(item, objectName);
}

// Runs in stages: wait until the item rests inside the window, check that it still exists and is
// usable, deal with whatever lies over its centre, then click. A notification on top is closed and
// the whole run starts again.
bool WindowUser::clickItem(QQuickItem *target, const QString &objectName)
{
    // The item may go while the user waits (a list's delegate made anew).
    const QPointer<QQuickItem> item(target);
    QQuickWindow *window = m_app.window();
    // A page sliding in or a drawer opening is waited for, as a user waits,
    // and a list is scrolled to the item: the item stands still inside the
    // window.
    const auto centreOf = [&item] { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)); };
    const QRectF inside = QRectF(QPointF(0, 0), QSizeF(window->size())).adjusted(1, 1, -1, -1);
    QPointF last(-1, -1);
    int stillFor = 0;
    // The result of the wait is not used, because the checks after it decide what a timeout means.
    // Polling goes on until the centre has been the same for three looks: the first sets stillFor
    // to 0, the next two make it 1 and 2, and any movement, including the scroll made here, puts
    // it back to 0.
    tessaro::test::waitFor(
        [&] {
            // Ends the wait at once when the item has been destroyed; the QPointer is then null
            // and the check below reports it.
            if (!item)
                return true;
            if (isMoving())
                return false;
            scrollIntoView(item);
            const QPointF now = centreOf();
            stillFor = now == last ? stillFor + 1 : 0;
            last = now;
            return stillFor >= 2 && inside.contains(now);
        },
        kSettleMs);
    if (!item || !item->isVisible() || !item->isEnabled()) {
        m_lastError = QStringLiteral("\"%1\" went away before the click").arg(objectName);
        return false;
    }
    // Measured afresh, since the wait may have ended by timeout with an older position in last.
    const QPointF centre = centreOf();
    if (!inside.contains(centre)) {
        // Out of the window where no list scrolls to it: the item's own
        // click stands in for the user reaching it.
        if (!QMetaObject::invokeMethod(item, "clicked")) {
            m_lastError = QStringLiteral("\"%1\" is outside the window (%2,%3 in %4x%5)")
                              .arg(objectName)
                              .arg(centre.x())
                              .arg(centre.y())
                              .arg(window->width())
                              .arg(window->height());
            return false;
        }
        return true;
    }
    // What the user sees there takes the click, as the window's input gate
    // delivers it: an item covered by a popup or a drawer is not clicked.
    QQuickItem *pressed = m_app.itemTakingPress(centre);
    // A popup that contains the item is no obstacle, so it is left to the normal click. When
    // nothing is reported at the point, pressed is null and both cover checks are skipped.
    if (pressed && pressed->inherits("QQuickPopupItem") && !isWithin(item, pressed)) {
        // A notification lies over the item: the user closes it first (a
        // click on it), and clicks the item once the window takes clicks
        // there again.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        if (!tessaro::test::waitFor([&] { return !pressed->isVisible() && !isMoving(); }, kSettleMs)) {
            m_lastError = QStringLiteral("the notification over \"%1\" did not close").arg(objectName);
            return false;
        }
        // Begins again from the waiting stage, since closing the notification gives the page time
        // to move or to drop the item.
        return item ? clickItem(item, objectName) : false;
    }
    // Kinship is tested both ways: the press may land on a mouse area inside a button, or be taken
    // by a parent that handles it for the item. Anything unrelated is a cover, and the message
    // lists the named items from the covering one up to the root.
    if (pressed && !isWithin(pressed, item) && !isWithin(item, pressed)) {
        QStringList chain;
        for (QQuickItem *at = pressed; at; at = at->parentItem()) {
            if (!at->objectName().isEmpty())
                chain.append(at->objectName());
        }
        m_lastError =
            QStringLiteral("\"%1\" is covered by a %2 in %3")
                .arg(objectName, QString::fromLatin1(pressed->metaObject()->className()), chain.join(QLatin1Char('/')));
        return false;
    }
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    return true;
}

QQuickItem *WindowUser::focusField(const QString &objectName)
{
    // A field with a header is clicked on its text input.
    const QString inputName = objectName + QStringLiteral("Input");
    const bool hasInput = m_app.item(inputName) != nullptr;
    if (!click(hasInput ? inputName : objectName))
        return nullptr;
    // Looked up a second time because the click can wait for a while, and the item found before it
    // may have been replaced.
    QQuickItem *input = m_app.item(hasInput ? inputName : objectName);
    QQuickWindow *window = m_app.window();
    if (!input || !tessaro::test::waitFor(
                      [&] {
                          QQuickItem *focused = window->activeFocusItem();
                          return focused && isWithin(focused, input);
                      },
                      kSettleMs)) {
        m_lastError = QStringLiteral("a click on \"%1\" did not focus it").arg(objectName);
        return nullptr;
    }
    return input;
}

// Select-all and Backspace clear the old text first, so an empty text simply empties the field.
// Characters go out as Latin-1 key clicks and have to lie in that range, since toLatin1() gives 0
// for others.
bool WindowUser::typeInto(const QString &objectName, const QString &text)
{
    QQuickItem *input = focusField(objectName);
    if (!input)
        return false;
    QQuickWindow *window = m_app.window();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Backspace);
    for (const QChar ch : text) {
        if (ch == QLatin1Char('\n'))
            QTest::keyClick(window, Qt::Key_Return);
        else
            QTest::keyClick(window, ch.toLatin1());
    }
    // A line break may end the field's input; a single line is checked.
    if (!text.contains(QLatin1Char('\n'))) {
        // Catches a field that drops or alters keys, for instance through a validator or a length
        // limit. The message gives lengths and not the text: 8 typed and 7 shown means one was
        // lost.
        const QString shown = input->property("text").toString();
        if (shown != text) {
            m_lastError = QStringLiteral("\"%1\" shows %2 characters after %3 were typed")
                              .arg(objectName)
                              .arg(shown.size())
                              .arg(text.size());
            return false;
        }
    }
    return true;
}

// Unlike typeInto(), this does not clear the field first and does not compare the result. It
// replaces whatever was on the clipboard.
bool WindowUser::pasteInto(const QString &objectName, const QString &text)
{
    if (!focusField(objectName))
        return false;
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(m_app.window(), Qt::Key_V, Qt::ControlModifier);
    return true;
}

bool WindowUser::waitForPage(const QString &page, int timeoutMs)
{
    const QString path = CompositionKit::pagePath(page);
    // On top and settled: a page still sliding in is not where a user can
    // click it yet.
    QObject *stack = m_app.find(QStringLiteral("tabBarStackView"));
    // The stack is looked up once, before the wait. If it is not there the condition cannot become
    // true, and the call fails after the full timeout.
    if (tessaro::test::waitFor(
            [&] { return m_app.currentPage() == path && stack && !stack->property("busy").toBool(); }, timeoutMs))
        return true;
    m_lastError = QStringLiteral("%1 did not come; the page is %2").arg(page, m_app.currentPage());
    return false;
}

// A missing object and an empty text both give an empty string; use isShown() or isOpen() to tell
// them apart.
QString WindowUser::textOf(const QString &objectName) const
{
    QObject *object = m_app.find(objectName);
    return object ? object->property("text").toString() : QString();
}

// Visible in Qt's sense: an item scrolled out of its list or lying outside the window still counts
// as shown.
bool WindowUser::isShown(const QString &objectName) const
{
    QQuickItem *item = m_app.item(objectName);
    return item && item->isVisible();
}

bool WindowUser::isOpen(const QString &objectName) const
{
    // "opened" turns true only when the enter transition has finished, so a drawer still sliding
    // in is not open yet.
    QObject *popup = m_app.find(objectName);
    return popup && popup->property("opened").toBool();
}

QString WindowUser::popupText(const QString &objectName) const
{
    if (!isOpen(objectName))
        return {};
    // Takes out whole tags and keeps what is between them: "Remove <b>Kit</b>?" is read as "Remove
    // Kit?". Entities such as &amp; stay as they are.
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    return m_app.find(objectName)->property("text").toString().remove(markup);
}

QString WindowUser::notification() const
{
    // The text keeps its markup here, unlike popupText().
    return isOpen(QStringLiteral("notificationPopup")) ? textOf(QStringLiteral("notificationPopup")) : QString();
}

bool WindowUser::answer(const QString &drawerName, bool yes)
{
    QObject *drawer = m_app.find(drawerName);
    if (!drawer || !tessaro::test::waitFor([drawer] { return drawer->property("opened").toBool(); }, kSettleMs)) {
        m_lastError = QStringLiteral("%1 did not open").arg(drawerName);
        return false;
    }
    const QString button = yes ? QStringLiteral("questionDrawerYesButton") : QStringLiteral("questionDrawerNoButton");
    // Searched inside this drawer and not in the whole window, because the drawers share their
    // button names and a global search could return another drawer's button.
    QQuickItem *item = drawer->findChild<QQuickItem *>(button);
    if (!item || !item->isVisible() || !item->isEnabled()) {
        m_lastError = QStringLiteral("%1 shows no usable %2").arg(drawerName, button);
        return false;
    }
    return clickItem(item, button);
}

// Must be called before the click that opens the dialog. True means only that the answer is
// prepared; the choice itself is made later, from the timer, while the test runs the event loop in
// some wait.
bool WindowUser::answerFileDialog(const QString &path)
{
    // The dialog is opened by the click that follows this call; it is
    // answered once it shows, as a user picks the file in it.
    QObject *dialog = m_app.find(QStringLiteral("mainFileDialog"));
    if (!dialog) {
        m_lastError = QStringLiteral("no file dialog");
        return false;
    }
    // Drops an earlier answer that was not used. Without the disconnect, both old and new paths
    // would be tried when the timer fires.
    m_dialogAnswerer.stop();
    m_dialogAnswerer.disconnect();
    // The dialog is the context object, so the connection goes away with it and the lambda does
    // not run on a destroyed dialog.
    QObject::connect(&m_dialogAnswerer, &QTimer::timeout, dialog, [this, dialog, path] {
        if (!dialog->property("opened").toBool())
            return;
        // Stopped before choosing, because chooseInFileDialog() runs the event loop while it waits
        // and another tick would start a second choice inside the first.
        m_dialogAnswerer.stop();
        if (!chooseInFileDialog(path)) {
            // The dialog is left as the user would leave it: cancelled.
            const QString error = m_lastError;
            // The reason is kept across the reject, since handlers that run as the dialog closes
            // could lead to a new m_lastError.
            QMetaObject::invokeMethod(dialog, "reject");
            m_lastError = error;
        }
    });
    m_dialogAnswerer.start();
    return true;
}

bool WindowUser::chooseInFileDialog(const QString &path)
{
    QObject *dialog = m_app.find(QStringLiteral("mainFileDialog"));
    if (!dialog || !tessaro::test::waitFor([dialog] { return dialog->property("opened").toBool(); }, kSettleMs)) {
        m_lastError = QStringLiteral("the file dialog is not open");
        return false;
    }
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    // The line break becomes Return, which makes the dialog go to the folder. It also turns off
    // typeInto()'s text check, so the wait below is what confirms the folder.
    if (!typeInto(QStringLiteral("fileDialogFolderField"), folder + QLatin1Char('\n')))
        return false;
    QObject *list = m_app.find(QStringLiteral("fileDialogList"));
    const auto folderShown = [&] {
        // Both conditions are needed: the folder URL alone does not show that its entries have
        // been read.
        return dialog->property("folder").toUrl() == QUrl::fromLocalFile(folder) &&
               dialog->property("isFolderRead").toBool();
    };
    if (!list || !tessaro::test::waitFor(folderShown, kSettleMs)) {
        m_lastError = QStringLiteral("the file dialog did not go to %1; it shows %2")
                          .arg(folder, dialog->property("folder").toUrl().toLocalFile());
        return false;
    }
    // When saving, the file need not exist, so its name is typed; when opening, its row has to be
    // found and clicked.
    if (dialog->property("isSaveMode").toBool()) {
        if (!typeInto(QStringLiteral("fileDialogNameField"), file.fileName()))
            return false;
    } else {
        // The user scrolls down the list until the file shows.
        QString row;
        // A list view makes delegates only around the visible part, so each poll looks at the rows
        // there are and then scrolls down half a view for the next poll. With a view of 300 and
        // content of 1000, contentY goes 0, 150, 300, 450, 600, 700 and stays there until the
        // timeout. The search goes downwards only, from wherever the list stands.
        tessaro::test::waitFor(
            [&] {
                auto *content = list->property("contentItem").value<QQuickItem *>();
                const QList<QQuickItem *> rows = content ? content->childItems() : QList<QQuickItem *>();
                for (QQuickItem *candidate : rows) {
                    // The visibility test passes over delegates that the list keeps without
                    // showing them.
                    if (candidate->objectName().startsWith(QLatin1String("fileDialogRow")) &&
                        candidate->property("text").toString() == file.fileName() && candidate->isVisible())
                        row = candidate->objectName();
                }
                if (!row.isEmpty())
                    return true;
                const qreal height = list->property("height").toReal();
                const qreal highest = qMax(0.0, list->property("contentHeight").toReal() - height);
                const qreal contentY = list->property("contentY").toReal();
                list->setProperty("contentY", qMin(highest, contentY + height / 2));
                return false;
            },
            kSettleMs);
        if (row.isEmpty()) {
            m_lastError = QStringLiteral("the file dialog shows no row for %1").arg(file.fileName());
            return false;
        }
        // The name is looked up again by click(), which also scrolls the row's middle into view
        // when only its edge shows.
        if (!click(row))
            return false;
    }
    return click(QStringLiteral("fileDialogAcceptButton"));
}

bool WindowUser::cancelFileDialog()
{
    return click(QStringLiteral("fileDialogCancelButton"));
}

QString WindowUser::rowShowing(const QString &prefix, const QString &text) const
{
    // Counts up from 0 and ends at the first number with no row, so rows after a gap are not seen.
    // The text must match exactly, and with duplicates the lowest number wins.
    for (int i = 0;; ++i) {
        QObject *row = m_app.find(prefix + QString::number(i));
        if (!row)
            return {};
        if (row->property("text").toString() == text)
            return row->objectName();
    }
}

bool WindowUser::shareWireGuardConfig(const QString &person, int waitMs)
{
    if (!click(QStringLiteral("shareTabButton")) || !waitForPage(QStringLiteral("PageShare")))
        return false;
    // The formats show once the page has read the server's containers.
    const QString format = QStringLiteral("shareFormatWireGuard");
    if (!QTest::qWaitFor(
            [&] {
                QQuickItem *item = m_app.item(format);
                return item && item->isVisible();
            },
            10000)) {
        m_lastError = QStringLiteral("the share page shows no WireGuard format");
        return false;
    }
    // The chain stops at the first failing step, whose message remains in lastError(). waitMs
    // bounds only the last wait; the steps before it have their own limits.
    return typeInto(QStringLiteral("shareClientNameField"), person) && click(format) &&
           click(QStringLiteral("shareButton")) && waitForPage(QStringLiteral("PageShareConnection"), waitMs);
}

ShownTexts::ShownTexts(QQuickItem *item) : m_item(item)
{
    // The string form of connect is used because QQuickItem itself has no textChanged; the signal
    // belongs to the concrete type and is looked up at run time. The text already shown at this
    // moment is not recorded, only later changes.
    connect(item, SIGNAL(textChanged()), this, SLOT(record()));
}

void ShownTexts::record()
{
    const QString text = m_item->property("text").toString();
    // Compares with the last entry only, so a text that comes back is kept again: A, B, A gives
    // three entries, while A, A gives one.
    if (texts.isEmpty() || texts.last() != text)
        texts.append(text);
}

// ---------------------------------------------------------------- the journey

bool JourneyKit::useXrayCore(QString *error)
{
    // Checked first so that a machine without the program gets a plain reason and the service's
    // settings stay untouched.
    if (QStandardPaths::findExecutable(QStringLiteral("v2ray")).isEmpty()) {
        *error = QStringLiteral("v2ray is not installed (scripts/install-deps.sh installs it)");
        return false;
    }
    // The service exists only once start() has reached it, so this has to be called after start().
    if (!m_service) {
        *error = QStringLiteral("the service stand-in has not started");
        return false;
    }
    m_service->setProgram(3, QStringLiteral(TESSARO_SOURCE_DIR "/tests/support/tun2socks_standin/tun2socks"));
    m_service->config().insert(QStringLiteral("xrayCore"),
                               QStringLiteral(TESSARO_SOURCE_DIR "/tests/support/xray_core_standin/xray"));
    if (!m_service->reload()) {
        *error = QStringLiteral("the service stand-in did not take the Xray core: ") +
                 QString::fromUtf8(m_service->errorOutput());
        return false;
    }
    return true;
}

// Makes a new key pair on each call and writes only the client's record of a server with
// WireGuard. Nothing here installs a container on the sshd kit; a journey that needs one there has
// to arrange it.
QString storeKitServer(CompositionKit &app, tessaro::test::SshServerKit &server)
{
    const auto key = server.makeKeyPair(tessaro::test::SshServerKit::KeyType::Ed25519,
                                        tessaro::test::SshServerKit::KeyFormat::OpenSsh);
    const ServerCredentials credentials = server.keyCredentials(key.privateKey);
    SelfHostedAdminServerConfig stored;
    stored.description = QStringLiteral("Kit server");
    stored.hostName = credentials.hostName;
    stored.userName = credentials.userName;
    // The password field carries the secret of the key credentials made from the private key, so
    // the login is by key.
    stored.password = credentials.secretData;
    stored.port = credentials.port;
    WireGuardProtocolConfig record;
    record.serverConfig.port = QStringLiteral("51820");
    record.serverConfig.subnetAddress = QStringLiteral("10.8.1.0");
    ContainerConfig installed;
    installed.container = DockerContainer::WireGuard;
    installed.protocolConfig = record;
    stored.containers.insert(DockerContainer::WireGuard, installed);
    // Names the container just inserted; the record would otherwise hold a container without
    // pointing to it as the default.
    stored.defaultContainer = DockerContainer::WireGuard;
    const QString id =
        app.core()->serversRepository()->addServer(QString(), stored.toJson(), ServerConfigType::SelfHostedAdmin);
    // Needs the id that addServer() returned, so the server is stored first and made the default
    // afterwards.
    app.core()->serversRepository()->setDefaultServer(id);
    return id;
}

} // namespace tessaro::uitest
