/*
 * Runs the gateway's subscription requests for the window: it lists services, installs, updates,
 * validates and removes servers, exports keys and configs, and fills the account models. A request
 * copies its inputs on the calling thread, does its gateway work on a worker thread through
 * runRequest, and handles the reply back on this object's thread, where models change and signals
 * go out. When the gateway answers with a captcha, the request's inputs are parked in m_pending
 * under a new flow number, and onCaptchaSolved or onRefreshCaptchaRequested sends the request
 * again from there. Replies of an older flow still report their result but leave the newer flow's
 * state alone.
 */
#include "ui/controllers/subscriptionuicontroller.h"

#include "core/controllers/serverscontroller.h"
#include "core/controllers/settingscontroller.h"
#include "core/logging/logger.h"
#include "gateway/applicationservices.h"
#include "gateway/models/apiaccountinfomodel.h"
#include "gateway/models/apibenefitsmodel.h"
#include "gateway/models/apicountrymodel.h"
#include "gateway/models/apidevicesmodel.h"
#include "gateway/models/apiservicesmodel.h"
#include "gateway/models/apisubscriptionplansmodel.h"
#include "gateway/servicescatalogcontroller.h"
#include "transfer/qr/qrcodehelper.h"
#include "ui/controllers/systemcontroller.h"
#include "ui/utils/urlopener.h"
#include "vpn/controllers/connectioncontroller.h"

#include <QBuffer>
#include <QClipboard>
#include <QFutureWatcher>
#include <QImageReader>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace {
Logger logger(QStringLiteral("SubscriptionUiController"));

// The answers to a sent solution that can bring a further captcha: one is still required, the
// solution was wrong, or the captcha was renewed. Only onCaptchaSolved accepts all three; first
// requests and refreshes, which carry no solution, go on with ApiCaptchaRequiredError alone.
bool isCaptchaAnswerCode(tessaro::ErrorCode code)
{
    return code == tessaro::ErrorCode::ApiCaptchaRequiredError || code == tessaro::ErrorCode::ApiCaptchaInvalidError ||
           code == tessaro::ErrorCode::ApiCaptchaRefreshError;
}
} // namespace

using tessaro::ErrorCode;

// The pointers are stored without taking ownership. Worker threads call the subscription and
// catalogue controllers through plain copies of these pointers, and a started worker is not
// stopped when this object goes away, so both must outlive every request that is still running.
SubscriptionUiController::SubscriptionUiController(
    ServersController *serversController, ApiServicesModel *apiServicesModel,
    ServicesCatalogController *servicesCatalogController, SubscriptionController *subscriptionController,
    ApiSubscriptionPlansModel *apiSubscriptionPlansModel, ApiBenefitsModel *apiBenefitsModel,
    ApiAccountInfoModel *apiAccountInfoModel, ApiCountryModel *apiCountryModel, ApiDevicesModel *apiDevicesModel,
    SettingsController *settingsController, ConnectionController *connectionController, QObject *parent)
    : QObject(parent), m_serversController(serversController), m_apiServicesModel(apiServicesModel),
      m_servicesCatalogController(servicesCatalogController), m_subscriptionController(subscriptionController),
      m_apiSubscriptionPlansModel(apiSubscriptionPlansModel), m_apiBenefitsModel(apiBenefitsModel),
      m_apiAccountInfoModel(apiAccountInfoModel), m_apiCountryModel(apiCountryModel),
      m_apiDevicesModel(apiDevicesModel), m_settingsController(settingsController),
      m_connectionController(connectionController)
{
    // Plans and benefits belong to the selected service, so both models are refilled together
    // whenever the selection changes; the pages then never show one service's plans beside
    // another's benefits.
    connect(m_apiServicesModel, &ApiServicesModel::serviceSelectionChanged, this, [this] {
        const ApiServicesModel::ServiceItem item = m_apiServicesModel->selectedServiceItem();
        m_apiSubscriptionPlansModel->updateModel(item.subscriptionPlans);
        m_apiBenefitsModel->updateModel(item.benefits);
    });
}

// --- Requests ---------------------------------------------------------------

