#pragma once

// Finds out whether a newer client exists and, on request, downloads its
// installer and starts it. The gateway names the update server
// ("%1v1/updater_endpoint"); the update server holds "/VERSION",
// "/CHANGELOG", "/RELEASE_DATE" and the installers, each with its signed
// release manifest (releasemanifest.h). A download goes into a private
// folder made for it; the installer is started only when the manifest's
// signature checks out, its signed version is newer than the running one
// and its SHA-256 is the signed one. The folder is removed when a check
// fails, and shortly after the installer started. GUI thread only; every
// step is asynchronous.
//
// Every request has a stall bound (no byte for a while), an overall deadline
// besides it (the stall bound restarts with every byte, so a peer that
// trickles would hold it for ever) and a size limit by what its file can be;
// a request past any of them is aborted. No request follows a redirect: the
// files come from the update server the gateway named, or not at all. A
// check whose update server fails it (its version file unanswered, too large
// or not a version), or whose gateway request fails (no network, no gateway
// key, an unreadable reply), ends with checkFailed, an installation that
// fails with installFailed; both say why with an error code, and the next
// check or installation starts afresh. Every other check ends with
// checkSucceeded (after updateFound when it found one), also one whose
// gateway names no update server (nothing to fetch, nothing failed).

#include "core/errorcodes.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class SecureAppSettingsRepository;
struct ReleaseManifest;

class UpdateController : public QObject
{
    Q_OBJECT

public:
    explicit UpdateController(SecureAppSettingsRepository *settings, QObject *parent = nullptr);
    ~UpdateController() override;

    // How long after the installer started its download folder is removed
    // (the installer reads from it while it starts).
    void setCleanupDelay(int msecs) { m_cleanupDelayMsecs = msecs; }
    static constexpr int kCleanupDelayMsecs = 30000;

    QString changelog() const { return m_changelog; }
    QString version() const { return m_version; }
    QString releaseDate() const { return m_releaseDate; }

    static constexpr int kLookupTimeoutMsecs = 7000;
    // Stall bounds: how long a request may go without a byte coming.
    static constexpr int kFileTimeoutMsecs = 7000;
    static constexpr int kDownloadTimeoutMsecs = 30000;
    static constexpr int kInstallerStallMsecs = kDownloadTimeoutMsecs;
    void setInstallerStallLimit(int msecs) { m_installerStallMsecs = msecs; }
    // Overall bounds: a small file, and the installer (slow lines included).
    static constexpr int kFileDeadlineMsecs = 2 * kFileTimeoutMsecs + 1000;
    static constexpr int kInstallerDeadlineMsecs = 15 * 60 * 1000;
    void setInstallerDeadline(int msecs) { m_installerDeadlineMsecs = msecs; }

    // What each file can be.
    static constexpr qint64 kMaxVersionSize = 256;
    static constexpr qint64 kMaxReleaseDateSize = 256;
    static constexpr qint64 kMaxChangelogSize = 256 * 1024;
    static constexpr qint64 kMaxSignatureSize = 8 * 1024;
    static constexpr qint64 kMaxInstallerSize = 512LL * 1024 * 1024;

signals:
    void updateFound();
    void checkFailed(tessaro::ErrorCode errorCode);
    void checkSucceeded();
    void installFailed(tessaro::ErrorCode errorCode);

public slots:
    void checkForUpdates();
    void runInstaller();

private:
    using Callback = std::function<void(tessaro::ErrorCode code, const QByteArray &body)>;

    struct GetLimits
    {
        int stallMsecs;
        int deadlineMsecs;
        qint64 maxSize;
    };
    // GETs url within the limits, without following a redirect, and calls
    // back with NoError and the body, or the failure's code (1103 past a
    // bound of time, 1100 otherwise) and nothing, after logging it with what.
    void get(const QString &url, const QString &what, const GetLimits &limits, const Callback &callback);

    void fetchGatewayUrl();
    void fetchVersionInfo();
    void fetchChangelog();
    void fetchReleaseDate();
    void doGetRequest(const QString &path, qint64 maxSize, const Callback &callback);
    void endCheck(tessaro::ErrorCode failure = tessaro::ErrorCode::NoError);
    void endInstall(tessaro::ErrorCode failure);
    // Writes and checks the signed manifest in a new download folder; the
    // folder, or empty after logging why the release is refused.
    QString acceptManifest(const QByteArray &manifest, const QByteArray &signature, ReleaseManifest *accepted);
    void installDownloaded(const QString &folder, const ReleaseManifest &manifest, const QByteArray &installer);
    void removeFolder(const QString &folder);

    SecureAppSettingsRepository *m_settings;
    QString m_updateServerUrl;
    QString m_changelog;
    QString m_version;
    QString m_releaseDate;
    QString m_downloadUrl;
    bool m_checking = false;
    bool m_installing = false;
    int m_cleanupDelayMsecs = kCleanupDelayMsecs;
    int m_installerDeadlineMsecs = kInstallerDeadlineMsecs;
    int m_installerStallMsecs = kInstallerStallMsecs;
    QStringList m_folders; // download folders not removed yet
};
