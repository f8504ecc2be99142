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
// step is asynchronous and every failure only logged.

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
    static constexpr int kFileTimeoutMsecs = 7000;
    static constexpr int kDownloadTimeoutMsecs = 30000;

signals:
    void updateFound();

public slots:
    void checkForUpdates();
    void runInstaller();

private:
    using Callback = std::function<void(bool success, const QByteArray &body)>;

    void fetchGatewayUrl();
    void fetchVersionInfo();
    void fetchChangelog();
    void fetchReleaseDate();
    void doGetRequest(const QString &path, const Callback &callback);
    // GETs url (30000 ms) and calls back with the body, or false after
    // logging the failure.
    void download(const QString &url, const Callback &callback);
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
    int m_cleanupDelayMsecs = kCleanupDelayMsecs;
    QStringList m_folders; // download folders not removed yet
};
