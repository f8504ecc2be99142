/*
 * Starts work on servers for the pages and reports how it ended through signals. A call that goes
 * to a server computes a busy key where it needs one, hands the work to the install controller as
 * a future, and whenFinished runs its handler back on this object's thread, with an empty optional
 * when the work was cancelled. m_busyServers keeps a second long operation off a server that has
 * one running, so each successful beginLongOperation needs an endLongOperation with the same key.
 * A key check can stop midway for a passphrase, which passes to the worker through a shared,
 * mutex-guarded request. Edited settings travel from the page models into a ContainerConfig, and
 * the stored result is read back into the models if the page still shows that container.
 */
#include "ui/controllers/installuicontroller.h"

#include "core/catalogue/protocolprops.h"
#include "core/controllers/serverscontroller.h"
#include "core/logging/logger.h"
#include "core/utils/networkutilities.h"
#include "server/install/installcontroller.h"
#include "server/ops/serverqueue.h"
#include "server/ops/servertaskgroup.h"
#include "ui/models/ikev2configmodel.h"
#include "ui/models/mtprotoproxyconfigmodels.h"
#include "ui/models/openvpnconfigmodel.h"
#include "ui/models/protocolsmodel.h"
#include "ui/models/serviceaccountconfigmodels.h"
#include "ui/models/torconfigmodel.h"
#include "ui/models/twgconfigmodel.h"
#include "ui/models/wireguardconfigmodel.h"
#include "ui/models/xrayconfigmodel.h"
#include "vpn/controllers/connectioncontroller.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFutureWatcher>
#include <QPointer>

#include <condition_variable>
#include <mutex>

using namespace tessaro;
namespace C = tessaro::ContainerEnumNS;
namespace P = tessaro::ProtocolEnumNS;

namespace {

const Logger logger(QStringLiteral("InstallUiController"));

// The server's own text (never translated) when the login user is one the
// server asks not to install as.
const QLatin1String kWrongUserText{"Please login as the user"};

// The longest single sleep while waiting for a passphrase. The cancel token and the deadline are
// only looked at between sleeps, so a cancel that does not notify the condition is still noticed
// within about 100 ms.
constexpr int kPassphrasePollMs = 100;

QString containerName(DockerContainer container)
{
    return ContainerProps::containerHumanNames().value(container);
}

// Gates the calls that only these two kinds answer (enable, status, diagnostics, secret), and
// decides whether a settings update raises serverIsBusy.
bool isMtProtoProxy(int containerIndex)
{
    return containerIndex == C::MtProxy || containerIndex == C::Telemt;
}

// Decides whether removeContainer raises serverIsBusy around its work.
bool isXrayKind(int containerIndex)
{
    return containerIndex == C::Xray || containerIndex == C::SSXray;
}

// The containers the server's record holds now and did not hold before.
QList<DockerContainer> containersAdded(const std::optional<tessaro::SelfHostedAdminServerConfig> &after,
                                       const QList<DockerContainer> &before)
{
    // The difference goes one way: with A before and A, B after, the list holds B alone, and a
    // container that disappeared is not reported. A record that no longer exists gives an empty
    // list.
    QList<DockerContainer> added;
    if (after) {
        for (const DockerContainer each : after->containers.keys()) {
            if (!before.contains(each))
                added.append(each);
        }
    }
    return added;
}

// Port 22 is the standard SSH port, so a host entered without a port right after a reset is
// reached there.
ServerCredentials emptyCredentials()
{
    ServerCredentials credentials;
    credentials.port = 22;
    return credentials;
}

} // namespace

// The passphrase asked from the user while a key check waits for it on a
// worker thread. The text is held only until the check took it.
struct InstallUiController::PassphraseRequest
{
    // Guards the fields below, which the worker reads while the controller's methods write them.
    // Both sides hold the request by shared pointer, so it outlives whichever of them ends first.
    std::mutex mutex;
    std::condition_variable answered;
    // An optional and not a plain string, so that an empty passphrase still counts as an answer
    // and ends the wait.
    std::optional<QString> passphrase;
    // Ends the wait without an answer. It stays set, so a later question within the same check
    // returns an empty passphrase at once.
    bool abandoned = false;
    // The user closed the question without an answer: the check ends as a
    // cancel, with no error about the key.
    bool cancelled = false;
};

InstallUiController::InstallUiController(
    InstallController *installController, ServersController *serversController, SettingsController *settingsController,
    ProtocolsModel *protocolsModel, UsersController *usersController, TwgConfigModel *twgConfigModel,
    WireGuardConfigModel *wireGuardConfigModel, OpenVpnConfigModel *openVpnConfigModel,
    XrayConfigModel *xrayConfigModel, TorConfigModel *torConfigModel, Ikev2ConfigModel *ikev2ConfigModel,
    SftpConfigModel *sftpConfigModel, Socks5ProxyConfigModel *socks5ConfigModel,
    MtProxyConfigModel *mtProxyConfigModel, TelemtConfigModel *telemtConfigModel,
    ConnectionController *connectionController, QObject *parent)
    : QObject(parent), m_installController(installController), m_serversController(serversController),
      m_settingsController(settingsController), m_protocolsModel(protocolsModel), m_usersController(usersController),
      m_twgConfigModel(twgConfigModel), m_wireGuardConfigModel(wireGuardConfigModel),
      m_openVpnConfigModel(openVpnConfigModel), m_xrayConfigModel(xrayConfigModel), m_torConfigModel(torConfigModel),
      m_ikev2ConfigModel(ikev2ConfigModel), m_sftpConfigModel(sftpConfigModel), m_socks5ConfigModel(socks5ConfigModel),
      m_mtProxyConfigModel(mtProxyConfigModel), m_telemtConfigModel(telemtConfigModel),
      m_connectionController(connectionController), m_processedCredentials(emptyCredentials())
{
    // Signals chained to signals: what validateConfig starts in the install controller reaches the
    // pages through these two, either as a verdict or as an error.
    connect(m_installController, &InstallController::configValidated, this, &InstallUiController::configValidated);
    connect(m_installController, &InstallController::validationErrorOccurred, this,
            &InstallUiController::installationErrorOccurred);
    // A drive mount that started but did not end mounted shows its error.
    connect(m_installController, &InstallController::sftpDriveMountFinished, this, [this](ErrorCode error) {
        if (error != ErrorCode::NoError)
            emit installationErrorOccurred(error);
    });
    // A mounted drive that went away says so; "Mount folder" mounts it again.
    connect(m_installController, &InstallController::sftpDriveDisconnected, this, [this](const QString &mountPoint) {
        emit sftpDriveDisconnected(tr("The SFTP drive on %1 was disconnected").arg(mountPoint));
    });
    // The cancel button ends the running operations (SSH commands included).
    connect(this, &InstallUiController::cancelInstallation, m_installController,
            &InstallController::cancelInstallation, Qt::UniqueConnection);
    // A worker asleep in the passphrase wait is woken too, so the check can end without waiting
    // for the deadline. Only abandoned is set here, not cancelled, so the check's own error is
    // still reported, unlike after cancelPassphraseRequest.
    connect(this, &InstallUiController::cancelInstallation, this, [this]() {
        if (m_passphraseRequest) {
            std::lock_guard locker(m_passphraseRequest->mutex);
            m_passphraseRequest->abandoned = true;
            m_passphraseRequest->answered.notify_all();
        }
    });
}

