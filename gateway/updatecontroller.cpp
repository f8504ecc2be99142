#include "gateway/updatecontroller.h"

#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "gateway/applicationservices.h"
#include "gateway/clientinfo.h"
#include "gateway/gatewaycontroller.h"
#include "gateway/releasemanifest.h"
#include "platform/update/installersignature.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSharedPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QVersionNumber>

using tessaro::ErrorCode;

namespace {

Logger logger(QStringLiteral("UpdateController"));

const QString kInstallerName = QStringLiteral("TessaroVPN_installer.exe");
const QString kManifestName = QStringLiteral("TessaroVPN_installer.manifest");

// A new owner-only folder for one download; empty when it cannot be made.
QString makeDownloadFolder()
{
    QTemporaryDir dir(QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                      QStringLiteral("/TessaroVPN-update-XXXXXX"));
    if (!dir.isValid())
        return {};
    dir.setAutoRemove(false); // the started installer runs from it
    return dir.path();
}

bool writeOwnerOnly(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        logger.error() << "Failed to open installer file for writing:" << path << "Error:" << file.errorString();
        return false;
    }
    if (file.write(data) != data.size()) {
        logger.error() << "Failed to write installer data to file:" << path << "Error:" << file.errorString();
        file.close();
        return false;
    }
    file.close();
    return true;
}

} // namespace

UpdateController::UpdateController(SecureAppSettingsRepository *settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
}

UpdateController::~UpdateController()
{
    for (const QString &folder : std::as_const(m_folders))
        QDir(folder).removeRecursively();
}

void UpdateController::checkForUpdates()
{
    if (m_checking || !m_settings)
        return;
    m_checking = true;
    fetchGatewayUrl();
}

void UpdateController::fetchGatewayUrl()
{
    const QSharedPointer<GatewayController> gateway = GatewayController::fromSettings(m_settings, kLookupTimeoutMsecs);
    const QJsonObject request{
        {QStringLiteral("cli_version"), ClientInfo::appVersion()},
        {QStringLiteral("os_version"), ClientInfo::osVersion()},
        {QStringLiteral("installation_uuid"), m_settings->getInstallationUuid(true)},
    };

    QTimer::singleShot(1000, this, [this, gateway, request] {
        gateway->postAsync(QStringLiteral("%1v1/updater_endpoint"), request)
            .then(this, [this, gateway](const GatewayController::Result &reply) {
                if (reply.first != ErrorCode::NoError) {
                    logger.error() << "Gateway request failed, error code:" << int(reply.first);
                    m_checking = false;
                    return;
                }
                QString url = QJsonDocument::fromJson(reply.second).object().value(QLatin1String("url")).toString();
                if (url.endsWith(QLatin1Char('/')))
                    url.chop(1);
                m_updateServerUrl = url;
                fetchVersionInfo();
            });
    });
}

void UpdateController::doGetRequest(const QString &path, const Callback &callback)
{
    QNetworkAccessManager *manager = ApplicationServices::networkManager();
    if (!manager) {
        callback(false, {});
        return;
    }
    QNetworkRequest request{QUrl(m_updateServerUrl + path)};
    request.setTransferTimeout(kFileTimeoutMsecs);
    QNetworkReply *reply = manager->get(request);

    connect(reply, &QNetworkReply::errorOccurred, this, [reply, path](QNetworkReply::NetworkError error) {
        logger.error() << QStringLiteral("Network error occurred while fetching %1: %2 %3")
                              .arg(path, reply->errorString())
                              .arg(int(error));
    });
    connect(reply, &QNetworkReply::sslErrors, this, [path](const QList<QSslError> &errors) {
        QStringList texts;
        for (const QSslError &error : errors)
            texts.append(error.errorString());
        logger.error()
            << QStringLiteral("SSL errors while fetching %1: %2").arg(path, texts.join(QStringLiteral("; ")));
    });
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, this, [reply, callback] {
        QByteArray body;
        const bool ok = reply->error() == QNetworkReply::NoError;
        if (!ok) {
            logger.error() << "Network error code:" << int(reply->error())
                           << "HTTP status:" << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        } else {
            body = reply->readAll();
        }
        callback(ok, body);
    });
}

void UpdateController::fetchVersionInfo()
{
    doGetRequest(QStringLiteral("/VERSION"), [this](bool success, const QByteArray &body) {
        if (!success) {
            m_checking = false;
            return;
        }
        m_version = QString::fromUtf8(body).trimmed();
        if (QVersionNumber::fromString(m_version) > QVersionNumber::fromString(ClientInfo::appVersion()))
            fetchChangelog();
        else
            m_checking = false;
    });
}

void UpdateController::fetchChangelog()
{
    doGetRequest(QStringLiteral("/CHANGELOG"), [this](bool success, const QByteArray &body) {
        m_changelog = success ? QString::fromUtf8(body) : QString();
        fetchReleaseDate();
    });
}

