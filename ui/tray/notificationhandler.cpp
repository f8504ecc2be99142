/*
 * Maps connection states to desktop messages: setConnectionState() picks the texts and remembers
 * that a connection was announced, and showNotification() records the kind, emits the signal and
 * hands the message to the subclass's notify().
 */
#include "ui/tray/notificationhandler.h"

#include "ui/tray/systemtraynotificationhandler.h"

namespace {

constexpr int kNotificationTimeoutMs = 2000;

} // namespace

NotificationHandler *NotificationHandler::create(QObject *parent)
{
    return new SystemTrayNotificationHandler(parent);
}

NotificationHandler::NotificationHandler(QObject *parent) : QObject(parent) {}

NotificationHandler::~NotificationHandler() = default;

void NotificationHandler::setConnectionState(Vpn::ConnectionState state)
{
    QString title;
    QString message;
    switch (state) {
    case Vpn::Connected:
        m_connected = true;
        title = tr("Halvorine");
        message = tr("Protected connection established");
        break;
    case Vpn::Disconnected:
        // The flag is set only by Connected and cleared here, so Connecting followed by
        // Disconnected stays silent, and of two Disconnected states after a connection only the
        // first is announced.
        if (!m_connected)
            return;
        m_connected = false;
        title = tr("Halvorine");
        message = tr("Protected connection ended");
        break;
    default:
        return;
    }
    if (!title.isEmpty())
        showNotification(None, title, message, kNotificationTimeoutMs);
}

void NotificationHandler::onTranslationsUpdated() {}

void NotificationHandler::showNotification(Message type, const QString &title, const QString &message,
                                           int timeoutMsec)
{
    m_lastMessage = type;
    emit notificationShown(title, message);
    notify(type, title, message, timeoutMsec);
}