InstallUiController::~InstallUiController()
{
    // A worker may still be waiting for an answer that can no longer come. Waking it lets it
    // finish now and not at its deadline; it keeps the request alive through its own shared
    // pointer.
    if (m_passphraseRequest) {
        std::lock_guard locker(m_passphraseRequest->mutex);
        m_passphraseRequest->abandoned = true;
        m_passphraseRequest->answered.notify_all();
    }
}

// Runs the handler once the future has finished, on this object's thread, so handlers may touch
// members and emit signals without locks. The watcher is a child of the controller: if the
// controller is destroyed first, the watcher goes with it and the handler never runs.
template <typename T, typename Handler>
void InstallUiController::whenFinished(const QFuture<T> &future, Handler handler)
{
    auto *watcher = new QFutureWatcher<T>(this);
    // Connected before setFuture below, so that a future which has already finished is not missed.
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, handler]() mutable {
        watcher->deleteLater();
        // result() may only be asked of a future that has one, so cancellation and an empty future
        // are sorted out first. A cancelled future gives the handler an empty optional even if a
        // result had been stored, and the handlers that report errors turn that into
        // ServerCancelInstallation.
        const QFuture<T> done = watcher->future();
        if (done.isCanceled() || done.resultCount() == 0)
            handler(std::optional<T>());
        else
            handler(std::optional<T>(done.result()));
    });
    watcher->setFuture(future);
}

// ------------------------------------------------------------ busy servers

bool InstallUiController::isBusy() const
{
    // True while at least one server has a long operation. The change signal follows this value,
    // not each single operation.
    return !m_busyServers.isEmpty();
}

// Asks by server key and not by id, so two stored records whose credentials give the same key are
// busy together.
bool InstallUiController::isServerBusy(const QString &serverId) const
{
    return m_busyServers.contains(storedServerKey(serverId));
}

// The name under which a stored server is entered in m_busyServers. Compute it once before an
// operation and keep it: the operation may change the record, and a key computed again afterwards
// might not match the one to be removed.
QString InstallUiController::storedServerKey(const QString &serverId) const
{
    const ServerCredentials credentials = m_serversController->getServerCredentials(serverId);
    // A record without a host has no usable address to build a key from, so its id serves instead:
    // id "abc" gives "id:abc". Such records then stay apart from each other.
    if (credentials.hostName.isEmpty())
        return QStringLiteral("id:") + serverId;
    return ServerQueue::serverKey(credentials);
}

// Claims the server for one operation. On false the refusal has already been signalled and the
// caller just returns; on true the caller owes an endLongOperation with this key on every path.
bool InstallUiController::beginLongOperation(const QString &key, const QString &serverName)
{
    if (m_busyServers.contains(key)) {
        emit operationRefused(tr("Another operation is running on the server '%1'. Wait until it has finished.")
                                  .arg(serverName));
        return false;
    }
    m_busyServers.insert(key);
    // Signals only the step from none to one. With A running, starting B makes the size 2 and is
    // silent, ending A leaves 1 and is silent, and ending B signals that nothing is busy.
    if (m_busyServers.size() == 1)
        emit isBusyChanged();
    return true;
}

void InstallUiController::endLongOperation(const QString &key)
{
    // remove() is false for a key that is not held, so ending an operation twice does not signal a
    // second time.
    if (m_busyServers.remove(key) && m_busyServers.isEmpty())
        emit isBusyChanged();
}

// Without a connection controller the answer is no. Callers use it to leave the default server and
// container alone while a connection is up.
bool InstallUiController::isConnected() const
{
    return m_connectionController && m_connectionController->isConnected();
}

// ------------------------------------------------------------ credentials

void InstallUiController::resetProcessedCredentials()
{
    m_processedCredentials = emptyCredentials();
}

// Keeps what the user entered until an install, a key check or addEmptyServer takes it. Nothing is
// contacted here.
void InstallUiController::setProcessedServerCredentials(const QString &hostName, const QString &userName,
                                                        const QString &secretData)
{
    // The host field may carry the port. For "myhost:2222" the colon is at 6, so the host is the
    // first 6 characters, "myhost", and the port is read from position 7 on, 2222.
    const qsizetype colon = hostName.indexOf(u':');
    if (colon >= 0) {
        m_processedCredentials.hostName = hostName.left(colon);
        bool ok = false;
        const int port = hostName.mid(colon + 1).toInt(&ok, 10);
        // Text that is not a whole number, as in "myhost:22x" or "myhost:", gives port 0 and not
        // the default, so a typing error does not silently turn into port 22.
        m_processedCredentials.port = ok ? port : 0;
    } else {
        m_processedCredentials.hostName = hostName;
    }
    m_processedCredentials.userName = userName;
    m_processedCredentials.secretData = secretData;
}

