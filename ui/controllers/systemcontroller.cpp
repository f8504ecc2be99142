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

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

Logger logger(QStringLiteral("SystemController"));

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

enum Access { Read = 1, Write = 2, Enter = 4 };

// Whether this process may do that with the path, as the system decides it
// for the process's effective identity (root included).
bool mayAccess(const QString &path, int access)
{
#ifdef Q_OS_UNIX
    int mode = 0;
    if (access & Read)
        mode |= R_OK;
    if (access & Write)
        mode |= W_OK;
    if (access & Enter)
        mode |= X_OK;
    return ::faccessat(AT_FDCWD, QFile::encodeName(path).constData(), mode, AT_EACCESS) == 0;
#else
    const QFileInfo info(path);
    return (!(access & Read) || info.isReadable()) && (!(access & Write) || info.isWritable()) &&
           (!(access & Enter) || info.isExecutable());
#endif
}

// Whether something is there that this process may not even examine (a
// network mount of another user: its parent lists it, but asking what it is
// is refused). Such an entry is a folder that cannot be read.
bool cannotBeExamined(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) == 0)
        return false;
    return errno == EACCES || errno == EPERM;
#else
    Q_UNUSED(path)
    return false;
#endif
}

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

// The controller that tells the window about a folder the desktop could not
// open: the one made last (the application makes one).
QPointer<SystemController> folderReporter;

} // namespace

SystemController::SystemController(QObject *parent) : QObject(parent)
{
    folderReporter = this;
}

bool SystemController::openFolder(const QString &folder)
{
    if (!folder.isEmpty() && tessaro::ui::openUrl(QUrl::fromLocalFile(folder), tessaro::ui::UrlKind::LocalFolder))
        return true;
    logger.warning() << "SystemController::openFolder: the folder could not be opened:" << folder;
    // Told from the GUI thread, whichever thread asked.
    if (SystemController *reporter = folderReporter.data()) {
        QMetaObject::invokeMethod(reporter, [reporter, folder] { emit reporter->folderOpenFailed(folder); },
                                  Qt::QueuedConnection);
    }
    return false;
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

QString SystemController::saveObstacle(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QFileInfo folder(file.absolutePath());
    if (fileName.isEmpty() || file.isDir())
        return tr("A folder of that name is there");
    if (!folder.isDir())
        return tr("The folder does not exist");
    if (!mayAccess(folder.absoluteFilePath(), Write | Enter))
        return tr("The folder cannot be written to");
    if (file.exists() && !mayAccess(file.absoluteFilePath(), Write))
        return tr("The file cannot be written to");
    return {};
}

bool SystemController::saveFile(const QString &fileName, const QByteArray &data)
{
    // Told from the GUI thread, whichever thread saved the file.
    const auto tell = [fileName](const QString &reason) {
        if (SystemController *reporter = folderReporter.data()) {
            QMetaObject::invokeMethod(
                reporter,
                [reporter, fileName, reason] {
                    if (reason.isEmpty())
                        emit reporter->fileSaved(fileName);
                    else
                        emit reporter->fileSaveFailed(fileName, reason);
                },
                Qt::QueuedConnection);
        }
    };
    const auto fail = [&tell, &fileName](const QString &reason) {
        logger.warning() << "SystemController::saveFile: not saved:" << fileName << reason;
        tell(reason);
        return false;
    };
    const QString obstacle = saveObstacle(fileName);
    if (!obstacle.isEmpty())
        return fail(obstacle);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(tr("The file could not be written: %1").arg(file.errorString()));
    // The new file is owner-only whatever the old one was: exports carry keys.
    file.setPermissions(kOwnerOnly);
    if (file.write(data) != data.size()) {
        const QString reason = tr("The file could not be written: %1").arg(file.errorString());
        file.cancelWriting();
        return fail(reason);
    }
    if (!file.commit())
        return fail(tr("The file could not be written: %1").arg(file.errorString()));
    QFile::setPermissions(fileName, kOwnerOnly);
    tell(QString());

    // The file is saved whether or not its folder can be shown: a folder
    // that does not open is only logged.
    const QString folder = QFileInfo(fileName).absolutePath();
    if (!tessaro::ui::openUrl(QUrl::fromLocalFile(folder), tessaro::ui::UrlKind::LocalFolder))
        logger.info() << "SystemController::saveFile: the folder of the saved file was not opened:" << folder;
    return true;
}

QString SystemController::offeredFilePath(const QString &selectedFile)
{
    // A bare name would land in the program's working folder: it is offered
    // in the user's documents instead (the home folder when there is none).
    if (!QFileInfo(selectedFile).isRelative())
        return selectedFile;
    return QDir(documentsFolder()).filePath(selectedFile);
}

QString SystemController::documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return QDir::homePath();
    return folder;
}

QUrl SystemController::fileDialogStartFolder(const QUrl &selectedFile) const
{
    if (selectedFile.isLocalFile()) {
        const QString folder = QFileInfo(selectedFile.toLocalFile()).absolutePath();
        if (QFileInfo(folder).isDir())
            return QUrl::fromLocalFile(folder);
    }
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return QUrl::fromLocalFile(m_lastFolder);
    return QUrl::fromLocalFile(documentsFolder());
}

