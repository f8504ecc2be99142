#include "ui/controllers/systemcontroller.h"

#include "core/logging/logger.h"
#include "ui/utils/urlopener.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace {

Logger logger(QStringLiteral("SystemController"));

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The window that shows the dialog: the root itself, or the window of the
// root item.
QQuickWindow *windowOf(QObject *root)
{
    if (auto *window = qobject_cast<QQuickWindow *>(root))
        return window;
    if (auto *item = qobject_cast<QQuickItem *>(root))
        return item->window();
    return nullptr;
}

} // namespace

SystemController::SystemController(QObject *parent) : QObject(parent)
{
}

void SystemController::setQmlRoot(QObject *qmlRoot)
{
    m_qmlRoot = qmlRoot;
}

bool SystemController::readFile(const QString &fileName, QByteArray &data)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    data = file.readAll();
    return true;
}

bool SystemController::readFile(const QString &fileName, QByteArray &data, qint64 maxBytes, bool &isTooLarge)
{
    isTooLarge = false;
    // Regular files only: a device or pipe could block the read or never end.
    if (!QFileInfo(fileName).isFile())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.read(maxBytes + 1);
    if (bytes.size() > maxBytes) {
        isTooLarge = true;
        return false;
    }
    data = std::move(bytes);
    return true;
}

QFuture<SystemController::ReadResult> SystemController::readFileAsync(const QString &fileName, qint64 maxBytes)
{
    return QtConcurrent::run([fileName, maxBytes] {
        ReadResult result;
        result.isRead = readFile(fileName, result.data, maxBytes, result.isTooLarge);
        return result;
    });
}

bool SystemController::readFile(const QString &fileName, QString &data)
{
    QByteArray bytes;
    if (!readFile(fileName, bytes))
        return false;
    data = QString::fromUtf8(bytes);
    return true;
}

bool SystemController::saveFile(const QString &fileName, const QString &data)
{
    return saveFile(fileName, data.toUtf8());
}

bool SystemController::saveFile(const QString &fileName, const QByteArray &data)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        logger.warning() << "SystemController::saveFile: cannot open" << fileName;
        return false;
    }
    // The new file is owner-only whatever the old one was: exports carry keys.
    file.setPermissions(kOwnerOnly);
    if (file.write(data) != data.size()) {
        logger.warning() << "SystemController::saveFile: write failed" << fileName;
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        logger.warning() << "SystemController::saveFile: write failed" << fileName;
        return false;
    }
    QFile::setPermissions(fileName, kOwnerOnly);

    const QString folder = QFileInfo(fileName).absolutePath();
    tessaro::ui::openUrl(QUrl::fromLocalFile(folder), tessaro::ui::UrlKind::LocalFolder);
    return true;
}

QString SystemController::offeredFilePath(const QString &selectedFile)
{
    // A bare name would land in the program's working folder: it is offered
    // in the user's documents instead (the home folder when there is none).
    if (!QFileInfo(selectedFile).isRelative())
        return selectedFile;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(selectedFile);
}

QString SystemController::getFileName(const QString &acceptLabel, const QString &nameFilter,
                                      const QString &selectedFile, bool isSaveMode, const QString &defaultSuffix)
{
    if (m_isWaiting) {
        logger.warning() << "SystemController::getFileName: the file dialog is already open";
        return {};
    }
    if (!m_qmlRoot)
        return {};
    QPointer<QObject> dialog = m_qmlRoot->findChild<QObject *>(QStringLiteral("mainFileDialog"));
    if (!dialog) {
        logger.warning() << "SystemController::getFileName: no file dialog on the main page";
        return {};
    }

    dialog->setProperty("acceptLabel", acceptLabel);
    dialog->setProperty("nameFilters", QStringList{nameFilter});
    dialog->setProperty("defaultSuffix", defaultSuffix);
    // A file an earlier save answered with may not exist: an open dialog
    // cannot start on it, so it is let go while the dialog still saves.
    if (const QUrl previous = dialog->property("selectedFile").toUrl();
        !previous.isEmpty() && !QFileInfo::exists(previous.toLocalFile())) {
        dialog->setProperty("isSaveMode", true);
        dialog->setProperty("selectedFile", QUrl());
    }
    dialog->setProperty("isSaveMode", isSaveMode);
    if (!selectedFile.isEmpty())
        dialog->setProperty("selectedFile", QUrl::fromLocalFile(offeredFilePath(selectedFile)));

    QEventLoop loop;
    bool isAccepted = false;
    bool isClosed = false;
    // Connected before the dialog opens, so that a dialog that closes at
    // once is not missed.
    const QMetaObject::Connection closed = connect(
        this, &SystemController::fileDialogClosed, this,
        [&loop, &isAccepted, &isClosed](bool accepted) {
            isAccepted = accepted;
            isClosed = true;
            loop.quit();
        },
        Qt::DirectConnection);
    QList<QMetaObject::Connection> endings;
    endings << connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    endings << connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    endings << connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop, &QEventLoop::quit);
    if (QQuickWindow *window = windowOf(m_qmlRoot)) {
        endings << connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        endings << connect(window, &QWindow::visibleChanged, &loop, [&loop](bool visible) {
            if (!visible)
                loop.quit();
        });
    }

    QPointer<SystemController> self(this);
    m_isWaiting = true;
    const auto cleanUp = qScopeGuard([&] {
        for (const QMetaObject::Connection &connection : std::as_const(endings))
            QObject::disconnect(connection);
        if (self) {
            QObject::disconnect(closed);
            self->m_isWaiting = false;
        }
    });

    if (!QMetaObject::invokeMethod(dialog, "open")) {
        logger.warning() << "SystemController::getFileName: the file dialog cannot be opened";
        return {};
    }
    if (!isClosed)
        loop.exec();

    if (!self || !dialog || !isAccepted)
        return {};
    return dialog->property("selectedFile").toUrl().toLocalFile();
}

bool SystemController::isAuthenticated() const
{
    return true;
}

void SystemController::sendTouch(float x, float y)
{
    Q_UNUSED(x)
    Q_UNUSED(y)
}

bool SystemController::openExternalUrl(const QString &url)
{
    if (tessaro::ui::openUrl(QUrl(url), tessaro::ui::UrlKind::Web))
        return true;
    emit externalUrlFailed(url);
    return false;
}