void InstallUiController::clearProcessedServerCredentials()
{
    resetProcessedCredentials();
}

// True means only that the check has started. Its outcome comes later as exactly one
// sshConnectionChecked, after a more specific signal where there is one to give. Uses the
// credentials set by setProcessedServerCredentials.
bool InstallUiController::checkSshConnection()
{
    // One check at a time: there is a single m_passphraseRequest, and a second check would take it
    // over while the first still waits for its answer.
    if (m_isCheckingSsh) {
        emit operationRefused(tr("The connection to the server is being checked. Wait until it has finished."));
        return false;
    }
    m_isCheckingSsh = true;
    // Shared by the controller, the worker's callback and the finish handler. The handler still
    // needs it after m_passphraseRequest has been reset.
    auto request = std::make_shared<PassphraseRequest>();
    m_passphraseRequest = request;
    // The worker may outlast the controller, so the callback must not hold a bare this.
    const QPointer<InstallUiController> self(this);

    // Runs on the queue's worker: asks the pages for the passphrase and waits
    // (bounded, cancellable) for setEncryptedPassphrase.
    const auto askPassphrase = [self, request]() -> QString {
        // Posted to the application object, which does not depend on the controller's life; the
        // weak pointer is then tested on the application's thread just before the signal. Queued,
        // so the worker goes on to its wait without waiting for the pages.
        QMetaObject::invokeMethod(
            qApp,
            [self]() {
                if (self)
                    emit self->passphraseRequestStarted();
            },
            Qt::QueuedConnection);
        // Fetched on the worker itself, since the token is the one current for the task this
        // thread is running.
        const CancelToken token = ServerTaskGroup::current();
        const QDeadlineTimer deadline(kPassphraseWaitMs);
        std::unique_lock locker(request->mutex);
        // The conditions are tested under the lock before the first sleep, so an answer given
        // between the signal above and this line is not lost. wait_for releases the mutex while it
        // sleeps, which is what lets setEncryptedPassphrase store the text.
        while (!request->passphrase && !request->abandoned && !token.isCancelled() && !deadline.hasExpired())
            request->answered.wait_for(locker, std::chrono::milliseconds(kPassphrasePollMs));
        // Giving up, by cancel or by deadline, returns an empty string, the same as an empty
        // answer.
        const QString passphrase = request->passphrase.value_or(QString());
        // Clears the text from the request and makes a repeated question wait for a new answer
        // where the old one would otherwise be returned again.
        request->passphrase.reset();
        return passphrase;
    };

    // A snapshot: the user may enter other credentials while the check runs. The handler compares
    // against it before it writes anything back.
    const ServerCredentials checked = m_processedCredentials;
    whenFinished(m_installController->checkSshConnectionAsync(checked, askPassphrase),
                 [this, request, checked](std::optional<InstallController::SshCheckResult> result) {
                     m_isCheckingSsh = false;
                     // From here on an answer that comes late finds no request and only closes the
                     // question.
                     if (m_passphraseRequest == request)
                         m_passphraseRequest.reset();
                     // A check that ended without a result is given an error here, so the code
                     // below can use result without testing it again.
                     if (!result)
                         result = InstallController::SshCheckResult{ErrorCode::ServerCancelInstallation, {}, {}};
                     bool cancelled = false;
                     {
                         // The flag is copied out under the lock and the lock let go before any
                         // signal, since a connected slot may call back into the methods that take
                         // this mutex.
                         std::lock_guard locker(request->mutex);
                         cancelled = request->cancelled;
                     }
                     // Tested before the error, because a check left without its passphrase may
                     // well report one, and a user who closed the question should not be shown it.
                     if (cancelled) {
                         emit sshConnectionChecked(false);
                         return;
                     }
                     if (result->error != ErrorCode::NoError) {
                         emit installationErrorOccurred(result->error);
                         emit sshConnectionChecked(false);
                         return;
                     }
                     // The login itself worked, so there is no error code; only the server's
                     // output tells that this user is the wrong one.
                     if (result->output.contains(kWrongUserText)) {
                         QString message = result->output;
                         // Line breaks are dropped so that the server's text arrives as one line.
                         message.remove(u'\n');
                         emit wrongInstallationUser(message);
                         emit sshConnectionChecked(false);
                         return;
                     }
                     // A decrypted key stands in for the encrypted one, for the
                     // install that follows; the passphrase is not kept.
                     if (m_processedCredentials == checked)
                         m_processedCredentials.secretData = result->credentials.secretData;
                     // The only path that reports success. Any decrypted key is in
                     // m_processedCredentials by now, so a slot may start the install straight
                     // away.
                     emit sshConnectionChecked(true);
                 });
    return true;
}

// Hands the answer to the worker waiting in checkSshConnection. If no check is running the text is
// not kept, and only the finished signal goes out.
void InstallUiController::setEncryptedPassphrase(const QString &passphrase)
{
    if (m_passphraseRequest) {
        std::lock_guard locker(m_passphraseRequest->mutex);
        m_passphraseRequest->passphrase = passphrase;
        m_passphraseRequest->answered.notify_all();
    }
    // Emitted after the block above has released the mutex: a slot that calls back into this
    // object would otherwise lock it twice on one thread.
    emit passphraseRequestFinished();
}

// Both flags are needed: abandoned ends the worker's wait, cancelled tells the finish handler to
// report a failed check without an error.
void InstallUiController::cancelPassphraseRequest()
{
    if (m_passphraseRequest) {
        std::lock_guard locker(m_passphraseRequest->mutex);
        m_passphraseRequest->cancelled = true;
        m_passphraseRequest->abandoned = true;
        m_passphraseRequest->answered.notify_all();
    }
    emit passphraseRequestFinished();
}

