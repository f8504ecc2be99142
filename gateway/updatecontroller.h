#pragma once

// Finds out whether a newer client exists and, on request, downloads its
// installer and starts it. The gateway names the update server
// ("%1v1/updater_endpoint"); the update server holds "/VERSION",
// "/CHANGELOG", "/RELEASE_DATE" and the installers. A downloaded installer
// goes into a private folder made for it and is started only after the
// platform's signature check accepted it. GUI thread only; every step is
// asynchronous and every failure only logged.

#include <QObject>
#include <QString>

#include <functional>

class SecureAppSettingsRepository;

class UpdateController : public QObject
{
    Q_OBJECT

public:
    explicit UpdateController(SecureAppSettingsRepository *settings, QObject *parent = nullptr);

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
    void installDownloaded(const QByteArray &installer, const QByteArray &signature);

    SecureAppSettingsRepository *m_settings;
    QString m_updateServerUrl;
    QString m_changelog;
    QString m_version;
    QString m_releaseDate;
    QString m_downloadUrl;
    bool m_checking = false;
};
