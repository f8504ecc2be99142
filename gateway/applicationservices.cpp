/*
 * Hands out the network manager, creating it on first request unless one was registered, and the
 * clipboard, provided the application object each needs exists.
 */
#include "gateway/applicationservices.h"

#include "core/logging/logger.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QThread>

namespace {

Logger logger(QStringLiteral("ApplicationServices"));

// The QPointer turns null when the manager is deleted with its parent, so a later request creates
// a new one instead of returning a dangling pointer.
QPointer<QNetworkAccessManager> &manager()
{
    static QPointer<QNetworkAccessManager> instance;
    return instance;
}

} // namespace

QNetworkAccessManager *ApplicationServices::networkManager()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application) {
        logger.warning() << "ApplicationServices::networkManager(): no application object";
        return nullptr;
    }
    if (QThread::currentThread() != application->thread()) {
        logger.warning() << "ApplicationServices::networkManager(): used outside the GUI thread";
        return nullptr;
    }
    if (!manager())
        manager() = new QNetworkAccessManager(application);
    return manager();
}

void ApplicationServices::setNetworkManager(QNetworkAccessManager *networkManager)
{
    manager() = networkManager;
}

QClipboard *ApplicationServices::getClipboard()
{
    // The cast also yields null when there is no application object at all.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}