// ------------------------------------------------------------ install

QString InstallUiController::installMessage(DockerContainer container, bool wasContainerInstalled) const
{
    // wasContainerInstalled is true when this run installed the container, and false when it was
    // found on the server already.
    return wasContainerInstalled ? tr("%1 installed successfully. ").arg(containerName(container))
                                 : tr("%1 is already installed on the server. ").arg(containerName(container));
}

// Two lines for an operation that stopped partway. With A and B added and C failed: "Added to the
// application: A, B." and below it "Could not be added: C." followed by the error's text.
QString InstallUiController::partlyAddedMessage(const QList<DockerContainer> &added,
                                                const QList<DockerContainer> &failed, ErrorCode error) const
{
    QStringList addedNames;
    for (const DockerContainer each : added)
        addedNames.append(containerName(each));
    QStringList failedNames;
    for (const DockerContainer each : failed)
        failedNames.append(containerName(each));
    // The two-argument arg() fills both places in one pass, so a percent sign within a name is not
    // taken for a place to fill.
    return tr("Added to the application: %1.").arg(addedNames.join(QStringLiteral(", "))) + u'\n' +
           tr("Could not be added: %1. %2").arg(failedNames.join(QStringLiteral(", ")), errorString(error));
}

void InstallUiController::install(DockerContainer container, int port, TransportProto transportProto,
                                  const QString &serverId)
{
    // A legacy kind is only recognised, never installed.
    if (ContainerProps::isUnsupportedContainer(container)) {
        logger.warning() << "InstallUiController::install: refused to install the unsupported container"
                         << ContainerProps::containerToString(container);
        emit installationErrorOccurred(ErrorCode::LegacyContainerNotSupportedError);
        return;
    }
    // An empty id means a new server, reached with the entered credentials and stored by the
    // install. Otherwise the container is added to a stored server with the credentials that
    // server has.
    if (serverId.isEmpty()) {
        const ServerCredentials credentials = m_processedCredentials;
        int index = -1;
        // Asked before the server is claimed, so a known server only leads the page to its entry
        // in the list. index is filled by the call and used only when it returns true.
        if (m_installController->isServerAlreadyExists(credentials, index)) {
            emit serverAlreadyExists(index);
            return;
        }
        // There is no stored record yet to ask storedServerKey about, so the key is built from the
        // credentials directly.
        const QString key = ServerQueue::serverKey(credentials);
        if (!beginLongOperation(key, credentials.hostName))
            return;
        whenFinished(
            m_installController->installServerAsync(credentials, container, port, transportProto),
            [this, key, container](std::optional<InstallController::InstallResult> result) {
                // First in the handler, so that no early return can leave the server busy, and so
                // that slots of the signals below can start the next operation on it.
                endLongOperation(key);
                const ErrorCode error = result ? result->error : ErrorCode::ServerCancelInstallation;
                // A server stored with some of its containers is shown like
                // any new one, with what could not be added.
                const bool stored = result && !result->serverId.isEmpty();
                // Past this test result holds a value: without one the error is a cancel and
                // stored is false. An error together with a stored server goes on, to be reported
                // as a partial success.
                if (error != ErrorCode::NoError && !stored) {
                    emit installationErrorOccurred(error);
                    return;
                }
                // The server this install stored, not whatever is last in the
                // list now (an import or another install may have added one).
                const QString newServerId = result->serverId;
                // The server may have gone from the list since the install stored it. There is
                // then nothing to show or to make the default.
                const auto record = m_serversController->getSelfHostedAdminServerConfig(newServerId);
                if (!record) {
                    emit installationErrorOccurred(ErrorCode::InternalError);
                    return;
                }
                QString message;
                if (error != ErrorCode::NoError) {
                    // The server is new, so everything its record holds was added by this install
                    // and no comparison with an earlier state is needed.
                    message = partlyAddedMessage(record->containers.keys(), result->failedContainers, error);
                } else {
                    message = installMessage(container, result->wasContainerInstalled);
                    // One entry is the container asked for; a second or further one was found on
                    // the server. With 3 in the record, two were found.
                    if (record->containers.size() > 1)
                        message += tr("\nAdded containers that were already installed on the server");
                }
                // While a connection is up the default server stays, since the connection runs
                // through it.
                if (!isConnected())
                    m_serversController->setDefaultServer(newServerId);
                emit installServerFinished(message);
            });
        return;
    }

    // The state before the operation. The handler compares with it to tell what was added, so it
    // must be read before the work starts.
    const auto before = m_serversController->getSelfHostedAdminServerConfig(serverId);
    // Entered credentials belong to adding a new server. They are dropped here even if the install
    // is refused further down.
    resetProcessedCredentials();
    if (!before) {
        emit installationErrorOccurred(ErrorCode::InternalError);
        return;
    }
    // Taken now and carried into the handler, which must release exactly this key.
    const QString key = storedServerKey(serverId);
    if (!beginLongOperation(key, m_serversController->getServerName(serverId)))
        return;
    const QList<DockerContainer> containersBefore = before->containers.keys();
    whenFinished(
        m_installController->installContainerAsync(serverId, container, port, transportProto),
        [this, key, serverId, container, containersBefore](std::optional<InstallController::InstallResult> result) {
            endLongOperation(key);
            const ErrorCode error = result ? result->error : ErrorCode::ServerCancelInstallation;
            // Read again, because before is a copy from the start and does not show what the
            // operation stored.
            const auto after = m_serversController->getSelfHostedAdminServerConfig(serverId);
            const QList<DockerContainer> added = containersAdded(after, containersBefore);
            // Nothing added: the error alone says what happened.
            if (error != ErrorCode::NoError && (added.isEmpty() || !result)) {
                emit installationErrorOccurred(error);
                return;
            }
            // The operation may report success while the record has since gone from the list; the
            // code below reads from it.
            if (!after) {
                emit installationErrorOccurred(ErrorCode::InternalError);
                return;
            }
            QString message;
            if (error != ErrorCode::NoError) {
                message = partlyAddedMessage(added, result->failedContainers, error);
            } else {
                message = installMessage(container, result->wasContainerInstalled);
                // What counts as a find depends on the container asked for. Installed by this run,
                // it is itself one of the added: 1 added means no finds, 2 mean one. Already on
                // the server, it was a find too, so a single added container is enough for the
                // text.
                if (added.size() > (result->wasContainerInstalled ? 1 : 0))
                    message += tr("\nAlready installed containers were found on the server. All installed "
                                  "containers have been added to the application");
            }
            // An Other service is not made the default container. The container is also looked for
            // in the record, because after a partial failure the one asked for may be the one
            // missing.
            const ServiceType service = ContainerProps::containerService(container);
            if (!isConnected() && service != P::Other && after->containers.contains(container))
                m_serversController->setDefaultContainer(serverId, container);
            // The second argument tells the page whether the container is an Other service.
            emit installContainerFinished(message, service == P::Other);
        });
}