void UpdateController::fetchReleaseDate()
{
    doGetRequest(QStringLiteral("/RELEASE_DATE"), [this](bool success, const QByteArray &body) {
        m_releaseDate = success ? QString::fromUtf8(body).trimmed() : QString();
        m_downloadUrl =
            m_updateServerUrl + QLatin1Char('/') + QStringLiteral("TessaroVPN_%1_windows_x64.exe").arg(m_version);
        emit updateFound();
        m_checking = false;
    });
}

void UpdateController::download(const QString &url, const Callback &callback)
{
    QNetworkAccessManager *manager = ApplicationServices::networkManager();
    if (!manager) {
        callback(false, {});
        return;
    }
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(kDownloadTimeoutMsecs);
    QNetworkReply *reply = manager->get(request);
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, this, [reply, callback] {
        if (reply->error() != QNetworkReply::NoError) {
            logger.error() << "Installer download failed, network error:" << int(reply->error())
                           << reply->errorString();
            logger.error() << "HTTP status:" << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            callback(false, {});
            return;
        }
        callback(true, reply->readAll());
    });
}

void UpdateController::runInstaller()
{
    if (m_downloadUrl.isEmpty()) {
        logger.error() << "Download URL is empty";
        return;
    }
    const QString installerUrl = m_downloadUrl;
    const QString manifestUrl = ReleaseManifest::urlFor(installerUrl);
    download(manifestUrl, [this, installerUrl, manifestUrl](bool success, const QByteArray &manifest) {
        if (!success)
            return;
        download(InstallerSignature::signatureUrl(manifestUrl),
                 [this, installerUrl, manifest](bool success, const QByteArray &signature) {
                     // Without a signature the check refuses the release.
                     ReleaseManifest accepted;
                     const QString folder = acceptManifest(manifest, success ? signature : QByteArray(), &accepted);
                     if (folder.isEmpty())
                         return;
                     download(installerUrl, [this, folder, accepted](bool success, const QByteArray &installer) {
                         if (!success) {
                             removeFolder(folder);
                             return;
                         }
                         installDownloaded(folder, accepted, installer);
                     });
                 });
    });
}

QString UpdateController::acceptManifest(const QByteArray &manifest, const QByteArray &signature,
                                         ReleaseManifest *accepted)
{
    const QString folder = makeDownloadFolder();
    if (folder.isEmpty()) {
        logger.error() << "Failed to open installer file for writing:"
                       << QStandardPaths::writableLocation(QStandardPaths::TempLocation)
                       << "Error: cannot make a private download folder";
        return {};
    }
    m_folders.append(folder);
    const QString path = folder + QLatin1Char('/') + kManifestName;
    if (!writeOwnerOnly(path, manifest) ||
        (!signature.isEmpty() && !writeOwnerOnly(InstallerSignature::signaturePath(path), signature))) {
        removeFolder(folder);
        return {};
    }
    QString error;
    if (!InstallerSignature::verify(path, &error)) {
        logger.error() << "Installer signature check failed, the installer is not started:" << error;
        removeFolder(folder);
        return {};
    }
    const std::optional<ReleaseManifest> parsed = ReleaseManifest::parse(manifest);
    if (!parsed) {
        logger.error() << "Installer refused, it is not started: its release manifest cannot be read";
        removeFolder(folder);
        return {};
    }
    // An older release is not even downloaded.
    const QString refusal = parsed->versionRefusal(ClientInfo::appVersion());
    if (!refusal.isEmpty()) {
        logger.error() << "Installer refused, it is not started:" << refusal;
        removeFolder(folder);
        return {};
    }
    *accepted = *parsed;
    return folder;
}

void UpdateController::installDownloaded(const QString &folder, const ReleaseManifest &manifest,
                                         const QByteArray &installer)
{
    if (!manifest.matches(installer)) {
        logger.error() << "Installer refused, it is not started: its SHA-256 is not the signed one";
        removeFolder(folder);
        return;
    }
    const QString path = folder + QLatin1Char('/') + kInstallerName;
    if (!writeOwnerOnly(path, installer) || !InstallerSignature::prepareToRun(path)) {
        removeFolder(folder);
        return;
    }
    qint64 pid = 0;
    if (!QProcess::startDetached(path, {}, QString(), &pid)) {
        logger.info() << "Failed to start installation process";
        removeFolder(folder);
        return;
    }
    logger.info() << "Installation process started with PID:" << pid;
    QTimer::singleShot(m_cleanupDelayMsecs, this, [this, folder] { removeFolder(folder); });
}

void UpdateController::removeFolder(const QString &folder)
{
    m_folders.removeAll(folder);
    if (!QDir(folder).removeRecursively())
        logger.warning() << "Failed to remove the update download folder:" << folder;
}
