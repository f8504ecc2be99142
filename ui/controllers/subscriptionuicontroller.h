#pragma once

// SubscriptionUiController: the QML face of every gateway-service action
// ("SubscriptionUiController" in QML): the services list, the free service
// and trials, country and protocol changes and reloads of a gateway server,
// config validation on the connect road, account information into the
// account, country and device models, devices and native configs, the
// service's vpn:// key as text, file and QR codes, the renewal link, removing
// the downloaded config or the whole gateway server, and the captcha dialog
// when the gateway asks for a captcha.
//
// Waiting: every call that talks to the gateway runs on a worker thread and
// answers on the GUI thread; the window never waits. Such a slot returns at
// once: false when it was refused before anything was sent (and reported
// through errorOccurred), true when the request went out. Its outcome comes
// as the signals below and, for every such slot, a final
// requestFinished(slotName, success). busy is true while any request runs.
//
// The captcha flow: a 1117 reply with a captcha that decodes as an image
// (Base64 within kMaxCaptchaImageBytes, a PNG, JPEG, GIF or BMP picture that
// Qt's image readers read; never a drawing such as SVG) starts
// or continues the flow with captchaRequired; any other captcha reply is
// reported as the error it is and no dialog opens. One flow is pending at a
// time; a new one replaces it. While the answer to a solution or a refresh
// is awaited, a second one for the same flow is ignored; an answer that
// arrives after its flow was replaced still reports its outcome but leaves
// the new flow alone.
//
// Texts from the gateway or from stored servers that reach a page inside a
// message or the captcha hint are HTML-escaped (pages may show them as rich
// text); renewal links are passed on only when the one URL opener would
// open them (https, http, mailto).
//
// GUI thread only. None of the pointers is owned; all outlive this object,
// and the non-QObject controllers live until the process ends.

#include "core/errorcodes.h"
#include "gateway/gatewayconfigdecoding.h"
#include "gateway/subscriptioncontroller.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class ApiAccountInfoModel;
class ApiBenefitsModel;
class ApiCountryModel;
class ApiDevicesModel;
class ApiServicesModel;
class ApiSubscriptionPlansModel;
class ConnectionController;
class ServersController;
class ServicesCatalogController;
class SettingsController;

class SubscriptionUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList qrCodes READ getQrCodes NOTIFY vpnKeyExportReady)
    Q_PROPERTY(int qrCodesCount READ getQrCodesCount NOTIFY vpnKeyExportReady)
    Q_PROPERTY(QString vpnKey READ getVpnKey NOTIFY vpnKeyExportReady)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)

public:
    // Larger captcha images are not shown (the flow is reported as 1117).
    static constexpr int kMaxCaptchaImageBytes = 512 * 1024;
    // The pause before account information is read again after a change.
    static constexpr int kAccountReloadDelayMsecs = 1000;

    // The one pending captcha action.
    struct PendingCaptchaAction
    {
        int action = 0; // 0: import of the selected free service, 1: update of a stored server
        QString userCountryCode;
        QString serviceType;
        QString serviceProtocol;
        ProtocolData importCredentials;
        QString serverId;
        QString newCountryCode;
        QString newCountryName;
        bool isConnectEvent = false;
        bool reloadServiceConfig = false;
        bool subscriptionRefreshNeeded = false;
        bool validateOnSuccess = false;
        ProtocolData updateCredentials;
        bool awaitingUser = false;
    };

    SubscriptionUiController(ServersController *serversController, ApiServicesModel *apiServicesModel,
                             ServicesCatalogController *servicesCatalogController,
                             SubscriptionController *subscriptionController,
                             ApiSubscriptionPlansModel *apiSubscriptionPlansModel, ApiBenefitsModel *apiBenefitsModel,
                             ApiAccountInfoModel *apiAccountInfoModel, ApiCountryModel *apiCountryModel,
                             ApiDevicesModel *apiDevicesModel, SettingsController *settingsController,
                             ConnectionController *connectionController, QObject *parent = nullptr);

    QStringList getQrCodes() const { return m_qrCodes; }
    int getQrCodesCount() const { return int(m_qrCodes.size()); }
    QString getVpnKey() const { return m_vpnKey; }
    bool isBusy() const { return m_running > 0; }
    const PendingCaptchaAction &pendingCaptchaAction() const { return m_pending; }

    // Replaces ConnectionController::isConnected as the answer to "is a
    // tunnel up", for tests that run without one.
    void setConnectedQuery(std::function<bool()> query) { m_connectedQuery = std::move(query); }

    // Whether a captcha image may be shown: Base64 of at most
    // kMaxCaptchaImageBytes bytes that Qt reads as a picture (PNG, JPEG,
    // GIF or BMP) of at most 4096 by 4096 pixels.
    static bool isShowableCaptchaImage(const QString &imageBase64);