void InstallUiController::addEmptyServer()
{
    // Stores the entered server without installing anything. The call returns its outcome
    // directly, so no busy key is taken; an empty id means that the server was not stored.
    const QString serverId = m_installController->addEmptyServer(m_processedCredentials);
    if (serverId.isEmpty()) {
        emit installationErrorOccurred(ErrorCode::InternalError);
        return;
    }
    if (!isConnected())
        m_serversController->setDefaultServer(serverId);
    emit installServerFinished(tr("Server added successfully"));
}

void InstallUiController::scanServerForInstalledContainers(const QString &serverId)
{
    // As in install: the containers known before the scan are what its finds are measured against.
    const auto before = m_serversController->getSelfHostedAdminServerConfig(serverId);
    if (!before) {
        emit installationErrorOccurred(ErrorCode::InternalError);
        return;
    }
    const QString key = storedServerKey(serverId);
    if (!beginLongOperation(key, m_serversController->getServerName(serverId)))
        return;
    const QList<DockerContainer> containersBefore = before->containers.keys();
    whenFinished(m_installController->scanServerForInstalledContainersAsync(serverId),
                 [this, key, serverId, containersBefore](std::optional<InstallController::ScanResult> result) {
                     // Released before any result is looked at, as in the other handlers.
                     endLongOperation(key);
                     const ErrorCode error = result ? result->error : ErrorCode::ServerCancelInstallation;
                     // A scan that ended with an error may still have stored some containers, so
                     // the record is read whatever the outcome.
                     const auto after = m_serversController->getSelfHostedAdminServerConfig(serverId);
                     const QList<DockerContainer> added = containersAdded(after, containersBefore);
                     // Nothing added: the error alone says what happened.
                     if (error != ErrorCode::NoError && (added.isEmpty() || !result)) {
                         emit installationErrorOccurred(error);
                         return;
                     }
                     // With no record left there is nothing to show, even if the scan itself
                     // succeeded.
                     if (!after) {
                         emit installationErrorOccurred(ErrorCode::InternalError);
                         return;
                     }
                     // Those added stay stored and shown, named with those
                     // that could not be added.
                     const QString message = error != ErrorCode::NoError
                                                 ? partlyAddedMessage(added, result->failedContainers, error)
                                                 : QString();
                     // The flag tells whether anything new was found. A complete scan sends an
                     // empty message: false with no text means nothing new, true with no text
                     // means everything found was added, and true with text means some could not
                     // be.
                     emit scanServerFinished(!added.isEmpty(), message);
                 });
}

// ------------------------------------------------------------ settings

std::optional<ContainerConfig> InstallUiController::collectEditedSettings(int containerIndex,
                                                                          int protocolIndex) const
{
    // Takes what the user has edited out of the model that belongs to the protocol. The opposite
    // direction is refreshSettingsModel, and a protocol added to one switch needs its case in the
    // other.
    ContainerConfig config;
    config.container = static_cast<DockerContainer>(containerIndex);
    switch (protocolIndex) {
    case P::OpenVpn:
        config.protocolConfig = m_openVpnConfigModel->getProtocolConfig();
        break;
    case P::WireGuard:
        config.protocolConfig = m_wireGuardConfigModel->getProtocolConfig();
        break;
    case P::Twg:
        config.protocolConfig = m_twgConfigModel->getProtocolConfig();
        break;
    case P::Ikev2:
        config.protocolConfig = m_ikev2ConfigModel->getProtocolConfig();
        break;
    // Both kinds are edited through the same model, here and in refreshSettingsModel.
    case P::Xray:
    case P::SSXray:
        config.protocolConfig = m_xrayConfigModel->getProtocolConfig();
        break;
    case P::TorWebSite:
        config.protocolConfig = m_torConfigModel->getProtocolConfig();
        break;
    case P::Sftp:
        config.protocolConfig = m_sftpConfigModel->getProtocolConfig();
        break;
    case P::Socks5Proxy:
        config.protocolConfig = m_socks5ConfigModel->getProtocolConfig();
        break;
    case P::MtProxy:
        config.protocolConfig = m_mtProxyConfigModel->getProtocolConfig();
        break;
    case P::Telemt:
        config.protocolConfig = m_telemtConfigModel->getProtocolConfig();
        break;
    default:
        // A protocol without a settings model. The callers return without a signal, before they
        // have claimed the server or raised anything.
        return std::nullopt;
    }
    return config;
}

