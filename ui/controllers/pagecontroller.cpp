/*
 * Answers the pages' questions and passes their requests on as signals, without touching the
 * window or the page stack itself. An error code emitted through showErrorMessage comes back to
 * onShowErrorMessage, which builds the rich text and emits the overload that carries text. The
 * drawer depth is shared state: drawers raise and lower it, and keyPressEvent reads it to choose
 * between closing a drawer and announcing Escape. The bar heights and safe area margins are fixed
 * at 0 here.
 */
#include "ui/controllers/pagecontroller.h"

#include "core/controllers/serverscontroller.h"
#include "core/controllers/settingscontroller.h"

#include <QCoreApplication>
#include <QMetaEnum>
#include <QQmlEngine>

namespace {

constexpr unsigned int kNavigationBarColorWithServers = 0xFF1C1D21;
constexpr unsigned int kNavigationBarColorStart = 0xFF0E0E11;

} // namespace

PageController::PageController(ServersController *serversController, SettingsController *settingsController,
                               QObject *parent)
    : QObject(parent), m_serversController(serversController), m_settingsController(settingsController)
{
    // qOverload picks the signal that carries a code. The slot emits the one that carries text, so
    // the connection does not feed itself.
    connect(this, qOverload<tessaro::ErrorCode>(&PageController::showErrorMessage), this,
            &PageController::onShowErrorMessage);
}

void PageController::declareQmlPageEnum()
{
    qmlRegisterUncreatableMetaObject(PageLoader::staticMetaObject, "PageEnum", 1, 0, "PageEnum",
                                     QStringLiteral("Error: only enums"));
}

QString PageController::errorHelpLink(int errorCode)
{
    return QStringLiteral("troubleshooting/error-codes/#error-%1-%2")
        .arg(errorCode)
        .arg(tessaro::errorKey(errorCode).toLower());
}

QString PageController::errorMessageText(tessaro::ErrorCode errorCode, const QString &detail)
{
    // The message after the code's prefix, whatever punctuation the
    // translation ends its prefix with.
    const QString message = detail.isEmpty() ? tessaro::errorMessage(errorCode) : detail;
    // The message goes in last: arg replaces the lowest-numbered marker left in the text, so a
    // "%1" inside the message is not taken for a marker.
    return QStringLiteral("<a href=\"%1\" style=\"color: #FBB26A;\">ErrorCode: %2</a>. %3")
        .arg(errorHelpLink(errorCode))
        .arg(static_cast<int>(errorCode))
        .arg(message);
}

bool PageController::isStartPageVisible() const
{
    return m_serversController->getServersCount() == 0;
}

QString PageController::getPagePath(PageLoader::PageEnum page) const
{
    // The enumerator's name is also the file's name, so renaming one requires renaming the other.
    // A value outside the enumeration gives a null key, replaced here by an empty name because arg
    // needs a string.
    const char *key = QMetaEnum::fromType<PageLoader::PageEnum>().valueToKey(page);
    return QStringLiteral("qrc:/ui/qml/Pages2/%1.qml").arg(QLatin1String(key ? key : ""));
}

void PageController::closeWindow()
{
    // Only asks for the window to be hidden; ending the process is left to closeApplication.
    emit hideMainWindow();
}

void PageController::hideWindow()
{
    // Nothing on the desktop: the window manager closes windows.
}

void PageController::keyPressEvent(Qt::Key key)
{
    // A device's back key is treated like Escape; other keys are ignored.
    if (key != Qt::Key_Escape && key != Qt::Key_Back)
        return;
    if (m_drawerDepth == 0) {
        emit escapePressed();
        return;
    }
    emit closeTopDrawer();
    // The drawer usually decrements the depth itself as it closes.
    if (m_drawerDepth > 0)
        --m_drawerDepth;
}

unsigned int PageController::getInitialPageNavigationBarColor() const
{
    // Tests the same server count as isStartPageVisible, so the colour and the start page change
    // together.
    return m_serversController->getServersCount() > 0 ? kNavigationBarColorWithServers : kNavigationBarColorStart;
}

void PageController::updateNavigationBarColor(int color)
{
    Q_UNUSED(color)
}

void PageController::showOnStartup()
{
    if (shouldStartMinimized())
        emit hideMainWindow();
    else
        emit raiseMainWindow();
}

bool PageController::shouldStartMinimized() const
{
    return m_settingsController->isStartMinimizedEnabled();
}

bool PageController::isTriggeredByConnectButton() const
{
    return m_isTriggeredByConnectButton;
}

void PageController::setTriggeredByConnectButton(bool trigger)
{
    m_isTriggeredByConnectButton = trigger;
}

void PageController::closeApplication()
{
    QCoreApplication::quit();
}

void PageController::setDrawerDepth(int depth)
{
    // A negative depth is ignored and the old one kept. The depth thus stays at 0 or above, which
    // the comparisons with exactly 0 rely on.
    if (depth >= 0)
        m_drawerDepth = depth;
}

int PageController::getDrawerDepth() const
{
    return m_drawerDepth;
}

int PageController::incrementDrawerDepth()
{
    // The first drawer gets 1, which leaves 0 free to mean "no index given" in
    // decrementDrawerDepth.
    return ++m_drawerDepth;
}

int PageController::decrementDrawerDepth(int closedIndex)
{
    if (m_drawerDepth == 0)
        return 0;
    --m_drawerDepth;
    // The depth is lowered first, so receivers read the new value. If the first of three drawers
    // closes, the depth becomes 2 and drawerDepthDropped(1) lets the drawers at 2 and 3 move to 1
    // and 2.
    if (closedIndex > 0)
        emit drawerDepthDropped(closedIndex);
    return m_drawerDepth;
}

bool PageController::isEdgeToEdgeEnabled() const
{
    return false;
}

int PageController::getStatusBarHeight() const
{
    return 0;
}

int PageController::getNavigationBarHeight() const
{
    return 0;
}

int PageController::getSafeAreaTopMargin() const
{
    return 0;
}

int PageController::getSafeAreaBottomMargin() const
{
    return 0;
}

int PageController::getImeHeight() const
{
    return m_imeHeight;
}

void PageController::onShowErrorMessage(tessaro::ErrorCode errorCode)
{
    emit showErrorMessage(errorMessageText(errorCode));
}

void PageController::showErrorMessageWithDetail(tessaro::ErrorCode errorCode, const QString &detail)
{
    emit showErrorMessage(errorMessageText(errorCode, detail));
}
