/*
 * Looks for a newer release and, on request, downloads, checks and starts its installer. A check
 * asks the gateway for the update server, then fetches the version, changelog and release date in
 * turn, each step started from the callback of the one before and its result kept in a member.
 * runInstaller needs the download URL stored by a check that found an update; it fetches the
 * manifest, its signature and the installer in that order. Both chains run on the event loop
 * without blocking. One flag for each keeps a second run from overlapping, and endCheck and
 * endInstall clear those flags.
 */
#include "gateway/updatecontroller.h"

#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "gateway/applicationservices.h"
#include "gateway/clientinfo.h"
#include "gateway/gatewaycontroller.h"
#include "gateway/gatewayenvelope.h"
#include "gateway/releasemanifest.h"
#include "gateway/replylimits.h"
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

// The local names are fixed, so neither the offered version nor the server's text has a say in the
// path that is written and started.
const QString kInstallerName = QStringLiteral("TessaroVPN_installer.exe");
const QString kManifestName = QStringLiteral("TessaroVPN_installer.manifest");
constexpr qsizetype kMaxLoggedUrlLength = 200;

// A new owner-only folder for one download; empty when it cannot be made.
QString makeDownloadFolder()
{
    // The X's are replaced with random characters, so two downloads never share a folder. Once
    // auto-removal is off, whoever gets the path has to delete the folder.
    QTemporaryDir dir(QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                      QStringLiteral("/TessaroVPN-update-XXXXXX"));
    if (!dir.isValid())
        return {};
    dir.setAutoRemove(false); // the started installer runs from it
    return dir.path();
}

// False means the file may be missing or incomplete; the callers then drop the whole folder rather
// than clean up the single file.
bool writeOwnerOnly(const QString &path, const QByteArray &data)
{
    QFile file(path);
    // The permissions go in with the open call, so a newly created file has them from the start
    // instead of being narrowed afterwards.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        logger.error() << "Failed to open installer file for writing:" << path << "Error:" << file.errorString();
        return false;
    }
    // write returns -1 on an error and may return less than asked, so comparing with the full size
    // catches both.
    if (file.write(data) != data.size()) {
        logger.error() << "Failed to write installer data to file:" << path << "Error:" << file.errorString();
        file.close();
        return false;
    }
    file.close();
    return true;
}

} // namespace

// The settings pointer is kept but not deleted here, so it has to outlive this object. Null is
// accepted: checkForUpdates then returns without doing anything.
UpdateController::UpdateController(SecureAppSettingsRepository *settings, QObject *parent)
    : QObject(parent), m_settings(settings)
{
}

UpdateController::~UpdateController()
{
    // What is still listed belongs to an unfinished download or to a started installer whose
    // delayed cleanup has not run; the timer for it dies with this object.
    for (const QString &folder : std::as_const(m_folders))
        QDir(folder).removeRecursively();
}

void UpdateController::checkForUpdates()
{
    // A call during a running check is dropped silently. Since the flag is cleared in endCheck
    // alone, each path of the chain has to end there, or no later check could start.
    if (m_checking || !m_settings)
        return;
    m_checking = true;
    fetchGatewayUrl();
}