void InstallUiController::refreshSettingsModel(const QString &serverId, int containerIndex, int protocolIndex)
{
    // Loads the stored settings into the model of the protocol, replacing what was edited there.
    // Each getter gives a pointer that is tested first: if the container has no settings of that
    // protocol, its model stays as it is.
    const auto container = static_cast<DockerContainer>(containerIndex);
    ContainerConfig config = m_serversController->getContainerConfig(serverId, container);
    config.container = container;
    switch (protocolIndex) {
    case P::OpenVpn:
        if (const auto *record = config.getOpenVpnProtocolConfig())
            m_openVpnConfigModel->updateModel(container, *record);
        break;
    case P::WireGuard:
        if (const auto *record = config.getWireGuardProtocolConfig())
            m_wireGuardConfigModel->updateModel(container, *record);
        break;
    case P::Twg:
        if (const auto *record = config.getTwgProtocolConfig())
            m_twgConfigModel->updateModel(container, *record);
        break;
    case P::Ikev2:
        if (const auto *record = config.getIkev2ProtocolConfig())
            m_ikev2ConfigModel->updateModel(container, *record);
        break;
    case P::Xray:
    case P::SSXray:
        if (const auto *record = config.getXrayProtocolConfig())
            m_xrayConfigModel->updateModel(container, *record);
        break;
    case P::TorWebSite:
        if (const auto *record = config.getTorProtocolConfig())
            m_torConfigModel->updateModel(container, *record);
        break;
    case P::Sftp:
        if (const auto *record = config.getSftpProtocolConfig())
            m_sftpConfigModel->updateModel(container, *record);
        break;
    case P::Socks5Proxy:
        if (const auto *record = config.getSocks5ProxyProtocolConfig())
            m_socks5ConfigModel->updateModel(container, *record);
        break;
    case P::MtProxy:
        if (const auto *record = config.getMtProxyProtocolConfig())
            m_mtProxyConfigModel->updateModel(container, *record);
        break;
    case P::Telemt:
        if (const auto *record = config.getTelemtProtocolConfig())
            m_telemtConfigModel->updateModel(container, *record);
        break;
    default:
        break;
    }
}

void InstallUiController::finishSettingsUpdate(const QString &serverId, int containerIndex, int protocolIndex,
                                               bool closePage)
{
    // The update may have run for a while and the user may have opened another container
    // meanwhile, so the model is refreshed only if it still shows this one. An empty server id
    // means updateProtocols has not recorded a container yet; the model is then filled as well.
    if (m_protocolsShown.is(serverId, containerIndex) || m_protocolsShown.serverId.isEmpty())
        m_protocolsModel->updateModel(
            m_serversController->getContainerConfig(serverId, static_cast<DockerContainer>(containerIndex)));
    // No exception for an empty id here: the settings models hold edits in progress, and a
    // finished update must not write over those of another container.
    if (m_settingsShown.is(serverId, containerIndex))
        refreshSettingsModel(serverId, containerIndex, protocolIndex);
    emit updateContainerFinished(tr("Settings updated successfully"), closePage);
}

// Applies the edited settings on the server. They are read from the models before the work starts,
// so changes made on the page while it runs are not part of this update.
void InstallUiController::updateServerConfig(const QString &serverId, int containerIndex, int protocolIndex,
                                             bool closePage)
{
    const auto newConfig = collectEditedSettings(containerIndex, protocolIndex);
    if (!newConfig)
        return;
    const auto container = static_cast<DockerContainer>(containerIndex);
    const QString key = storedServerKey(serverId);
    if (!beginLongOperation(key, m_serversController->getServerName(serverId)))
        return;
    // The settings as stored before the update go along with the new ones. They are read once the
    // server is claimed.
    const ContainerConfig oldConfig = m_serversController->getContainerConfig(serverId, container);
    // Worked out once and carried into the handler, so that each serverIsBusy(true) is matched by
    // one false, on errors too.
    const bool raisesBusy = isMtProtoProxy(containerIndex);
    if (raisesBusy)
        emit serverIsBusy(true);
    // The captures are copies, the server id included: the caller's reference may be gone long
    // before the handler runs.
    whenFinished(m_installController->updateServerConfigAsync(serverId, container, oldConfig, *newConfig),
                 [=, this](std::optional<InstallController::UpdateResult> result) {
                     endLongOperation(key);
                     if (raisesBusy)
                         emit serverIsBusy(false);
                     // On an error the models are left alone, so the user's edits stay on the page
                     // and can be applied again.
                     const ErrorCode error = result ? result->error : ErrorCode::ServerCancelInstallation;
                     if (error != ErrorCode::NoError) {
                         emit installationErrorOccurred(error);
                         return;
                     }
                     finishSettingsUpdate(serverId, containerIndex, protocolIndex, closePage);
                 });
}

// Same edited settings and same finish as updateServerConfig, but the call returns its outcome
// directly, so it needs neither a busy key nor a handler.
void InstallUiController::updateClientConfig(const QString &serverId, int containerIndex, int protocolIndex,
                                             bool closePage)
{
    const auto newConfig = collectEditedSettings(containerIndex, protocolIndex);
    if (!newConfig)
        return;
    // Stored locally only: nothing on the server changes.
    const ErrorCode error = m_installController->updateClientConfig(
        serverId, static_cast<DockerContainer>(containerIndex), *newConfig);
    if (error != ErrorCode::NoError) {
        emit installationErrorOccurred(error);
        return;
    }
    finishSettingsUpdate(serverId, containerIndex, protocolIndex, closePage);
}

void InstallUiController::updateProtocols(const QString &serverId, int containerIndex)
{
    // Fills the protocols model and records whose data it shows. finishSettingsUpdate and
    // setContainerEnabled rely on that record to know whether their refresh still belongs there.
    const auto container = static_cast<DockerContainer>(containerIndex);
    ContainerConfig config = m_serversController->getContainerConfig(serverId, container);
    // Set explicitly, so that the model is told the container asked for whatever the stored config
    // carries.
    config.container = container;
    m_protocolsModel->updateModel(config);
    m_protocolsShown = {serverId, containerIndex};
}