public slots:
    bool exportNativeConfig(const QString &serverId, const QString &serverCountryCode, const QString &fileName);
    bool revokeNativeConfig(const QString &serverId, const QString &serverCountryCode);
    bool exportVpnKey(const QString &serverId, const QString &fileName);
    void prepareVpnKeyExport(const QString &serverId);
    void copyVpnKeyToClipboard();
    bool fillAvailableServices();
    bool importPremiumFromAppStore(const QString &storeProductId);
    bool importFreeFromGateway();
    bool restoreServiceFromAppStore();
    bool importTrialFromGateway(const QString &email);
    bool updateServiceFromGateway(const QString &serverId, const QString &newCountryCode,
                                  const QString &newCountryName, bool reloadServiceConfig = false);
    bool deactivateDevice(const QString &serverId);
    bool deactivateExternalDevice(const QString &serverId, const QString &uuid, const QString &serverCountryCode);
    void validateConfig();
    void setCurrentProtocol(const QString &serverId, const QString &protocolName);
    bool isVlessProtocol(const QString &serverId);
    QString currentProtocol(const QString &serverId);
    QStringList availableProtocols(const QString &serverId);
    bool isCaptchaAwaitingUser();
    void onCaptchaSolved(const QString &captchaId, const QString &solution);
    void onRefreshCaptchaRequested();
    void removeApiConfig(const QString &serverId);
    void removeServer(const QString &serverId);
    bool getAccountInfo(const QString &serverId, bool reload);
    void getRenewalLink(const QString &serverId);
    void updateApiCountryModel();
    void updateApiDevicesModel();

signals:
    void configValidated(bool isValid);
    void errorOccurred(tessaro::ErrorCode errorCode);
    void trialEmailError(const QString &message);
    void subscriptionExpiredOnServer();
    void renewalLinkReceived(const QString &url);
    void installServerFromApiFinished(const QString &message, int preferredDefaultServerIndex = -1);
    void changeApiCountryFinished(const QString &message);
    void reloadServerFromApiFinished(const QString &message);
    void updateServerFromApiFinished();
    void subscriptionRefreshNeeded();
    void apiConfigRemoved(const QString &message);
    void apiServerRemoved(const QString &message);
    void vpnKeyExportReady();
    void captchaRequired(const QString &captchaId, const QString &captchaImageBase64, const QString &hint);
    void captchaFlowDismissRequested();
    // Declared for the signal wiring; never emitted here.
    void unsupportedConnectDrawerRequested();
    // The end of a slot's gateway request (see above).
    void requestFinished(const QString &request, bool success);
    void busyChanged();

private:
    // What a worker's gateway call hands back.
    struct Reply
    {
        tessaro::ErrorCode code = tessaro::ErrorCode::NoError;
        CaptchaInfo captcha;
        ProtocolData credentials;
        QString text;
        QJsonObject object;
        // The server a request stored.
        QString serverId;
    };
    using Work = std::function<Reply()>;
    using Done = std::function<void(const Reply &)>;

    // Runs work on a worker thread and done with its reply on this thread
    // (not at all when this object is gone by then).
    void runRequest(Work work, Done done);
    void finishRequest(const QString &request, bool success);
    void report(tessaro::ErrorCode code);

    static bool isShowable(const CaptchaInfo &captcha);
    void promptCaptcha(const CaptchaInfo &captcha);
    // Resets the pending record for a new flow; returns its id.
    quint64 startFlow();
    bool isCurrentFlow(quint64 flowId) const { return flowId == m_flowId && m_pending.awaitingUser; }
    void emitInstallMessage(const QString &newServerId);
    void reportUpdate(bool refreshNeeded, bool reloadServiceConfig, const QString &newCountryName);
    void finishUpdateFlow(const PendingCaptchaAction &pending, quint64 flowId);
    void onUpdateFlowFailed(tessaro::ErrorCode code, quint64 flowId);
    void prepareVpnKey(const QString &serverId, const std::function<void(bool)> &then);
    void loadAccountInfo(const QString &serverId, bool reload);
    // Makes the server a request stored the default one (not while connected).
    void selectInstalledServer(const QString &serverId);

    ServersController *m_serversController;
    ApiServicesModel *m_apiServicesModel;
    ServicesCatalogController *m_servicesCatalogController;
    SubscriptionController *m_subscriptionController;
    ApiSubscriptionPlansModel *m_apiSubscriptionPlansModel;
    ApiBenefitsModel *m_apiBenefitsModel;
    ApiAccountInfoModel *m_apiAccountInfoModel;
    ApiCountryModel *m_apiCountryModel;
    ApiDevicesModel *m_apiDevicesModel;
    SettingsController *m_settingsController;
    ConnectionController *m_connectionController;

    PendingCaptchaAction m_pending;
    quint64 m_flowId = 0;
    bool m_captchaAnswerRunning = false;
    QStringList m_qrCodes;
    QString m_vpnKey;
    int m_running = 0;
    std::function<bool()> m_connectedQuery;
};
