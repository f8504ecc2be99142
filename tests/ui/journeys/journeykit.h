#pragma once

// The whole client as a user meets it, in the test's own process: the real
// composition (tests/ui/support/compositionkit) with a real VPN connection on
// a thread of its own, talking to the privileged-service stand-in, whose
// tunnel backend brings a real WireGuard tunnel up with wireguard-go in a
// network namespace beside a WireGuard server in another one
// (tests/support/wireguardnetnskit). The sshd kit stands in for the user's
// own server.
//
// The helpers act only as a user does: they find items by objectName, click
// them with the mouse, type into the field that has the focus, wait for a
// page or a text with a bound, and read what is shown. WindowUser is that
// user for any main window of the composition kit (journeys that need no
// tunnel make their own composition); JourneyKit's user is one of them.

#include "tests/support/servicestandin.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/tunnelbackendstandin.h"
#include "tests/support/wireguardnetnskit.h"
#include "tests/ui/support/compositionkit.h"
#include "tests/ui/support/qmlframekit.h"

#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <memory>

class QQuickItem;
class QQuickWindow;
class VpnConnection;

namespace tessaro::uitest {

// The item's objectName, "(none)" for no item (for messages).
QString nameOf(const QQuickItem *item);
// The control that has the keyboard focus (the focusable item holding it),
// or null.
QQuickItem *focusedControl(QQuickWindow *window);
// The item's rectangle in the window.
QRectF sceneRect(const QQuickItem *item);

// What a user does with one main window: mouse clicks on the middle of an
// item (waited for while pages slide and pop-ups open, scrolled to when its
// list holds it out of sight, refused when it is missing, hidden, disabled
// or covered), keys typed into the field the click focused, answers to
// question drawers and the file dialog, and what pages, pop-ups and lists
// show. Each action returns false with a message in lastError().
class WindowUser
{
public:
    explicit WindowUser(CompositionKit &app);
    WindowUser(const WindowUser &) = delete;
    WindowUser &operator=(const WindowUser &) = delete;

    // Loads the main window and waits until it is active (takes the keys).
    bool loadActive();
    // Presses the key until the named control has the focus, at most
    // `bound` times; otherwise lastError() names the controls passed.
    bool stepFocusTo(const QString &name, int key, int bound);

    bool click(const QString &objectName);
    // Clicks into the field, replaces its text with the keys typed (a line
    // break as the Return key) and checks that the field shows the text.
    bool typeInto(const QString &objectName, const QString &text);
    // Puts the text on the clipboard and pastes it into the field (Ctrl+V).
    bool pasteInto(const QString &objectName, const QString &text);
    // Waits until the page (by its name, "PageHome") is on top and settled.
    bool waitForPage(const QString &page, int timeoutMs = 10000);
    // What an item shows ("text" of a label, button or field).
    QString textOf(const QString &objectName) const;
    bool isShown(const QString &objectName) const;
    // Whether the pop-up or drawer of that name is open.
    bool isOpen(const QString &objectName) const;
    // The text of an open pop-up as the user reads it (without its markup);
    // empty when it is closed.
    QString popupText(const QString &objectName) const;
    // The shown notification's text, empty when none is open.
    QString notification() const;
    // A page stack in a transition, or a pop-up or drawer opening or closing
    // (its shade takes the clicks meanwhile) or open only just now (it takes
    // no click yet).
    bool isMoving() const;
    // Answers the question drawer once it is open (each page has its own
    // drawer, all with the same buttons).
    bool answer(const QString &drawerName, bool yes);
    // Answers the next "mainFileDialog" with a file once it opens, as a user
    // picks it (see chooseInFileDialog); the answer's outcome is in
    // lastError() afterwards.
    bool answerFileDialog(const QString &path);
    // In the open file dialog: types the file's folder into the folder field
    // (Return), then clicks the file's row (opening) or types its name
    // (saving), and clicks the dialog's button; false when any step fails.
    bool chooseInFileDialog(const QString &path);
    // Clicks the Cancel button of the open file dialog.
    bool cancelFileDialog();
    // The name of the row of a list (its delegates named prefix0, prefix1,
    // ...) that shows the text; empty when none does.
    QString rowShowing(const QString &prefix, const QString &text) const;
    // From home: the share page, a name for the new person, the WireGuard
    // format, Share; true once the share-connection page shows the config
    // the server issued (bounded by waitMs, as the server's work takes).
    bool shareWireGuardConfig(const QString &person, int waitMs);
    QString lastError() const { return m_lastError; }

private:
    QQuickItem *usableItem(const QString &objectName);
    bool clickItem(QQuickItem *item, const QString &objectName);
    // Clicks the field (its text input when it has one) and waits until the
    // keyboard focus is in it; the input, or null.
    QQuickItem *focusField(const QString &objectName);

    CompositionKit &m_app;
    QString m_lastError;
    // Answers the file dialog once it shows.
    QTimer m_dialogAnswerer;
};

// Keeps every text an item shows (a button's "Preparing...", "Connecting...",
// ...), in order, each change once.
class ShownTexts : public QObject
{
    Q_OBJECT

public:
    explicit ShownTexts(QQuickItem *item);
    QStringList texts;

private slots:
    void record();

private:
    QQuickItem *m_item;
};

class JourneyKit
{
public:
    JourneyKit();
    ~JourneyKit();
    JourneyKit(const JourneyKit &) = delete;
    JourneyKit &operator=(const JourneyKit &) = delete;

    // Starts the user's server (sshd kit), the WireGuard server in its
    // namespace, the service and tunnel stand-ins, makes the composition with
    // the VPN connection and loads the main window; false with a reason.
    bool start(QString *error);
    // Takes the connection down (bounded, as the application's shutdown
    // does), then ends the window, the stand-ins and the servers.
    void stop();

    CompositionKit &app() { return *m_app; }
    tessaro::test::SshServerKit &server() { return m_server; }
    tessaro::test::WireGuardNetnsKit &tunnelPeer() { return m_tunnelPeer; }
    tessaro::test::ServiceStandIn &service() { return *m_service; }
    // The service's tunnel backend (its WireGuard pipe).
    tessaro::test::TunnelBackendStandIn &tunnelBackend() { return *m_backend; }
    std::shared_ptr<VpnConnection> connection() const { return m_connection; }

    // A WireGuard client config of the namespaced server, as a user would
    // paste it (the private key in it is the test's own).
    QString tunnelPeerConfigText() const;

    // The user of the main window (see WindowUser).
    WindowUser &user() { return *m_user; }

    // Has the service run the Xray core on xrayStart (Debian's v2ray through
    // tests/support/xray_core_standin) and the tun2socks stand-in as its
    // bridge (program 3), as an Xray connection needs; false with a reason.
    bool useXrayCore(QString *error);

private:
    tessaro::test::SshServerKit m_server;
    tessaro::test::WireGuardNetnsKit m_tunnelPeer;
    std::unique_ptr<tessaro::test::ServiceStandIn> m_service;
    std::unique_ptr<tessaro::test::TunnelBackendStandIn> m_backend;
    QThread m_vpnThread;
    std::shared_ptr<VpnConnection> m_connection;
    std::unique_ptr<CompositionKit> m_app;
    std::unique_ptr<WindowUser> m_user;
    QString m_workDir;
    bool m_stopped = false;
};

// Stores a server of the sshd kit, logged in to with a new key, holding a
// WireGuard container, as the default server of the composition; its id.
QString storeKitServer(CompositionKit &app, tessaro::test::SshServerKit &server);

} // namespace tessaro::uitest