void UpdateController::fetchGatewayUrl()
{
    // The shared pointer is captured by both lambdas below, which keeps the gateway object alive
    // through the delay and until its reply has been handled.
    const QSharedPointer<GatewayController> gateway = GatewayController::fromSettings(m_settings, kLookupTimeoutMsecs);
    const QJsonObject request{
        {QStringLiteral("cli_version"), ClientInfo::appVersion()},
        {QStringLiteral("os_version"), ClientInfo::osVersion()},
        {QStringLiteral("installation_uuid"), m_settings->getInstallationUuid(true)},
    };

    // With this object as context for both the timer and the continuation, neither runs once the
    // controller is destroyed.
    QTimer::singleShot(1000, this, [this, gateway, request] {
        gateway->postAsync(QStringLiteral("%1v1/updater_endpoint"), request)
            .then(this, [this, gateway](const GatewayController::Result &reply) {
                if (reply.first != ErrorCode::NoError) {
                    logger.error() << "Gateway request failed, error code:" << int(reply.first);
                    endCheck(reply.first);
                    return;
                }
                QString url = QJsonDocument::fromJson(reply.second).object().value(QLatin1String("url")).toString();
                // The paths added later begin with a slash, so one at the end of the base would be
                // doubled: "host/" plus "/VERSION" would give "host//VERSION".
                if (url.endsWith(QLatin1Char('/')))
                    url.chop(1);
                m_updateServerUrl = url;
                // No update server named: nothing to fetch, and nothing the
                // user could act on.
                const QUrl server(url, QUrl::StrictMode);
                const QString scheme = server.scheme().toLower();
                if (!server.isValid() || server.host().isEmpty() ||
                    (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
                    logger.error() << "The gateway named no usable update server";
                    endCheck();
                    return;
                }
                fetchVersionInfo();
            });
    });
}

// Calls the callback once with either NoError and the body or an error code and empty data. If
// this object is destroyed first, the callback is not called at all.
void UpdateController::get(const QString &url, const QString &what, const GetLimits &limits,
                           const Callback &callback)
{
    QNetworkAccessManager *manager = ApplicationServices::networkManager();
    // Here the callback runs before get returns, so a caller must have its state set before
    // calling.
    if (!manager) {
        callback(ErrorCode::ApiConfigDownloadError, {});
        return;
    }
    QNetworkRequest request{QUrl(url)};
    // A redirect could send the request to any host; it is refused below.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = manager->get(request);

    ReplyLimits::limitStall(reply, limits.stallMsecs);
    ReplyLimits::limitDuration(reply, limits.deadlineMsecs);
    ReplyLimits::limitSize(reply, limits.maxSize);

    // This handler and the next one only log. The outcome is decided in the finished handler,
    // which also follows an error, so the callback is not called twice. SSL errors are not
    // ignored, so they still fail the request.
    connect(reply, &QNetworkReply::errorOccurred, this, [reply, what](QNetworkReply::NetworkError error) {
        logger.error() << QStringLiteral("Network error occurred while fetching %1: %2 %3")
                              .arg(what, reply->errorString())
                              .arg(int(error));
    });
    connect(reply, &QNetworkReply::sslErrors, this, [what](const QList<QSslError> &errors) {
        QStringList texts;
        for (const QSslError &error : errors)
            texts.append(error.errorString());
        logger.error()
            << QStringLiteral("SSL errors while fetching %1: %2").arg(what, texts.join(QStringLiteral("; ")));
    });
    // The reply is its own context here, so it is freed even if the controller has gone. Deletion
    // waits for the event loop, which leaves the reply valid in the handler connected next.
    connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    connect(reply, &QNetworkReply::finished, this, [reply, what, limits, callback] {
        const QNetworkReply::NetworkError error = reply->error();
        // The limits are tested before the general network error, because a reply stopped by one
        // of them may also carry an error, and the specific cause would be lost.
        if (ReplyLimits::exceededDuration(reply)) {
            logger.error() << "Fetching" << what << "did not end within" << limits.deadlineMsecs << "ms";
            callback(ErrorCode::ApiConfigTimeoutError, {});
            return;
        }
        if (ReplyLimits::stalled(reply)) {
            logger.error() << "Fetching" << what << "stopped: no data came for" << limits.stallMsecs << "ms";
            callback(ErrorCode::ApiConfigTimeoutError, {});
            return;
        }
        if (ReplyLimits::exceededSize(reply)) {
            logger.error() << "Fetching" << what << "stopped: larger than" << limits.maxSize << "bytes";
            callback(ErrorCode::ApiConfigDownloadError, {});
            return;
        }
        // With the manual policy a redirect can finish without a network error, so without this
        // test its body would be taken for the requested file.
        if (GatewayReplyData::isRedirect(reply)) {
            // The target is the peer's text: logged as a URL, and short.
            const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
            logger.error() << "Fetching" << what << "refused: the update server redirects it to"
                           << target.toString(QUrl::FullyEncoded).left(kMaxLoggedUrlLength)
                           << "and redirects are not followed";
            callback(ErrorCode::ApiConfigDownloadError, {});
            return;
        }
        if (error != QNetworkReply::NoError) {
            logger.error() << "Network error code:" << int(error)
                           << "HTTP status:" << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // Qt can report a transfer timeout as a cancelled operation, so both codes count as a
            // timeout. An oversized reply has been sorted out above and does not end up here.
            const bool timedOut =
                error == QNetworkReply::TimeoutError || error == QNetworkReply::OperationCanceledError;
            callback(timedOut ? ErrorCode::ApiConfigTimeoutError : ErrorCode::ApiConfigDownloadError, {});
            return;
        }
        // Reading one byte past the limit tells a full body from one that is too long: with a
        // limit of 64, a 65-byte result is refused and a 64-byte one passes.
        const QByteArray body = reply->read(limits.maxSize + 1);
        if (body.size() > limits.maxSize) {
            logger.error() << "Fetching" << what << "stopped: larger than" << limits.maxSize << "bytes";
            callback(ErrorCode::ApiConfigDownloadError, {});
            return;
        }
        callback(ErrorCode::NoError, body);
    });
}

// For the small files beside the release. It needs m_updateServerUrl to be set, and the path also
// serves as the name in the log.
void UpdateController::doGetRequest(const QString &path, qint64 maxSize, const Callback &callback)
{
    get(m_updateServerUrl + path, path, GetLimits{kFileTimeoutMsecs, kFileDeadlineMsecs, maxSize}, callback);
}

void UpdateController::endCheck(ErrorCode failure)
{
    // Cleared before the signal, so a directly connected slot can start another check.
    m_checking = false;
    if (failure != ErrorCode::NoError)
        emit checkFailed(failure);
    else
        emit checkSucceeded();
}

// Success emits no signal here; only a failure is announced. The flag is cleared first, so a slot
// may call runInstaller again.
void UpdateController::endInstall(ErrorCode failure)
{
    m_installing = false;
    if (failure != ErrorCode::NoError)
        emit installFailed(failure);
}

void UpdateController::fetchVersionInfo()
{
    doGetRequest(QStringLiteral("/VERSION"), kMaxVersionSize, [this](ErrorCode code, const QByteArray &body) {
        if (code != ErrorCode::NoError) {
            endCheck(code);
            return;
        }
        // Trimming matters beyond the parsing: this text becomes part of the installer's file
        // name, where a trailing newline would break the URL.
        m_version = QString::fromUtf8(body).trimmed();
        const QVersionNumber offered = ReleaseManifest::parseVersion(m_version);
        if (offered.isNull()) {
            // Not an update: a pre-release or a damaged file.
            logger.error() << "The update server's version is not plain dotted numbers; no update";
            endCheck();
            return;
        }
        // Versions compare number by number, not as text: 4.10.0 is newer than 4.9.2. An equal or
        // older version ends the check without an offer.
        if (offered > QVersionNumber::fromString(ClientInfo::appVersion()))
            fetchChangelog();
        else
            endCheck();
    });
}

void UpdateController::fetchChangelog()
{
    doGetRequest(QStringLiteral("/CHANGELOG"), kMaxChangelogSize, [this](ErrorCode code, const QByteArray &body) {
        // A missing changelog does not stop the update. The member is emptied on failure, so text
        // from an earlier check is not shown with this version; the release date is treated the
        // same way.
        m_changelog = code == ErrorCode::NoError ? QString::fromUtf8(body) : QString();
        fetchReleaseDate();
    });
}

void UpdateController::fetchReleaseDate()
{
    doGetRequest(QStringLiteral("/RELEASE_DATE"), kMaxReleaseDateSize, [this](ErrorCode code, const QByteArray &body) {
        m_releaseDate = code == ErrorCode::NoError ? QString::fromUtf8(body).trimmed() : QString();
        // Set before updateFound, as a slot may call runInstaller straight away. Version 4.9.0
        // gives the file name TessaroVPN_4.9.0_windows_x64.exe.
        m_downloadUrl =
            m_updateServerUrl + QLatin1Char('/') + QStringLiteral("TessaroVPN_%1_windows_x64.exe").arg(m_version);
        emit updateFound();
        endCheck();
    });
}

void UpdateController::runInstaller()
{
    if (m_downloadUrl.isEmpty()) {
        logger.error() << "Download URL is empty";
        return;
    }
    if (m_installing) {
        logger.warning() << "The installer is being downloaded already";
        return;
    }
    m_installing = true;
    // A copy is carried through the nested callbacks, so a check that ends meanwhile and changes
    // m_downloadUrl cannot pair this manifest with another release's installer.
    const QString installerUrl = m_downloadUrl;
    const QString manifestUrl = ReleaseManifest::urlFor(installerUrl);
    const GetLimits manifestLimits{kDownloadTimeoutMsecs, kFileDeadlineMsecs, ReleaseManifest::kMaxSize};
    get(manifestUrl, QStringLiteral("the release manifest"), manifestLimits,
        [this, installerUrl, manifestUrl](ErrorCode code, const QByteArray &manifest) {
            if (code != ErrorCode::NoError) {
                endInstall(code);
                return;
            }
            const GetLimits signatureLimits{kDownloadTimeoutMsecs, kFileDeadlineMsecs, kMaxSignatureSize};
            get(InstallerSignature::signatureUrl(manifestUrl), QStringLiteral("the release manifest's signature"),
                signatureLimits, [this, installerUrl, manifest](ErrorCode code, const QByteArray &signature) {
                    // Without a signature the check refuses the release.
                    ReleaseManifest accepted;
                    // A failed signature download is passed on as empty data, not reported with
                    // its own code. A non-empty result means the folder exists and every later
                    // failure has to remove it.
                    const QString folder =
                        acceptManifest(manifest, code == ErrorCode::NoError ? signature : QByteArray(), &accepted);
                    if (folder.isEmpty()) {
                        endInstall(ErrorCode::ApiConfigDownloadError);
                        return;
                    }
                    const GetLimits installerLimits{m_installerStallMsecs, m_installerDeadlineMsecs, kMaxInstallerSize};
                    get(installerUrl, QStringLiteral("the installer"), installerLimits,
                        [this, folder, accepted](ErrorCode code, const QByteArray &installer) {
                            if (code != ErrorCode::NoError) {
                                logger.error() << "Installer download failed, error code:" << int(code);
                                removeFolder(folder);
                                endInstall(code);
                                return;
                            }
                            installDownloaded(folder, accepted, installer);
                        });
                });
        });
}

// Returns the download folder when the manifest is accepted, or an empty string after removing
// what it made. The output parameter is written only on acceptance.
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
    // Listed before anything is written, so the destructor can find the folder whenever the
    // download is cut short.
    m_folders.append(folder);
    const QString path = folder + QLatin1Char('/') + kManifestName;
    if (!writeOwnerOnly(path, manifest) ||
        (!signature.isEmpty() && !writeOwnerOnly(InstallerSignature::signaturePath(path), signature))) {
        removeFolder(folder);
        return {};
    }
    QString error;
    // The check works on the file on disk, so manifest and signature are written first. It comes
    // before parsing, so the fields of a manifest that fails it are never read.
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
    // The signature covers the manifest, and the manifest's hash ties these bytes to it. The
    // comparison is made in memory, so a mismatching installer is never written to disk.
    if (!manifest.matches(installer)) {
        logger.error() << "Installer refused, it is not started: its SHA-256 is not the signed one";
        removeFolder(folder);
        endInstall(ErrorCode::ApiConfigDownloadError);
        return;
    }
    const QString path = folder + QLatin1Char('/') + kInstallerName;
    if (!writeOwnerOnly(path, installer) || !InstallerSignature::prepareToRun(path)) {
        removeFolder(folder);
        endInstall(ErrorCode::ApiConfigDownloadError);
        return;
    }
    qint64 pid = 0;
    // The installer is started detached, so it keeps running when this application exits.
    if (!QProcess::startDetached(path, {}, QString(), &pid)) {
        logger.info() << "Failed to start installation process";
        removeFolder(folder);
        endInstall(ErrorCode::ApiConfigDownloadError);
        return;
    }
    logger.info() << "Installation process started with PID:" << pid;
    endInstall(ErrorCode::NoError);
    // The installer runs from this folder, so removal is put off. A new runInstaller call in the
    // meantime is no conflict, since it makes a folder of its own.
    QTimer::singleShot(m_cleanupDelayMsecs, this, [this, folder] { removeFolder(folder); });
}

void UpdateController::removeFolder(const QString &folder)
{
    // Taken off the list even when deletion then fails, so the destructor does not try this folder
    // again.
    m_folders.removeAll(folder);
    if (!QDir(folder).removeRecursively())
        logger.warning() << "Failed to remove the update download folder:" << folder;
}
