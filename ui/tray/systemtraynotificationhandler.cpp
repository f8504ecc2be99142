/*
 * Keeps a tray icon and its menu in step with the connection state. A state passes through
 * setConnectionState() to setTrayState(), which picks the icon and the enabled actions, and then
 * to the base class, whose message comes back through notify() as a balloon. Menu clicks travel
 * the other way, as signals for connect, disconnect and raise. The constructor builds the actions
 * first, because the text and state updates use their pointers unchecked.
 */
#include "ui/tray/systemtraynotificationhandler.h"

#include "core/logging/logger.h"
#include "ui/utils/urlopener.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QUrl>

namespace {

const Logger logger(QStringLiteral("SystemTrayNotificationHandler"));

const QString kProductName = QStringLiteral("Quenvar");
const QString kIconActive = QStringLiteral("active.png");
const QString kIconDefault = QStringLiteral("default.png");
const QString kIconError = QStringLiteral("error.png");
constexpr int kIconSize = 128;
constexpr int kTrayWaitIntervalMs = 5000;

} // namespace

// The icon is a member and also a child of this object. Members are destroyed before the QObject
// base deletes its children, so the icon has left the child list by then and is not deleted twice.
SystemTrayNotificationHandler::SystemTrayNotificationHandler(QObject *parent)
    : NotificationHandler(parent), m_systemTrayIcon(this), m_websiteUrl(QStringLiteral(TESSARO_SITE_URL))
{
    m_trayActionShow = m_menu.addAction(QIcon(QStringLiteral(":/images/tray/application.png")), QString(), this,
                                        [this] { emit raiseRequested(); });
    m_menu.addSeparator();
    m_trayActionConnect = m_menu.addAction(QString(), this, [this] { emit connectRequested(); });
    m_trayActionDisconnect = m_menu.addAction(QString(), this, [this] { emit disconnectRequested(); });
    m_menu.addSeparator();
    m_trayActionVisitWebsite =
        m_menu.addAction(QIcon(QStringLiteral(":/images/tray/link.png")), QString(), this,
                         [this] { tessaro::ui::openUrl(QUrl(m_websiteUrl), tessaro::ui::UrlKind::Web); });
    m_trayActionQuit = m_menu.addAction(QIcon(QStringLiteral(":/images/tray/cancel.png")), QString(), this,
                                        [] { QCoreApplication::quit(); });
    // The actions were created with empty texts. This call fills them and dereferences all five
    // pointers, so it has to follow the last addAction().
    onTranslationsUpdated();

    m_systemTrayIcon.setContextMenu(&m_menu);
    connect(&m_systemTrayIcon, &QSystemTrayIcon::activated, this, &SystemTrayNotificationHandler::onTrayActivated);
    // Sets an icon before show() and starts the menu with Connect enabled and Disconnect disabled.
    setTrayState(Vpn::Disconnected);

    if (isTrayAvailable()) {
        m_systemTrayIcon.show();
        return;
    }
    // A tray host may start after the program (autostart at log-in): the
    // icon appears once there is one.
    logger.warning() << "No system tray on this desktop: the tray icon is not shown and the window stays open";
    m_trayWaitTimer.setInterval(kTrayWaitIntervalMs);
    connect(&m_trayWaitTimer, &QTimer::timeout, this, [this] {
        if (!isTrayAvailable())
            return;
        // Stopping the timer ends the search at the first tray found; later ticks would log and
        // show again.
        m_trayWaitTimer.stop();
        logger.info() << "The system tray is available now: the tray icon is shown";
        m_systemTrayIcon.show();
    });
    m_trayWaitTimer.start();
}

SystemTrayNotificationHandler::~SystemTrayNotificationHandler()
{
    // The icon leaves the tray before its menu goes.
    m_systemTrayIcon.hide();
    m_systemTrayIcon.setContextMenu(nullptr);
}

bool SystemTrayNotificationHandler::isTrayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTrayNotificationHandler::setConnectionState(Vpn::ConnectionState state)
{
    // The tray goes first because notify() puts the tray's current icon into the balloon: on
    // Connected the message then carries active.png, not the icon of the state before.
    setTrayState(state);
    NotificationHandler::setConnectionState(state);
}

void SystemTrayNotificationHandler::onTranslationsUpdated()
{
    // The product name is joined outside tr(), so translations cover only the verb and the name
    // stays the same in every language.
    m_trayActionShow->setText(tr("Show") + QLatin1Char(' ') + kProductName);
    m_trayActionConnect->setText(tr("Connect"));
    m_trayActionDisconnect->setText(tr("Disconnect"));
    m_trayActionVisitWebsite->setText(tr("Visit Website"));
    m_trayActionQuit->setText(tr("Quit") + QLatin1Char(' ') + kProductName);
}

void SystemTrayNotificationHandler::updateWebsiteUrl(const QString &newWebsiteUrl)
{
    logger.debug() << "Updated website URL:" << newWebsiteUrl;
    // The menu action reads this member at the moment of the click, so a new address works without
    // touching the action.
    m_websiteUrl = newWebsiteUrl;
}

void SystemTrayNotificationHandler::notify(Message type, const QString &title, const QString &message,
                                           int timeoutMsec)
{
    Q_UNUSED(type)
    m_systemTrayIcon.showMessage(title, message, m_systemTrayIcon.icon(), timeoutMsec);
}

void SystemTrayNotificationHandler::onTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Other reasons, such as Context or MiddleClick, raise nothing here; the context menu is
    // attached to the icon itself.
    if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
        emit raiseRequested();
}

void SystemTrayNotificationHandler::setTrayState(Vpn::ConnectionState state)
{
    // There is no default branch: a state not listed would leave the icon and both actions as they
    // were.
    switch (state) {
    case Vpn::Disconnected:
        setTrayIcon(kIconDefault);
        m_trayActionConnect->setEnabled(true);
        m_trayActionDisconnect->setEnabled(false);
        break;
    case Vpn::Error:
        setTrayIcon(kIconError);
        // An error leaves the same choice as Disconnected, so the user can try again from the
        // menu.
        m_trayActionConnect->setEnabled(true);
        m_trayActionDisconnect->setEnabled(false);
        break;
    case Vpn::Connected:
        setTrayIcon(kIconActive);
        m_trayActionConnect->setEnabled(false);
        m_trayActionDisconnect->setEnabled(true);
        break;
    // While a change is under way Disconnect stays enabled, which lets the user abandon an
    // attempt; Connect is off so that a second request cannot start from the menu.
    case Vpn::Unknown:
    case Vpn::Preparing:
    case Vpn::Connecting:
    case Vpn::Disconnecting:
    case Vpn::Reconnecting:
        setTrayIcon(kIconDefault);
        m_trayActionConnect->setEnabled(false);
        m_trayActionDisconnect->setEnabled(true);
        break;
    }
}

void SystemTrayNotificationHandler::setTrayIcon(const QString &fileName)
{
    m_iconFileName = fileName;
    // The image is forced to a 128 by 128 square whatever its shape: a 64 by 32 source would be
    // stretched to twice its width and four times its height.
    const QImage image = QImage(QStringLiteral(":/images/tray/%1").arg(fileName))
                             .scaled(kIconSize, kIconSize, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QIcon icon(QPixmap::fromImage(image));
    icon.setIsMask(true);
    m_systemTrayIcon.setIcon(icon);
}
