#pragma once

// Turns connection states into short desktop notifications: one when the
// protected connection is established and one when an established
// connection ends (a failed attempt announces nothing). The texts are fixed
// and carry no server, address or config data. The tray implementation
// (SystemTrayNotificationHandler) adds the tray icon and its menu; create()
// makes it. GUI thread only.

#include "vpn/vpnconnectionstate.h"

#include <QObject>
#include <QString>

class NotificationHandler : public QObject
{
    Q_OBJECT

public:
    enum Message {
        None = 0,
    };
    Q_ENUM(Message)

    // The tray implementation.
    static NotificationHandler *create(QObject *parent);

    ~NotificationHandler() override;

    // False when the desktop offers no tray to put an icon in: the window
    // must then stay reachable (never hidden to the tray).
    virtual bool isTrayAvailable() const { return false; }

signals:
    void notificationShown(const QString &title, const QString &message);
    void notificationClicked(NotificationHandler::Message message);
    void raiseRequested();
    void connectRequested();
    void disconnectRequested();

public slots:
    virtual void setConnectionState(Vpn::ConnectionState state);
    virtual void onTranslationsUpdated();

protected:
    explicit NotificationHandler(QObject *parent = nullptr);

    // Shows the message on the desktop.
    virtual void notify(Message type, const QString &title, const QString &message, int timeoutMsec) = 0;
    // Remembers the kind, tells the listeners, then notify().
    virtual void showNotification(Message type, const QString &title, const QString &message, int timeoutMsec);

private:
    Message m_lastMessage = None;
    bool m_connected = false;
};