void SubscriptionUiController::runRequest(Work work, Done done)
{
    // The watcher brings the end of the work back to this object's thread, so the done callback
    // may touch models and members without locks. The work runs elsewhere and must not: the
    // callers give it copies of values and a controller pointer, not this object.
    auto *watcher = new QFutureWatcher<Reply>(this);
    // Connected before setFuture below, so that even work that ends at once is noticed. With this
    // object as context, the callback is dropped if the object is destroyed first.
    connect(watcher, &QFutureWatcher<Reply>::finished, this, [this, watcher, done = std::move(done)] {
        watcher->deleteLater();
        // m_running counts overlapping requests, and busyChanged goes out only at the edges: two
        // requests that overlap take it 0, 1, 2, 1, 0 and emit twice, at the first 1 and the last
        // 0. The count drops before done runs, so a request started inside done counts afresh.
        if (--m_running == 0)
            emit busyChanged();
        // Work that threw or was cancelled leaves a future without a result, and asking it for one
        // is not allowed. Such an end becomes InternalError, so done is still called and the
        // request still finishes.
        const QFuture<Reply> future = watcher->future();
        Reply reply;
        if (future.resultCount() > 0)
            reply = future.result();
        else
            reply.code = ErrorCode::InternalError;
        done(reply);
    });
    if (++m_running == 1)
        emit busyChanged();
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

// The name is that of the method that sent the request. A request stopped by a captcha therefore
// finishes twice: first under its own name with false, later as onCaptchaSolved or
// onRefreshCaptchaRequested with the outcome of that step.
void SubscriptionUiController::finishRequest(const QString &request, bool success)
{
    emit requestFinished(request, success);
}

void SubscriptionUiController::report(ErrorCode code)
{
    emit errorOccurred(code);
}

// --- Captcha ----------------------------------------------------------------

bool SubscriptionUiController::isShowableCaptchaImage(const QString &imageBase64)
{
    // Base64 carries three bytes in four characters: a longer text is too
    // large before it is decoded.
    if (imageBase64.isEmpty() || imageBase64.size() > (qsizetype(kMaxCaptchaImageBytes) + 2) / 3 * 4 + 4)
        return false;
    // Decoding stops at the first invalid character instead of skipping it, so damaged text is
    // refused as a whole. Spaces and line ends around the text are trimmed first, since they would
    // count as invalid too.
    const auto decoded = QByteArray::fromBase64Encoding(imageBase64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // The size is measured again because the length check above is only a rough bound. With a
    // limit of 10 bytes it would allow (10 + 2) / 3 * 4 + 4 = 20 characters, and 20 characters can
    // decode to 15 bytes.
    if (!decoded || decoded.decoded.isEmpty() || decoded.decoded.size() > kMaxCaptchaImageBytes)
        return false;
    QByteArray bytes = decoded.decoded;
    // The buffer reads straight from bytes and the reader from the buffer, so the three must stay
    // declared in this order to be destroyed in reverse.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Pictures only: a drawing (SVG) within every cap can take minutes to
    // render on the window's thread, and a picture's decoding is bounded by
    // its size.
    static const QList<QByteArray> kRasterFormats{"png", "jpeg", "jpg", "gif", "bmp"};
    // The reader finds the format from the data itself, as no file name or format is given. Data
    // it does not recognise gives an empty format, which is not in the list and is refused here.
    if (!kRasterFormats.contains(reader.format().toLower()))
        return false;
    // A header that claims a huge picture is refused before it is drawn.
    const QSize size = reader.size();
    // A side of 4096 pixels still passes, 4097 does not. Some formats do not tell their size
    // before decoding; the size is then invalid, this check is passed over, and the decoding below
    // decides.
    if (size.isValid() && (size.width() > 4096 || size.height() > 4096))
        return false;
    // A good header does not prove a good picture, so it is decoded once in full here; the result
    // is thrown away, since the page gets the base64 text and not the decoded picture.
    return !reader.read().isNull();
}

// Decides whether a captcha can be put before the user at all. When it says no, the callers take
// their error branch and report the gateway's code, so the user gets an error instead of a prompt
// with nothing to read.
bool SubscriptionUiController::isShowable(const CaptchaInfo &captcha)
{
    if (!captcha.isValid)
        return false;
    if (!isShowableCaptchaImage(captcha.captchaImageBase64)) {
        logger.warning() << "The captcha image of the gateway is no readable image; no captcha is shown";
        return false;
    }
    return true;
}

// Shows a captcha without touching m_pending. A first request must have called startFlow and
// filled m_pending before this, because the user's answer is accepted only while awaitingUser is
// set. The gateway's own hint is preferred to the translated default.
void SubscriptionUiController::promptCaptcha(const CaptchaInfo &captcha)
{
    const QString hint =
        captcha.hint.isEmpty() ? tr("Enter the digits from the image to continue") : captcha.hint;
    emit captchaRequired(captcha.captchaId, captcha.captchaImageBase64, hint);
}

// Begins a new captcha flow and drops the one before. It wipes m_pending, so the callers fill the
// fields after this call, not before. The raised number marks replies still on their way as old: a
// reply sent in flow 3 that arrives after flow 4 began finds 3 != 4 and leaves the new flow's
// flags as they are.
quint64 SubscriptionUiController::startFlow()
{
    m_pending = PendingCaptchaAction();
    m_captchaAnswerRunning = false;
    return ++m_flowId;
}

// The server is selected before the signal goes out, so that whoever reacts to the message already
// finds the new default server, unless selectInstalledServer kept the old one.
void SubscriptionUiController::emitInstallMessage(const QString &newServerId)
{
    selectInstalledServer(newServerId);
    emit installServerFromApiFinished(
        tr("%1 installed successfully.").arg(m_apiServicesModel->getSelectedServiceName()), -1);
}

// Tells the pages about a finished update with exactly one finishing signal, preceded by
// subscriptionRefreshNeeded when asked for. A reload wins over a country: with reloadServiceConfig
// true and a country name given, only the reload is announced. An update with neither is announced
// as a plain one.
void SubscriptionUiController::reportUpdate(bool refreshNeeded, bool reloadServiceConfig,
                                            const QString &newCountryName)
{
    if (refreshNeeded)
        emit subscriptionRefreshNeeded();
    if (reloadServiceConfig)
        emit reloadServerFromApiFinished(tr("API config reloaded"));
    else if (newCountryName.isEmpty())
        emit updateServerFromApiFinished();
    else
        emit changeApiCountryFinished(
            tr("Successfully changed the country of connection to %1").arg(newCountryName));
}

// Ends an update or validation that succeeded after a captcha. The prompt is closed only if it
// still belongs to this flow; a newer flow's prompt stays open. The success itself is announced in
// both cases, because the gateway request did go through.
void SubscriptionUiController::finishUpdateFlow(const PendingCaptchaAction &pending, quint64 flowId)
{
    if (flowId == m_flowId) {
        m_pending.awaitingUser = false;
        emit captchaFlowDismissRequested();
    }
    // A captcha raised by validateConfig ends in configValidated(true) and not in an update
    // message, since the caller waits for the validation and not for an update.
    if (pending.validateOnSuccess)
        emit configValidated(true);
    else
        reportUpdate(pending.subscriptionRefreshNeeded, pending.reloadServiceConfig, pending.newCountryName);
}

// A failure that brings no captcha to show ends the flow: later answers are ignored until a new
// request starts one. An expired subscription has its own signal in place of errorOccurred, as in
// updateServiceFromGateway and validateConfig.
void SubscriptionUiController::onUpdateFlowFailed(ErrorCode code, quint64 flowId)
{
    if (flowId == m_flowId)
        m_pending.awaitingUser = false;
    if (code == ErrorCode::ApiSubscriptionExpiredError)
        emit subscriptionExpiredOnServer();
    else
        report(code);
}

bool SubscriptionUiController::isCaptchaAwaitingUser()
{
    return m_pending.awaitingUser;
}

// Sends the parked request once more, now with the captcha's id and the user's solution. Without a
// flow waiting for the user the answer is dropped silently and no requestFinished follows.
void SubscriptionUiController::onCaptchaSolved(const QString &captchaId, const QString &solution)
{
    if (!m_pending.awaitingUser)
        return;
    // One captcha gets one answer at a time: a second press while the first is on its way would
    // send the same captcha twice. The flag is shared with onRefreshCaptchaRequested, so an answer
    // and a refresh cannot overlap either.
    if (m_captchaAnswerRunning) {
        logger.info() << "A captcha answer is already on its way; this one is ignored";
        return;
    }
    m_captchaAnswerRunning = true;
    // The request and its reply work on this copy, because a new flow may overwrite m_pending
    // while the gateway is being asked. The flow number taken beside it tells the reply whether
    // m_pending is still its own.
    const PendingCaptchaAction pending = m_pending;
    const quint64 flowId = m_flowId;
    SubscriptionController *subscription = m_subscriptionController;

    // Action 1 is an update of a stored server, set by updateServiceFromGateway and
    // validateConfig; importFreeFromGateway sets 0, which is handled further down as a new import.
    if (pending.action == 1) {
        runRequest(
            [=] {
                Reply reply;
                reply.code = subscription->updateServiceWithCaptcha(pending.serverId, pending.newCountryCode,
                                                                    pending.isConnectEvent, pending.updateCredentials,
                                                                    captchaId, solution, &reply.captcha);
                return reply;
            },
            [this, pending, flowId](const Reply &reply) {
                if (flowId == m_flowId)
                    m_captchaAnswerRunning = false;
                if (reply.code == ErrorCode::NoError) {
                    finishUpdateFlow(pending, flowId);
                } else if (isCaptchaAnswerCode(reply.code) && isShowable(reply.captcha)) {
                    // A wrong solution keeps the flow open: awaitingUser stays set and the
                    // credentials stay as they are, so the next answer repeats the same request
                    // with the new captcha's id.
                    if (isCurrentFlow(flowId))
                        promptCaptcha(reply.captcha);
                } else {
                    onUpdateFlowFailed(reply.code, flowId);
                }
                finishRequest(QStringLiteral("onCaptchaSolved"), reply.code == ErrorCode::NoError);
            });
        return;
    }

    runRequest(
        [=] {
            Reply reply;
            reply.code = subscription->importServiceWithCaptcha(pending.userCountryCode, pending.serviceType,
                                                                pending.serviceProtocol, pending.importCredentials,
                                                                captchaId, solution, &reply.captcha, &reply.serverId);
            return reply;
        },
        [this, flowId](const Reply &reply) {
            if (flowId == m_flowId)
                m_captchaAnswerRunning = false;
            if (reply.code == ErrorCode::NoError) {
                // Only the flow's own state depends on the number. The import is announced even
                // when a newer flow has begun, because its server was stored and would otherwise
                // appear without a word.
                if (flowId == m_flowId) {
                    m_pending.awaitingUser = false;
                    emit captchaFlowDismissRequested();
                }
                emitInstallMessage(reply.serverId);
            } else if (isCaptchaAnswerCode(reply.code) && isShowable(reply.captcha)) {
                if (isCurrentFlow(flowId))
                    promptCaptcha(reply.captcha);
            } else {
                if (flowId == m_flowId)
                    m_pending.awaitingUser = false;
                report(reply.code);
            }
            finishRequest(QStringLiteral("onCaptchaSolved"), reply.code == ErrorCode::NoError);
        });
}

// Asks for another captcha by repeating the parked request without a solution. The gateway may
// also accept the request straight away; the reply is then treated as a success, just as after a
// solved captcha.
void SubscriptionUiController::onRefreshCaptchaRequested()
{
    if (!m_pending.awaitingUser)
        return;
    if (m_captchaAnswerRunning) {
        logger.info() << "A captcha answer is already on its way; the refresh is ignored";
        return;
    }
    m_captchaAnswerRunning = true;
    const PendingCaptchaAction pending = m_pending;
    const quint64 flowId = m_flowId;
    SubscriptionController *subscription = m_subscriptionController;

    if (pending.action == 1) {
        // Sent again without a solution: the gateway issues a new captcha,
        // and the request carries new credentials.
        runRequest(
            [=] {
                Reply reply;
                reply.code = subscription->updateServiceFromGateway(pending.serverId, pending.newCountryCode,
                                                                    pending.isConnectEvent, &reply.captcha,
                                                                    &reply.credentials);
                return reply;
            },
            [this, pending, flowId](const Reply &reply) {
                if (flowId == m_flowId)
                    m_captchaAnswerRunning = false;
                if (reply.code == ErrorCode::NoError) {
                    finishUpdateFlow(pending, flowId);
                } else if (reply.code == ErrorCode::ApiCaptchaRequiredError && isShowable(reply.captcha)) {
                    if (isCurrentFlow(flowId)) {
                        // Written to m_pending and not to the local copy, because the next
                        // onCaptchaSolved reads them from there. Without this, the new captcha
                        // would be answered together with the credentials of the previous request.
                        m_pending.updateCredentials = reply.credentials;
                        promptCaptcha(reply.captcha);
                    }
                } else {
                    onUpdateFlowFailed(reply.code, flowId);
                }
                finishRequest(QStringLiteral("onRefreshCaptchaRequested"), reply.code == ErrorCode::NoError);
            });
        return;
    }

    // An import repeats with the credentials made before its first try, so nothing in m_pending
    // has to change when a new captcha arrives; only the prompt is shown again.
    runRequest(
        [=] {
            Reply reply;
            reply.code = subscription->importServiceFromGateway(pending.userCountryCode, pending.serviceType,
                                                                pending.serviceProtocol, pending.importCredentials,
                                                                &reply.captcha, &reply.serverId);
            return reply;
        },
        [this, flowId](const Reply &reply) {
            if (flowId == m_flowId)
                m_captchaAnswerRunning = false;
            if (reply.code == ErrorCode::NoError) {
                if (flowId == m_flowId) {
                    m_pending.awaitingUser = false;
                    emit captchaFlowDismissRequested();
                }
                emitInstallMessage(reply.serverId);
            } else if (reply.code == ErrorCode::ApiCaptchaRequiredError && isShowable(reply.captcha)) {
                if (isCurrentFlow(flowId))
                    promptCaptcha(reply.captcha);
            } else {
                if (flowId == m_flowId)
                    m_pending.awaitingUser = false;
                report(reply.code);
            }
            finishRequest(QStringLiteral("onRefreshCaptchaRequested"), reply.code == ErrorCode::NoError);
        });
}

// --- Services -----------------------------------------------------------------

bool SubscriptionUiController::fillAvailableServices()
{
    // The true returned at the end says only that the request was started; the outcome comes as
    // requestFinished. The same holds for the other requests here that return a bool, while false
    // means nothing was sent and no requestFinished follows.
    ServicesCatalogController *catalogue = m_servicesCatalogController;
    runRequest(
        [catalogue] {
            Reply reply;
            reply.code = catalogue->fillAvailableServices(reply.object);
            return reply;
        },
        [this](const Reply &reply) {
            if (reply.code != ErrorCode::NoError) {
                report(reply.code);
                finishRequest(QStringLiteral("fillAvailableServices"), false);
                return;
            }
            m_apiServicesModel->updateModel(reply.object);
            // The first service is selected so that the page opens with one chosen. An empty
            // catalogue has no row 0 to select, and still counts as a success.
            if (m_apiServicesModel->rowCount() > 0)
                m_apiServicesModel->setServiceIndex(0);
            finishRequest(QStringLiteral("fillAvailableServices"), true);
        });
    return true;
}

bool SubscriptionUiController::importPremiumFromAppStore(const QString &storeProductId)
{
    Q_UNUSED(storeProductId)
    return true;
}

bool SubscriptionUiController::restoreServiceFromAppStore()
{
    return true;
}

bool SubscriptionUiController::importFreeFromGateway()
{
    // The selection is read now, on the calling thread, because the user may pick another service
    // before the reply comes. The same copies go into m_pending, so a captcha answer installs the
    // service that was asked for.
    const QString userCountryCode = m_apiServicesModel->getCountryCode();
    const QString serviceType = m_apiServicesModel->getSelectedServiceType();
    const QString serviceProtocol = m_apiServicesModel->getSelectedServiceProtocol();
    // A service already stored for this country, type and protocol is refused before credentials
    // are made or the gateway is asked.
    if (m_serversController->hasApiV2Server(userCountryCode, serviceType, serviceProtocol)) {
        report(ErrorCode::ApiConfigAlreadyAdded);
        return false;
    }
    // Made once, outside the work, so that this request and every repeat after a captcha carry the
    // same credentials.
    const ProtocolData credentials = m_subscriptionController->generateProtocolData(serviceProtocol);
    SubscriptionController *subscription = m_subscriptionController;
    runRequest(
        [=] {
            Reply reply;
            reply.code = subscription->importServiceFromGateway(userCountryCode, serviceType, serviceProtocol,
                                                                credentials, &reply.captcha, &reply.serverId);
            return reply;
        },
        [=, this](const Reply &reply) {
            if (reply.code == ErrorCode::NoError) {
                emitInstallMessage(reply.serverId);
            } else if (reply.code == ErrorCode::ApiCaptchaRequiredError && isShowable(reply.captcha)) {
                startFlow();
                m_pending.action = 0;
                m_pending.userCountryCode = userCountryCode;
                m_pending.serviceType = serviceType;
                m_pending.serviceProtocol = serviceProtocol;
                m_pending.importCredentials = credentials;
                m_pending.awaitingUser = true;
                promptCaptcha(reply.captcha);
            } else {
                report(reply.code);
            }
            finishRequest(QStringLiteral("importFreeFromGateway"), reply.code == ErrorCode::NoError);
        });
    return true;
}

bool SubscriptionUiController::importTrialFromGateway(const QString &email)
{
    // The empty text goes out first so that a message left from an earlier try does not stay
    // beside the new one. A trial already used is reported through this signal, next to the email
    // field, and not as a general error.
    emit trialEmailError(QString());
    const QString userCountryCode = m_apiServicesModel->getCountryCode();
    const QString serviceType = m_apiServicesModel->getSelectedServiceType();
    const QString serviceProtocol = m_apiServicesModel->getSelectedServiceProtocol();
    SubscriptionController *subscription = m_subscriptionController;
    runRequest(
        [=] {
            Reply reply;
            reply.code =
                subscription->importTrialFromGateway(userCountryCode, serviceType, serviceProtocol, email, &reply.serverId);
            return reply;
        },
        [this](const Reply &reply) {
            if (reply.code == ErrorCode::ApiTrialAlreadyUsedError)
                emit trialEmailError(tr("This email address has already been used to activate a trial. If you "
                                        "like the service, you can upgrade to Premium"));
            else if (reply.code != ErrorCode::NoError)
                report(reply.code);
            else
                emitInstallMessage(reply.serverId);
            finishRequest(QStringLiteral("importTrialFromGateway"), reply.code == ErrorCode::NoError);
        });
    return true;
}

// --- Stored gateway servers ---------------------------------------------------

bool SubscriptionUiController::updateServiceFromGateway(const QString &serverId, const QString &newCountryCode,
                                                        const QString &newCountryName, bool reloadServiceConfig)
{
    // True only for a plain update: a server id alone gives true, while a country code, a country
    // name or a reload each makes it false. It is kept in m_pending so that a repeat after a
    // captcha is sent as the same kind of request.
    const bool isConnectEvent = newCountryCode.isEmpty() && newCountryName.isEmpty() && !reloadServiceConfig;
    // Read before the request, since the update may replace the stored config and with it the
    // signs that the subscription had expired. A server that is not found leaves it false.
    bool refreshNeeded = false;
    if (const auto server = m_serversController->getApiV2ServerConfig(serverId))
        refreshNeeded = server->apiConfig.subscriptionExpiredByServer || server->apiConfig.isPublicKeyExpired();

    SubscriptionController *subscription = m_subscriptionController;
    runRequest(
        [=] {
            Reply reply;
            reply.code = subscription->updateServiceFromGateway(serverId, newCountryCode, isConnectEvent,
                                                                &reply.captcha, &reply.credentials);
            return reply;
        },
        [=, this](const Reply &reply) {
            if (reply.code == ErrorCode::NoError) {
                reportUpdate(refreshNeeded, reloadServiceConfig, newCountryName);
            } else if (reply.code == ErrorCode::ApiCaptchaRequiredError && isShowable(reply.captcha)) {
                startFlow();
                m_pending.action = 1;
                m_pending.serverId = serverId;
                m_pending.newCountryCode = newCountryCode;
                m_pending.newCountryName = newCountryName;
                m_pending.isConnectEvent = isConnectEvent;
                m_pending.reloadServiceConfig = reloadServiceConfig;
                m_pending.subscriptionRefreshNeeded = refreshNeeded;
                m_pending.validateOnSuccess = false;
                m_pending.updateCredentials = reply.credentials;
                m_pending.awaitingUser = true;
                promptCaptcha(reply.captcha);
            } else if (reply.code == ErrorCode::ApiSubscriptionExpiredError) {
                emit subscriptionExpiredOnServer();
            } else {
                report(reply.code);
            }
            finishRequest(QStringLiteral("updateServiceFromGateway"), reply.code == ErrorCode::NoError);
        });
    return true;
}

// Checks the default server's config, updating it where needed. The answer comes as
// configValidated; with no default server it is false at once and no request is sent.
void SubscriptionUiController::validateConfig()
{
    const QString serverId = m_serversController->getDefaultServerId();
    if (serverId.isEmpty()) {
        emit configValidated(false);
        return;
    }
    const bool hasInstalledVpnContainers = m_serversController->hasInstalledVpnContainers(serverId);
    SubscriptionController *subscription = m_subscriptionController;
    runRequest(
        [=] {
            Reply reply;
            reply.code = subscription->validateAndUpdateConfig(serverId, hasInstalledVpnContainers, &reply.captcha,
                                                               &reply.credentials);
            return reply;
        },
        [=, this](const Reply &reply) {
            if (reply.code == ErrorCode::ApiCaptchaRequiredError && isShowable(reply.captcha)) {
                startFlow();
                m_pending.action = 1;
                m_pending.validateOnSuccess = true;
                m_pending.serverId = serverId;
                // The repeat after a captcha goes through the ordinary update request, so it is
                // marked as a connect event here. No country is set, since startFlow has just
                // emptied the fields.
                m_pending.isConnectEvent = true;
                m_pending.updateCredentials = reply.credentials;
                m_pending.awaitingUser = true;
                promptCaptcha(reply.captcha);
            } else if (reply.code == ErrorCode::ApiSubscriptionExpiredError) {
                emit subscriptionExpiredOnServer();
            } else if (reply.code != ErrorCode::NoError) {
                report(reply.code);
            }
            // With a captcha shown this says false for now, so nothing goes on with an unchecked
            // config. Once the captcha is solved, finishUpdateFlow emits configValidated again
            // with true.
            emit configValidated(reply.code == ErrorCode::NoError);
            finishRequest(QStringLiteral("validateConfig"), reply.code == ErrorCode::NoError);
        });
}

bool SubscriptionUiController::deactivateDevice(const QString &serverId)
{
    SubscriptionController *subscription = m_subscriptionController;
    runRequest(
        [=] {
            Reply reply;
            reply.code = subscription->deactivateDevice(serverId);
            return reply;
        },
        [this](const Reply &reply) {
            if (reply.code != ErrorCode::NoError)
                report(reply.code);
            finishRequest(QStringLiteral("deactivateDevice"), reply.code == ErrorCode::NoError);
        });
    return true;
}

bool SubscriptionUiController::deactivateExternalDevice(const QString &serverId, const QString &uuid,
                                                        const QString &serverCountryCode)
{
    SubscriptionController *subscription = m_subscriptionController;
    runRequest(
        [=] {
            Reply reply;
            reply.code = subscription->deactivateExternalDevice(serverId, uuid, serverCountryCode);
            return reply;
        },
        [this](const Reply &reply) {
            if (reply.code != ErrorCode::NoError)
                report(reply.code);
            finishRequest(QStringLiteral("deactivateExternalDevice"), reply.code == ErrorCode::NoError);
        });
    return true;
}

bool SubscriptionUiController::exportNativeConfig(const QString &serverId, const QString &serverCountryCode,
                                                  const QString &fileName)
{
    // Checked before the gateway is asked, because the export issues a config that the account
    // then lists, and there would be no file to put it in.
    if (fileName.isEmpty()) {
        report(ErrorCode::PermissionsError);
        return false;
    }
    SubscriptionController *subscription = m_subscriptionController;
    runRequest(
        [=] {
            Reply reply;
            reply.code = subscription->exportNativeConfig(serverId, serverCountryCode, reply.text);
            return reply;
        },
        [=, this](const Reply &reply) {
            if (reply.code != ErrorCode::NoError) {
                report(reply.code);
                finishRequest(QStringLiteral("exportNativeConfig"), false);
                return;
            }
            // The account is reloaded even if the file could not be written, because the gateway
            // has issued the config by then. That reload is a request of its own, with its own
            // requestFinished after this one; the value passed here tells only whether the file
            // was saved.
            const bool saved = SystemController::saveFile(fileName, reply.text);
            // The account now lists one more issued config.
            getAccountInfo(serverId, true);
            finishRequest(QStringLiteral("exportNativeConfig"), saved);
        });
    return true;
}

bool SubscriptionUiController::revokeNativeConfig(const QString &serverId, const QString &serverCountryCode)
{
    SubscriptionController *subscription = m_subscriptionController;
    runRequest(
        [=] {
            Reply reply;
            reply.code = subscription->revokeNativeConfig(serverId, serverCountryCode);
            return reply;
        },
        [this](const Reply &reply) {
            if (reply.code != ErrorCode::NoError)
                report(reply.code);
            finishRequest(QStringLiteral("revokeNativeConfig"), reply.code == ErrorCode::NoError);
        });
    return true;
}

// --- The service's vpn:// key ---------------------------------------------------

void SubscriptionUiController::prepareVpnKey(const QString &serverId, const std::function<void(bool)> &then)
{
    // Fetches the key, stores it with its QR codes, then calls then exactly once. On failure the
    // error is reported before then(false), so callers must not report it again, and the key and
    // codes of an earlier call stay in place.
    SubscriptionController *subscription = m_subscriptionController;
    runRequest(
        [=] {
            Reply reply;
            reply.code = subscription->prepareVpnKeyExport(serverId, reply.text);
            return reply;
        },
        [this, then](const Reply &reply) {
            if (reply.code != ErrorCode::NoError) {
                report(reply.code);
                then(false);
                return;
            }
            m_vpnKey = reply.text;
            QString payload = m_vpnKey;
            payload.remove(QStringLiteral("vpn://"));
            m_qrCodes = QrCodeHelper::generateQrCodeSeries(payload.toUtf8());
            // Emitted after both the key and the codes are set, so a page that reads them on this
            // signal gets a matching pair.
            emit vpnKeyExportReady();
            then(true);
        });
}

void SubscriptionUiController::prepareVpnKeyExport(const QString &serverId)
{
    prepareVpnKey(serverId,
                  [this](bool ok) { finishRequest(QStringLiteral("prepareVpnKeyExport"), ok); });
}

bool SubscriptionUiController::exportVpnKey(const QString &serverId, const QString &fileName)
{
    if (fileName.isEmpty()) {
        report(ErrorCode::PermissionsError);
        return false;
    }
    prepareVpnKey(serverId, [this, fileName](bool prepared) {
        // A failed preparation was reported already; an older key is never
        // written in place of the one asked for.
        if (!prepared) {
            finishRequest(QStringLiteral("exportVpnKey"), false);
            return;
        }
        // A successful reply can still hold an empty key. It is refused here, so that no empty
        // file is written and passed off as an export.
        if (m_vpnKey.isEmpty()) {
            report(ErrorCode::ApiConfigEmptyError);
            finishRequest(QStringLiteral("exportVpnKey"), false);
            return;
        }
        finishRequest(QStringLiteral("exportVpnKey"), SystemController::saveFile(fileName, m_vpnKey));
    });
    return true;
}

void SubscriptionUiController::copyVpnKeyToClipboard()
{
    // Copies the key of the last successful preparation and fetches nothing itself, so
    // prepareVpnKeyExport has to have finished first. Without a clipboard nothing happens.
    if (QClipboard *clipboard = ApplicationServices::getClipboard())
        clipboard->setText(m_vpnKey);
}

// --- Local operations -----------------------------------------------------------

void SubscriptionUiController::setCurrentProtocol(const QString &serverId, const QString &protocolName)
{
    // This and the protocol calls below go straight to the subscription controller on the calling
    // thread: they do not count as busy and send no requestFinished.
    m_subscriptionController->setCurrentProtocol(serverId, protocolName);
}

bool SubscriptionUiController::isVlessProtocol(const QString &serverId)
{
    return m_subscriptionController->isVlessProtocol(serverId);
}

QString SubscriptionUiController::currentProtocol(const QString &serverId)
{
    return m_subscriptionController->currentProtocol(serverId);
}

QStringList SubscriptionUiController::availableProtocols(const QString &serverId)
{
    return m_subscriptionController->availableProtocols(serverId);
}

void SubscriptionUiController::removeApiConfig(const QString &serverId)
{
    if (!m_subscriptionController->removeApiConfig(serverId)) {
        // Nothing was removed: the stored config stays as it was.
        report(ErrorCode::InternalError);
        return;
    }
    emit apiConfigRemoved(tr("Api config removed"));
}

void SubscriptionUiController::removeServer(const QString &serverId)
{
    // The name as it is before the removal.
    const QString name = m_serversController->getServerName(serverId);
    SubscriptionController *subscription = m_subscriptionController;
    runRequest(
        [=] {
            Reply reply;
            reply.code = subscription->removeServer(serverId) ? ErrorCode::NoError : ErrorCode::InternalError;
            return reply;
        },
        [this, name](const Reply &reply) {
            if (reply.code == ErrorCode::NoError)
                emit apiServerRemoved(tr("Server '%1' was removed").arg(name));
            finishRequest(QStringLiteral("removeServer"), reply.code == ErrorCode::NoError);
        });
}

// --- Account --------------------------------------------------------------------

bool SubscriptionUiController::getAccountInfo(const QString &serverId, bool reload)
{
    // Without a reload the request starts at once. With one it waits first, and the wait counts as
    // a running request so that the window shows busy although no work has begun.
    if (!reload) {
        loadAccountInfo(serverId, false);
        return true;
    }
    // The gateway needs a moment before a change shows in the account.
    if (++m_running == 1)
        emit busyChanged();
    QTimer::singleShot(kAccountReloadDelayMsecs, this, [this, serverId] {
        // The wait gives back its own count before loadAccountInfo takes one for the request, so
        // the two stay balanced however many other requests overlap. The timer has this object as
        // context and does not fire after its destruction.
        if (--m_running == 0)
            emit busyChanged();
        loadAccountInfo(serverId, true);
    });
    return true;
}

void SubscriptionUiController::loadAccountInfo(const QString &serverId, bool reload)
{
    SubscriptionController *subscription = m_subscriptionController;
    runRequest(
        [=] {
            Reply reply;
            reply.code = subscription->getAccountInfo(serverId, reply.object);
            return reply;
        },
        [=, this](const Reply &reply) {
            if (reply.code != ErrorCode::NoError) {
                report(reply.code);
                finishRequest(QStringLiteral("getAccountInfo"), false);
                return;
            }
            // Looked up after the reply and not before, because the server may have been removed
            // while the gateway was asked. Its account is then not shown and the request fails.
            const auto server = m_serversController->getApiV2ServerConfig(serverId);
            if (!server) {
                report(ErrorCode::InternalError);
                finishRequest(QStringLiteral("getAccountInfo"), false);
                return;
            }
            m_apiAccountInfoModel->updateModel(reply.object, server->toJson());
            // Both models take their rows from the account model, so they are refreshed after it
            // has been updated. Without a reload they keep what they hold.
            if (reload) {
                updateApiCountryModel();
                updateApiDevicesModel();
            }
            finishRequest(QStringLiteral("getAccountInfo"), true);
        });
}

void SubscriptionUiController::getRenewalLink(const QString &serverId)
{
    if (serverId.isEmpty()) {
        report(ErrorCode::InternalError);
        return;
    }
    using Result = std::pair<ErrorCode, QString>;
    // The subscription controller hands back a future of its own type here, so runRequest, which
    // starts the work itself and expects a Reply, does not fit. The counting, the handling of a
    // missing result and the order of connect and setFuture follow the same rules as there.
    auto *watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcher<Result>::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (--m_running == 0)
            emit busyChanged();
        const QFuture<Result> future = watcher->future();
        const Result result = future.resultCount() > 0 ? future.result() : Result{ErrorCode::InternalError, {}};
        if (result.first != ErrorCode::NoError) {
            report(result.first);
            finishRequest(QStringLiteral("getRenewalLink"), false);
            return;
        }
        // No link is a valid answer and not an error: the request succeeds, but
        // renewalLinkReceived is not sent, so a page must not wait for that signal alone.
        if (result.second.isEmpty()) {
            finishRequest(QStringLiteral("getRenewalLink"), true);
            return;
        }
        // Only a link the one URL opener would open reaches the page.
        if (!tessaro::ui::isUrlAllowed(QUrl(result.second, QUrl::StrictMode), tessaro::ui::UrlKind::Web)) {
            logger.warning() << "The renewal link of the gateway is no web or mail link; it is not offered";
            report(ErrorCode::InternalError);
            finishRequest(QStringLiteral("getRenewalLink"), false);
            return;
        }
        emit renewalLinkReceived(result.second);
        finishRequest(QStringLiteral("getRenewalLink"), true);
    });
    if (++m_running == 1)
        emit busyChanged();
    watcher->setFuture(m_subscriptionController->getRenewalLink(serverId));
}

