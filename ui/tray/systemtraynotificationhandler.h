#pragma once

// The application's tray icon: the icon shows the connection state, the
// context menu offers show, connect, disconnect, the web site and quit, and
// the notifications appear as tray balloon messages. Without a tray on the
// desktop (no tray host) everything still works: the icon is simply not
// shown until a tray host appears (looked for every few seconds), which is
// logged, and isTrayAvailable() tells the window to stay reachable. GUI
// thread only.

#include "ui/tray/notificationhandler.h"

#include <QMenu>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>

class QAction;

class SystemTrayNotificationHandler : public NotificationHandler
{
    Q_OBJECT

public:
    explicit SystemTrayNotificationHandler(QObject *parent = nullptr);
    ~SystemTrayNotificationHandler() override;

    bool isTrayAvailable() const override;

    // What the tray shows, for the window and the tests.
    QSystemTrayIcon *trayIcon() { return &m_systemTrayIcon; }
    QMenu *contextMenu() { return &m_menu; }
    // The file name (under ":/images/tray/") of the icon shown.
    QString iconFileName() const { return m_iconFileName; }
    QString websiteUrl() const { return m_websiteUrl; }

public slots:
    void setConnectionState(Vpn::ConnectionState state) override;
    void onTranslationsUpdated() override;
    void updateWebsiteUrl(const QString &newWebsiteUrl);

protected:
    void notify(Message type, const QString &title, const QString &message, int timeoutMsec) override;

private:
    void onTrayActivated(QSystemTrayIcon::ActivationReason reason);
    void setTrayIcon(const QString &fileName);
    void setTrayState(Vpn::ConnectionState state);

    QMenu m_menu;
    QSystemTrayIcon m_systemTrayIcon;
    QAction *m_trayActionShow = nullptr;
    QAction *m_trayActionConnect = nullptr;
    QAction *m_trayActionDisconnect = nullptr;
    QAction *m_trayActionVisitWebsite = nullptr;
    QAction *m_trayActionQuit = nullptr;
    // Looks for a tray host while there is none.
    QTimer m_trayWaitTimer;
    QString m_iconFileName;
    QString m_websiteUrl;
};
