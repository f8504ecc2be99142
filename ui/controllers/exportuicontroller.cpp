/*
 * Starts exports, keeps the last result for the share pages and drops results that come too late.
 * The native and connection-key exports go through startGeneration, which clears the stored
 * result, watches the future and hands its outcome to takeResult; the full-access export calls
 * takeResult directly. m_generation ties a running export to the call that started it, so clearing
 * or replacing the stored result also disowns that export. Client-management calls are passed on
 * to ExportController and counted separately, so they do not affect busy.
 */
#include "ui/controllers/exportuicontroller.h"

#include "core/catalogue/containerprops.h"
#include "core/logging/logger.h"
#include "transfer/qr/qrcodehelper.h"
#include "ui/controllers/systemcontroller.h"

#include <QFutureWatcher>

namespace {
Logger logger(QStringLiteral("ExportUiController"));
} // namespace

using tessaro::DockerContainer;
using tessaro::ErrorCode;
using tessaro::ExportResult;

ExportUiController::ExportUiController(ExportController *exportController, QObject *parent)
    : QObject(parent), m_exportController(exportController)
{
    // The outcome of revokeConfig comes back here, since that call returns nothing. A failure
    // shares exportErrorOccurred with the exports.
    connect(m_exportController, &ExportController::revokeFinished, this, [this](ErrorCode errorCode) {
        if (errorCode != ErrorCode::NoError)
            emit exportErrorOccurred(errorCode);
        else
            emit revokeConfigFinished();
    });
}

void ExportUiController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

// Raising the generation disowns a running export but does not cancel it. Its watcher will return
// early without touching busy, so busy has to be lowered here.
void ExportUiController::clearPreviousConfig()
{
    ++m_generation;
    setBusy(false);
    m_config.clear();
    m_nativeConfigString.clear();
    m_qrCodes.clear();
    emit exportConfigChanged();
}

// On an error the stored fields are left alone. The callers clear them beforehand, so a failed
// export leaves them empty rather than showing an older key.
void ExportUiController::takeResult(const ExportResult &result)
{
    if (result.errorCode != ErrorCode::NoError) {
        emit exportErrorOccurred(result.errorCode);
        return;
    }
    m_config = result.config;
    m_nativeConfigString = result.nativeConfigString;
    m_qrCodes = result.qrCodes;
    emit exportConfigChanged();
}

void ExportUiController::startGeneration(const QFuture<ExportResult> &future)
{
    clearPreviousConfig();
    // Read after clearPreviousConfig, which has just raised it. If m_generation was 4, this export
    // captures 5; a second export raises it to 6, and the first one's result is dropped because 5
    // is not 6.
    const quint64 generation = m_generation;
    setBusy(true);
    auto *watcher = new QFutureWatcher<ExportResult>(this);
    // Connected before setFuture, so that a future which has already finished is not missed.
    connect(watcher, &QFutureWatcher<ExportResult>::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        // This comes before setBusy(false), because busy may by now belong to the later export.
        if (generation != m_generation)
            return; // superseded by a later call
        setBusy(false);
        const QFuture<ExportResult> done = watcher->future();
        // Cancelled: the application is closing or the export was called off.
        if (done.isCanceled() || done.resultCount() == 0)
            return;
        takeResult(done.result());
    });
    watcher->setFuture(future);
}

void ExportUiController::generateFullAccessConfig(const QString &serverId)
{
    // Reads the stored server only; nothing waits for the server.
    clearPreviousConfig();
    // The result is returned directly, so there is no watcher and busy is not raised. On success
    // exportConfigChanged is emitted twice, first for the cleared fields and then for the new
    // ones.
    takeResult(m_exportController->generateFullAccessConfig(serverId));
}

void ExportUiController::generateConnectionConfig(const QString &serverId, int containerIndex,
                                                  const QString &clientName)
{
    startGeneration(m_exportController->generateConnectionConfigAsync(
        serverId, static_cast<DockerContainer>(containerIndex), clientName));
}

void ExportUiController::generateOpenVpnConfig(const QString &serverId, const QString &clientName)
{
    startGeneration(m_exportController->generateOpenVpnConfigAsync(serverId, clientName));
}

void ExportUiController::generateWireGuardConfig(const QString &serverId, const QString &clientName)
{
    startGeneration(m_exportController->generateWireGuardConfigAsync(serverId, clientName));
}

void ExportUiController::generateTwgConfig(const QString &serverId, int containerIndex, const QString &clientName)
{
    startGeneration(m_exportController->generateTwgConfigAsync(
        serverId, static_cast<DockerContainer>(containerIndex), clientName));
}

void ExportUiController::generateXrayConfig(const QString &serverId, const QString &clientName)
{
    startGeneration(m_exportController->generateXrayConfigAsync(serverId, clientName));
}