QString SystemController::fileDialogFileName(const QUrl &file) const
{
    return file.isLocalFile() ? QFileInfo(file.toLocalFile()).fileName() : QString();
}

QString SystemController::fileDialogPathText(const QUrl &folder) const
{
    return folder.isLocalFile() ? QDir::toNativeSeparators(folder.toLocalFile()) : QString();
}

QUrl SystemController::fileDialogParentFolder(const QUrl &folder) const
{
    if (!folder.isLocalFile())
        return {};
    QDir dir(folder.toLocalFile());
    if (!dir.cdUp())
        return {};
    return QUrl::fromLocalFile(dir.absolutePath());
}

QStringList SystemController::fileDialogPatterns(const QString &nameFilter) const
{
    // "Text (*.a *.b)": the patterns are inside the last brackets; a filter
    // without brackets is a list of patterns itself.
    QString patterns = nameFilter;
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = nameFilter.lastIndexOf(QLatin1Char(')'));
    if (open >= 0 && close > open)
        patterns = nameFilter.mid(open + 1, close - open - 1);
    QStringList result = patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (result.isEmpty())
        result.append(QStringLiteral("*"));
    return result;
}

namespace {

// A typed folder path as the dialog reads it: "~" is the home folder, a
// relative path is read from the folder shown.
QString typedPath(const QUrl &folder, const QString &typed)
{
    QString path = typed.trimmed();
    if (path.isEmpty())
        return {};
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    else if (QFileInfo(path).isRelative() && folder.isLocalFile())
        path = QDir(folder.toLocalFile()).filePath(path);
    return path;
}

QString folderProblem(const QString &path)
{
    if (path.isEmpty() || QFileInfo(path).isRelative())
        return SystemController::tr("There is no such folder");
    if (cannotBeExamined(path))
        return SystemController::tr("This folder cannot be read");
    const QFileInfo info(path);
    if (info.isDir())
        return mayAccess(info.absoluteFilePath(), Read | Enter) ? QString()
                                                                 : SystemController::tr("This folder cannot be read");
    if (info.exists())
        return SystemController::tr("There is no such folder");
    // Nothing is seen there: either nothing is there, or a folder on the way
    // may not be looked into.
    QDir above(QDir::cleanPath(info.absoluteFilePath()));
    while (above.cdUp()) {
        const QFileInfo step(above.absolutePath());
        if (step.isDir())
            return mayAccess(step.absoluteFilePath(), Enter) ? SystemController::tr("There is no such folder")
                                                             : SystemController::tr("This folder cannot be read");
    }
    return SystemController::tr("There is no such folder");
}

} // namespace

QString SystemController::fileDialogFolderProblem(const QUrl &folder) const
{
    return folderProblem(folder.isLocalFile() ? folder.toLocalFile() : QString());
}

QString SystemController::fileDialogTypedFolderProblem(const QUrl &folder, const QString &typed) const
{
    return folderProblem(typedPath(folder, typed));
}

QUrl SystemController::fileDialogTypedFolder(const QUrl &folder, const QString &typed) const
{
    const QString path = typedPath(folder, typed);
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (!info.isAbsolute() || !info.isDir())
        return {};
    return QUrl::fromLocalFile(QDir::cleanPath(info.absoluteFilePath()));
}

QUrl SystemController::fileDialogChoice(const QUrl &folder, const QString &name, const QString &defaultSuffix,
                                        bool isSaveMode) const
{
    QString fileName = name.trimmed();
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String("..") ||
        fileName.contains(QLatin1Char('/')) || fileName.contains(QChar(0)) || !folder.isLocalFile())
        return {};
    const QString folderPath = folder.toLocalFile();
    if (!QFileInfo(folderPath).isDir())
        return {};
    // The name of a folder, also of one that cannot be read, chooses no
    // file beside it.
    const QString named = QDir(folderPath).filePath(fileName);
    if (QFileInfo(named).isDir() || cannotBeExamined(named))
        return {};
    QString suffix = defaultSuffix;
    while (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    if (isSaveMode && !suffix.isEmpty() && QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1Char('.') + suffix;
    const QString path = QDir(folderPath).filePath(fileName);
    const QFileInfo info(path);
    if (info.isDir() || cannotBeExamined(path) || (!isSaveMode && !info.isFile()))
        return {};
    return QUrl::fromLocalFile(path);
}

bool SystemController::fileDialogIsClosedFolder(const QUrl &entry) const
{
    return entry.isLocalFile() && cannotBeExamined(entry.toLocalFile());
}

bool SystemController::isExistingFile(const QUrl &file) const
{
    return file.isLocalFile() && QFileInfo(file.toLocalFile()).isFile();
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
    dialog->setProperty("isSaveMode", isSaveMode);
    // The file an earlier dialog answered with is not where this one starts.
    dialog->setProperty("selectedFile",
                        selectedFile.isEmpty() ? QUrl() : QUrl::fromLocalFile(offeredFilePath(selectedFile)));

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
    const QString chosen = dialog->property("selectedFile").toUrl().toLocalFile();
    if (!chosen.isEmpty())
        m_lastFolder = QFileInfo(chosen).absolutePath();
    return chosen;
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
