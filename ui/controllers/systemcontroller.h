#pragma once

// The controllers' file dialog and whole-file reads and writes. The dialog
// is the in-window file dialog of the main page (object name
// "mainFileDialog"): getFileName fills its properties, opens it and waits in
// a local event loop until the page reports that it closed; the dialog asks
// the fileDialog* calls below what a folder, a typed name or a filter means. That wait is the one nested
// event loop of the user interface: a second call while one waits returns
// an empty text at once, and the wait ends cleanly (empty text) when the
// dialog, its window or this controller goes away meanwhile.
//
// Saved files are owner-only and written atomically: a failed write never
// leaves a damaged or emptied file where a good one was.

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

class SystemController : public QObject
{
    Q_OBJECT

public:
    explicit SystemController(QObject *parent = nullptr);

    // The QML root object (not owned; null until set).
    void setQmlRoot(QObject *qmlRoot);

    // False when the file cannot be opened; otherwise the whole file (as
    // UTF-8 text for the QString form).
    static bool readFile(const QString &fileName, QByteArray &data);
    static bool readFile(const QString &fileName, QString &data);
    // The same for files from outside that must stay small: regular files
    // only (never a device or pipe), at most maxBytes; false with isTooLarge
    // set when there is more.
    static bool readFile(const QString &fileName, QByteArray &data, qint64 maxBytes, bool &isTooLarge);
    // The same bounded read on a worker thread of the global pool, for a file
    // the user picked that may sit on a slow or stalled file system: the
    // caller continues when the future has its result.
    struct ReadResult
    {
        bool isRead = false;
        bool isTooLarge = false;
        QByteArray data;
    };
    static QFuture<ReadResult> readFileAsync(const QString &fileName, qint64 maxBytes);
    // Writes the file (mode 0600, atomically: a failed write leaves the old
    // file as it was) and then offers the folder that holds it in the
    // desktop's file manager; false when it could not be written. The
    // controller made last tells the window on its thread how it went:
    // fileSaved, or fileSaveFailed with the reason. The folder is extra: a
    // folder that does not open is no failure of the save and is only
    // logged.
    static bool saveFile(const QString &fileName, const QString &data);
    static bool saveFile(const QString &fileName, const QByteArray &data);
    // Why a file cannot be written there (a translated sentence), or empty
    // when nothing stands in the way before writing.
    static QString saveObstacle(const QString &fileName);
    // Opens a local folder in the desktop's file manager; when the desktop
    // cannot (or the folder does not exist), the controller made last emits
    // folderOpenFailed on its thread, so that the window says so.
    static bool openFolder(const QString &folder);

    // The file a dialog offers for selectedFile: a bare name is placed in
    // the user's documents folder (or the home folder).
    static QString offeredFilePath(const QString &selectedFile);
    // The user's documents folder, or the home folder when there is none.
    static QString documentsFolder();

    // The folder the file dialog opens in: the folder of the offered file
    // when it exists, else the folder of the last file chosen in this run,
    // else the user's documents folder.
    Q_INVOKABLE QUrl fileDialogStartFolder(const QUrl &selectedFile) const;
    // The file name of a file URL (empty for none).
    Q_INVOKABLE QString fileDialogFileName(const QUrl &file) const;
    // A folder URL as the user reads it (its local path).
    Q_INVOKABLE QString fileDialogPathText(const QUrl &folder) const;
    // The folder that holds a folder; empty for the root.
    Q_INVOKABLE QUrl fileDialogParentFolder(const QUrl &folder) const;
    // The patterns of a filter as "Backup files (*.backup)" names them; every
    // file ("*") when it names none.
    Q_INVOKABLE QStringList fileDialogPatterns(const QString &nameFilter) const;
    // The folder a typed path names ("~" is the home folder, a relative
    // path is read from the folder shown); empty when it is no folder.
    Q_INVOKABLE QUrl fileDialogTypedFolder(const QUrl &folder, const QString &typed) const;
    // Why the folder cannot be shown (a translated sentence): there is no
    // such folder, or it cannot be read (its entries may not be listed or
    // looked at); empty when it can.
    Q_INVOKABLE QString fileDialogFolderProblem(const QUrl &folder) const;
    // The same for a typed path, read as fileDialogTypedFolder reads it.
    Q_INVOKABLE QString fileDialogTypedFolderProblem(const QUrl &folder, const QString &typed) const;
    // The file the dialog answers with for the shown folder and the name
    // shown as chosen; empty when it cannot be the answer: no name, a name
    // with a folder separator, "." or "..", a folder that does not exist, a
    // folder of that name (with or without the suffix, also one that cannot
    // be read), and when opening a file that does not exist. A saved name
    // without a suffix takes the default suffix.
    Q_INVOKABLE QUrl fileDialogChoice(const QUrl &folder, const QString &name, const QString &defaultSuffix,
                                      bool isSaveMode) const;
    // True for an entry of a listed folder that this process may not even
    // examine (a network mount of another user): a folder that cannot be
    // read.
    Q_INVOKABLE bool fileDialogIsClosedFolder(const QUrl &entry) const;
    // True when the URL names an existing file (not a folder).
    Q_INVOKABLE bool isExistingFile(const QUrl &file) const;

    Q_INVOKABLE QString getFileName(const QString &acceptLabel, const QString &nameFilter,
                                    const QString &selectedFile = QString(), bool isSaveMode = false,
                                    const QString &defaultSuffix = QString());

    Q_INVOKABLE bool isAuthenticated() const;
    Q_INVOKABLE void sendTouch(float x, float y);

    // Opens a web, documentation or mail link of the pages (http, https and
    // mailto only; see ui/utils/urlopener.h); externalUrlFailed when it
    // could not.
    Q_INVOKABLE bool openExternalUrl(const QString &url);

    // True while getFileName waits for the dialog.
    bool isWaitingForFileDialog() const { return m_isWaiting; }

signals:
    void fileDialogClosed(bool isAccepted);
    // A link was refused or no program could open it; the window says so.
    void externalUrlFailed(const QString &url);
    // A folder (a logs folder the user asked for) could not be opened.
    void folderOpenFailed(const QString &folder);
    // A file was saved (saveFile), or could not be, for the reason given.
    void fileSaved(const QString &fileName);
    void fileSaveFailed(const QString &fileName, const QString &reason);

private:
    QPointer<QObject> m_qmlRoot;
    bool m_isWaiting = false;
    // The folder of the last file chosen in the dialog (empty until then).
    QString m_lastFolder;
};