// Fills the settings model and records whose settings are shown, which later decides whether a
// finished update may refresh it.
void InstallUiController::openServerSettings(const QString &serverId, int containerIndex, int protocolIndex)
{
    refreshSettingsModel(serverId, containerIndex, protocolIndex);
    m_settingsShown = {serverId, containerIndex};
}

// The same steps as openServerSettings. Both write m_settingsShown, so the page opened last is the
// one that counts.
void InstallUiController::openClientSettings(const QString &serverId, int containerIndex, int protocolIndex)
{
    refreshSettingsModel(serverId, containerIndex, protocolIndex);
    m_settingsShown = {serverId, containerIndex};
}

// ------------------------------------------------------------ removal, reboot

void InstallUiController::removeServer(const QString &serverId)
{
    if (serverId.isEmpty())
        return;
    // Read before the removal, because the message needs the name after the record is gone.
    const QString name = m_serversController->getServerName(serverId);
    // Only tested, not claimed: the removal is a direct call with nothing to wait for. Removing
    // the record under a running operation would leave its handler without a server to report on.
    if (m_busyServers.contains(storedServerKey(serverId))) {
        emit operationRefused(tr("Another operation is running on the server '%1'. Wait until it has finished.")
                                  .arg(name));
        return;
    }
    m_serversController->removeServer(serverId);
    emit removeServerFinished(tr("Server '%1' was removed").arg(name));
}

void InstallUiController::rebootServer(const QString &serverId)
{
    // Also carried into the handler, so the message does not depend on the record still being
    // there.
    const QString name = m_serversController->getServerName(serverId);
    // The connection runs through the default server: a reboot would cut it.
    if (isConnected() && serverId == m_serversController->getDefaultServerId()) {
        emit operationRefused(tr("Disconnect from the server '%1' before rebooting it.").arg(name));
        return;
    }
    // Only reached when no connection runs through this server. Reboot and removal futures carry a
    // bare error code, so value_or in their handlers covers the cancelled case.
    const QString key = storedServerKey(serverId);
    if (!beginLongOperation(key, name))
        return;
    whenFinished(m_installController->rebootServerAsync(serverId), [this, key, name](std::optional<ErrorCode> result) {
        endLongOperation(key);
        const ErrorCode error = result.value_or(ErrorCode::ServerCancelInstallation);
        if (error != ErrorCode::NoError) {
            emit installationErrorOccurred(error);
            return;
        }
        emit rebootServerFinished(tr("Server '%1' was rebooted").arg(name));
    });
}

// Name and key are both taken before the work starts; the handler uses these copies and reads
// nothing back from the server's record.
void InstallUiController::removeAllContainers(const QString &serverId)
{
    const QString name = m_serversController->getServerName(serverId);
    const QString key = storedServerKey(serverId);
    if (!beginLongOperation(key, name))
        return;
    whenFinished(m_installController->removeAllContainersAsync(serverId),
                 [this, key, name](std::optional<ErrorCode> result) {
                     endLongOperation(key);
                     const ErrorCode error = result.value_or(ErrorCode::ServerCancelInstallation);
                     if (error != ErrorCode::NoError) {
                         emit installationErrorOccurred(error);
                         return;
                     }
                     emit removeAllContainersFinished(tr("All containers from server '%1' have been removed").arg(name));
                 });
}

void InstallUiController::removeContainer(const QString &serverId, int containerIndex)
{
    const auto container = static_cast<DockerContainer>(containerIndex);
    const QString serverName = m_serversController->getServerName(serverId);
    const QString name = containerName(container);
    const QString key = storedServerKey(serverId);
    if (!beginLongOperation(key, serverName))
        return;
    // As in updateServerConfig, the flag is carried along so that the handler lowers exactly what
    // was raised here, before it looks at the error.
    const bool raisesBusy = isXrayKind(containerIndex);
    if (raisesBusy)
        emit serverIsBusy(true);
    whenFinished(m_installController->removeContainerAsync(serverId, container),
                 [this, key, raisesBusy, name, serverName](std::optional<ErrorCode> result) {
                     endLongOperation(key);
                     if (raisesBusy)
                         emit serverIsBusy(false);
                     const ErrorCode error = result.value_or(ErrorCode::ServerCancelInstallation);
                     if (error != ErrorCode::NoError) {
                         emit installationErrorOccurred(error);
                         return;
                     }
                     emit removeContainerFinished(tr("%1 has been removed from the server '%2'").arg(name, serverName));
                 });
}

// ------------------------------------------------------------ MTProto proxies

void InstallUiController::setContainerEnabled(const QString &serverId, int containerIndex, bool enabled)
{
    // Other kinds are ignored without a signal, so a page must not wait for an answer for them.
    if (!isMtProtoProxy(containerIndex))
        return;
    const auto container = static_cast<DockerContainer>(containerIndex);
    // This signal is separate from m_busyServers: isBusy() and isServerBusy() do not change
    // through this call.
    emit serverIsBusy(true);
    whenFinished(m_installController->setContainerEnabledAsync(serverId, container, enabled),
                 [this, serverId, container, enabled](std::optional<ErrorCode> result) {
                     emit serverIsBusy(false);
                     const ErrorCode error = result.value_or(ErrorCode::ServerCancelInstallation);
                     if (error != ErrorCode::NoError) {
                         emit installationErrorOccurred(error);
                         return;
                     }
                     // The same rule as in finishSettingsUpdate: refresh only what is still shown,
                     // or when nothing has been recorded yet.
                     if (m_protocolsShown.is(serverId, container) || m_protocolsShown.serverId.isEmpty())
                         m_protocolsModel->updateModel(m_serversController->getContainerConfig(serverId, container));
                     emit setContainerEnabledFinished(enabled);
                 });
}

