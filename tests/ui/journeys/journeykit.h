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
// page or a text with a bound, and read what is shown.

#include "tests/support/servicestandin.h"
#include "tests/support/sshserverkit.h"
#include "tests/support/tunnelbackendstandin.h"
#include "tests/support/wireguardnetnskit.h"
#include "tests/ui/support/compositionkit.h"

#include <QString>
#include <QThread>

#include <memory>

class VpnConnection;

namespace tessaro::uitest {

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
    std::shared_ptr<VpnConnection> connection() const { return m_connection; }

    // A WireGuard client config of the namespaced server, as a user would
    // paste it (the private key in it is the test's own).
    QString tunnelPeerConfigText() const;

    // User actions. Each returns false (with a message in lastError()) when
    // the item is missing, hidden or disabled.
    bool click(const QString &objectName);
    bool typeInto(const QString &objectName, const QString &text);
    // Puts the text on the clipboard and pastes it into the field (Ctrl+V).
    bool pasteInto(const QString &objectName, const QString &text);
    // Waits until the page (by its name, "PageHome") is on top; bounded.
    bool waitForPage(const QString &page, int timeoutMs = 10000);
    // What an item shows ("text" of a label, button or field).
    QString textOf(const QString &objectName) const;
    bool isShown(const QString &objectName) const;
    // The shown notification's text, empty when none is open.
    QString notification() const;
    // Answers the open "mainFileDialog" with a file, as a user picking it.
    bool answerFileDialog(const QString &path);
    QString lastError() const { return m_lastError; }

private:
    QQuickItem *usableItem(const QString &objectName);
    // Clicks the field and checks that the keyboard focus is now in it.
    bool focusField(const QString &objectName);

    tessaro::test::SshServerKit m_server;
    tessaro::test::WireGuardNetnsKit m_tunnelPeer;
    std::unique_ptr<tessaro::test::ServiceStandIn> m_service;
    std::unique_ptr<tessaro::test::TunnelBackendStandIn> m_backend;
    QThread m_vpnThread;
    std::shared_ptr<VpnConnection> m_connection;
    std::unique_ptr<CompositionKit> m_app;
    QString m_lastError;
    QString m_workDir;
    bool m_stopped = false;
};

} // namespace tessaro::uitest