QList<int> ExportUiController::shareFormats(int containerIndex)
{
    // The index comes from QML as a plain int and is cast to the enum below, so it must first lie
    // within the list of containers.
    if (containerIndex < 0 || containerIndex >= tessaro::ContainerProps::allContainers().size())
        return {};
    const auto container = static_cast<DockerContainer>(containerIndex);
    if (container == tessaro::ContainerEnumNS::None || !tessaro::ContainerProps::isShareable(container))
        return {};
    // The key is offered for each shareable container, and the protocol adds at most one native
    // format. An OpenVPN container gives {ConnectionKey, OpenVpnFormat}, that is {0, 1}; a
    // protocol without a case here gives {0}.
    QList<int> formats{ConnectionKey};
    switch (tessaro::ContainerProps::defaultProtocol(container)) {
    case tessaro::Proto::OpenVpn:
        formats.append(OpenVpnFormat);
        break;
    case tessaro::Proto::WireGuard:
        formats.append(WireGuardFormat);
        break;
    case tessaro::Proto::Twg:
        formats.append(TwgFormat);
        break;
    case tessaro::Proto::Xray:
        formats.append(XrayFormat);
        break;
    default:
        break;
    }
    return formats;
}

bool ExportUiController::share(int format, const QString &serverId, int containerIndex, const QString &clientName)
{
    // Uses the same list that the page is offered, so the two cannot disagree. For an OpenVPN
    // container, format 3 (TwgFormat) is not in {0, 1} and is refused. The check also makes the
    // cast below valid, since the list holds ShareFormat values.
    if (!shareFormats(containerIndex).contains(format)) {
        logger.warning() << "ExportUiController::share: container" << QString::number(containerIndex)
                         << "has no share format" << QString::number(format);
        return false;
    }
    switch (static_cast<ShareFormat>(format)) {
    case OpenVpnFormat:
        generateOpenVpnConfig(serverId, clientName);
        break;
    case WireGuardFormat:
        generateWireGuardConfig(serverId, clientName);
        break;
    case TwgFormat:
        generateTwgConfig(serverId, containerIndex, clientName);
        break;
    case XrayFormat:
        generateXrayConfig(serverId, clientName);
        break;
    case ConnectionKey:
        generateConnectionConfig(serverId, containerIndex, clientName);
        break;
    }
    // True means the export was started, not that it succeeded; the outcome comes later through
    // the signals.
    return true;
}

void ExportUiController::generateQrFromString(const QString &text)
{
    // Does the resetting of clearPreviousConfig by hand, so that the pages get one
    // exportConfigChanged with the new text and codes instead of an empty state first.
    ++m_generation;
    setBusy(false);
    m_config = text;
    m_nativeConfigString.clear();
    // The text is encoded as UTF-8 and may yield several codes, which is why they are kept as a
    // list for the pages to cycle through.
    m_qrCodes = QrCodeHelper::generateQrCodeSeries(text.toUtf8());
    emit exportConfigChanged();
}

QString ExportUiController::getConfig() const
{
    return m_config;
}

QString ExportUiController::getNativeConfigString() const
{
    return m_nativeConfigString;
}

QStringList ExportUiController::getQrCodes() const
{
    return m_qrCodes;
}

bool ExportUiController::exportConfig(const QString &fileName)
{
    // Writes m_config, not the native form. An empty name counts as a cancelled file dialog and
    // gives false.
    if (fileName.isEmpty() || !SystemController::saveFile(fileName, m_config)) {
        logger.info() << "ExportUiController::exportConfig: save or share was cancelled or failed";
        return false;
    }
    return true;
}

void ExportUiController::setConfigFromString(const QString &config, const QString &fileName)
{
    // Drops a running export as well, so its late result cannot replace this text. The native form
    // and the QR codes stay empty.
    clearPreviousConfig();
    m_config = config;
    emit exportConfigChanged();
    if (!fileName.isEmpty())
        SystemController::saveFile(fileName, m_config);
}

// A count rather than a flag, because operations may overlap: with two running, the first to end
// takes it from 2 to 1 and usersBusy stays true until the second brings it to 0. The error code is
// not read here, just the fact that the future ended.
void ExportUiController::trackUsersOperation(const QFuture<tessaro::ErrorCode> &future)
{
    auto *watcher = new QFutureWatcher<tessaro::ErrorCode>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (--m_usersOperations == 0)
            emit usersBusyChanged();
    });
    if (++m_usersOperations == 1)
        emit usersBusyChanged();
    watcher->setFuture(future);
}

void ExportUiController::updateClientManagementModel(const QString &serverId, int containerIndex)
{
    m_exportController->updateClientManagementModel(serverId, containerIndex);
}

void ExportUiController::revokeConfig(int row, const QString &serverId, int containerIndex)
{
    // The row is passed on as it is, so it must still refer to the client list as ExportController
    // knows it. The result arrives through revokeFinished, connected in the constructor.
    m_exportController->revokeConfig(row, serverId, containerIndex);
}

void ExportUiController::renameClient(int row, const QString &clientName, const QString &serverId,
                                      int containerIndex)
{
    m_exportController->renameClient(row, clientName, serverId, containerIndex);
}