void SubscriptionUiController::updateApiCountryModel()
{
    // Reads what loadAccountInfo last put into the account model and asks the gateway for nothing,
    // so it shows current countries and issued configs only after that has run.
    m_apiCountryModel->updateModel(m_apiAccountInfoModel->getAvailableCountries(), QString());
    m_apiCountryModel->updateIssuedConfigsInfo(m_apiAccountInfoModel->getIssuedConfigsInfo());
}

void SubscriptionUiController::updateApiDevicesModel()
{
    // The devices come from the same issued configs as the country model's, joined by this
    // installation's own id. Like there, the account model must have been filled first.
    m_apiDevicesModel->updateModel(m_apiAccountInfoModel->getIssuedConfigsInfo(),
                                   m_settingsController->getInstallationUuid(false));
}

// Makes a newly installed server the default when that disturbs nothing. m_connectedQuery, when
// set, decides alone whether there is a connection; otherwise the connection controller is asked,
// and a missing one counts as not connected. An empty id changes nothing.
void SubscriptionUiController::selectInstalledServer(const QString &serverId)
{
    // While connected, the default server (the one in use) stays. The new
    // server is the one this request stored, whatever was added meanwhile.
    const bool connected = m_connectedQuery ? m_connectedQuery()
                                            : (m_connectionController && m_connectionController->isConnected());
    if (connected || serverId.isEmpty())
        return;
    m_serversController->setDefaultServer(serverId);
}