void InstallUiController::refreshContainerStatus(const QString &serverId, int containerIndex)
{
    // A query for the pages: for the two proxy kinds it answers with one containerStatusRefreshed,
    // whether it worked or not, and raises no error signal of its own.
    if (!isMtProtoProxy(containerIndex))
        return;
    whenFinished(m_installController->queryDockerContainerStatusAsync(serverId,
                                                                       static_cast<DockerContainer>(containerIndex)),
                 [this](std::optional<InstallController::StatusResult> result) {
                     if (!result)
                         result = InstallController::StatusResult{ErrorCode::ServerCancelInstallation,
                                                                   InstallController::Unknown};
                     // The status of a failed query is not passed on. The page gets Unknown
                     // together with the error's number and can tell a failure from a container
                     // that is really in that state.
                     const int status = result->error == ErrorCode::NoError ? result->status
                                                                              : int(InstallController::Unknown);
                     emit containerStatusRefreshed(status, static_cast<int>(result->error));
                 });
}

void InstallUiController::refreshContainerDiagnostics(const QString &serverId, int containerIndex, int port)
{
    if (!isMtProtoProxy(containerIndex))
        return;
    whenFinished(m_installController->queryContainerDiagnosticsAsync(
                     serverId, static_cast<DockerContainer>(containerIndex), port),
                 [this](std::optional<InstallController::DiagnosticsResult> result) {
                     // Failure and cancel look alike to the page: nothing reachable, empty texts,
                     // and -1 for the clients, which cannot be mistaken for a real count of zero.
                     if (!result || result->error != ErrorCode::NoError) {
                         emit containerDiagnosticsRefreshed(false, false, -1, QString(), QString());
                         return;
                     }
                     // Refers into result, which lives until the handler returns.
                     const MtProxyContainerDiagnostics &d = result->diagnostics;
                     emit containerDiagnosticsRefreshed(d.portReachable, d.upstreamReachable, d.clientsConnected,
                                                        d.lastConfigRefresh, d.statsEndpoint);
                 });
}

void InstallUiController::fetchContainerSecret(const QString &serverId, int containerIndex)
{
    if (!isMtProtoProxy(containerIndex))
        return;
    // An empty string stands for a cancelled fetch; no error is signalled with it.
    whenFinished(m_installController->fetchDockerContainerSecretAsync(serverId,
                                                                       static_cast<DockerContainer>(containerIndex)),
                 [this](std::optional<QString> secret) { emit containerSecretFetched(secret.value_or(QString())); });
}

// ------------------------------------------------------------ the rest

void InstallUiController::clearCachedProfile(const QString &serverId, int containerIndex)
{
    const auto container = static_cast<DockerContainer>(containerIndex);
    // An Other service is left out here, without a signal.
    if (ContainerProps::containerService(container) == P::Other)
        return;
    m_installController->clearCachedProfile(serverId, container);
    emit cachedProfileCleared(tr("%1 cached profile cleared").arg(containerName(container)));
    m_protocolsModel->updateModel(m_serversController->getContainerConfig(serverId, container));
}

void InstallUiController::mountSftpDrive(const QString &serverId, const QString &port, const QString &password,
                                         const QString &username)
{
    // The returned error covers only what is known at once. A mount that fails after it started is
    // reported through sftpDriveMountFinished, connected in the constructor.
    const ErrorCode error = m_installController->mountSftpDrive(m_serversController->getServerCredentials(serverId),
                                                                port, password, username);
    if (error != ErrorCode::NoError)
        emit installationErrorOccurred(error);
}

void InstallUiController::validateConfig()
{
    // Checks the default server. With none set the answer is false at once; otherwise it comes
    // through the signals forwarded in the constructor.
    const QString serverId = m_serversController->getDefaultServerId();
    if (serverId.isEmpty()) {
        emit configValidated(false);
        return;
    }
    m_installController->validateConfig(serverId);
}

QRegularExpression InstallUiController::ipAddressRegExp() const
{
    return NetworkUtilities::ipv4RegularExpression();
}

// The pages pass protocols as plain integers. This and the lookups after it cast them without a
// range check, so the value must be one of the protocol enum's.
int InstallUiController::defaultPort(int protocolIndex) const
{
    return ProtocolProps::defaultPort(static_cast<Proto>(protocolIndex));
}

int InstallUiController::getPortForInstall(int protocolIndex) const
{
    return ProtocolProps::getPortForInstall(static_cast<Proto>(protocolIndex));
}

// The transport goes back as an integer too, the form in which the pages handle enum values.
int InstallUiController::defaultTransportProto(int protocolIndex) const
{
    return static_cast<int>(ProtocolProps::defaultTransportProto(static_cast<Proto>(protocolIndex)));
}

bool InstallUiController::defaultPortChangeable(int protocolIndex) const
{
    return ProtocolProps::defaultPortChangeable(static_cast<Proto>(protocolIndex));
}

bool InstallUiController::defaultTransportProtoChangeable(int protocolIndex) const
{
    return ProtocolProps::defaultTransportProtoChangeable(static_cast<Proto>(protocolIndex));
}

// The ports a page shows as given, as text. An empty list means that there is nothing fixed to
// show.
QStringList InstallUiController::fixedPorts(int containerIndex) const
{
    // Unlike the lookups above, an index outside the list of containers, such as -1 for no
    // selection, is answered with an empty list before it is cast.
    if (containerIndex < 0 || containerIndex >= ContainerProps::allContainers().size())
        return {};
    const auto container = static_cast<DockerContainer>(containerIndex);
    const Proto proto = ContainerProps::defaultProtocol(container);
    // Where the user may choose the port none is fixed, and the default is only a suggestion.
    if (ProtocolProps::defaultPortChangeable(proto))
        return {};
    // The container's own list comes first, because it can name several ports where the protocol
    // has just one default.
    const QStringList fixed = ContainerProps::fixedPortsForContainer(container);
    if (!fixed.isEmpty())
        return fixed;
    const int port = ProtocolProps::defaultPort(proto);
    // With no list of its own the protocol's default is the fixed port: 443 gives a list with
    // "443". Zero or less means there is no port to show.
    return port > 0 ? QStringList{QString::number(port)} : QStringList();
}
