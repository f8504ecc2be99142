#pragma once

// The identities of the pages. The key of each value is also the file name
// of its page under "qrc:/ui/qml/Pages2/"; values are stable (QML and the
// controllers pass them as numbers).

#include <QObject>

namespace PageLoader {
Q_NAMESPACE

enum PageEnum : int {
    PageStart = 0,
    PageHome,
    PageShare,
    PageDeinstalling,
    PageSettingsServersList,
    PageSettings,
    PageSettingsServerData,
    PageSettingsServerInfo,
    PageSettingsServerProtocols,
    PageSettingsServerServices,
    PageSettingsServerProtocol,
    PageSettingsConnection,
    PageSettingsDns,
    PageSettingsApplication,
    PageSettingsNewsNotifications,
    PageSettingsNewsDetail,
    PageSettingsBackup,
    PageSettingsAbout,
    PageSettingsLogging,
    PageSettingsSplitTunneling,
    PageSettingsAppSplitTunneling,
    PageSettingsKillSwitch,
    PageSettingsApiServerInfo,
    PageSettingsApiAvailableCountries,
    PageSettingsApiSupport,
    PageSettingsApiInstructions,
    PageSettingsApiNativeConfigs,
    PageSettingsApiDevices,
    PageSettingsApiSubscriptionKey,
    PageSettingsKillSwitchExceptions,
    PageServiceSftpSettings,
    PageServiceTorWebsiteSettings,
    PageServiceDnsSettings,
    PageServiceSocksProxySettings,
    PageServiceMtProxySettings,
    PageServiceTelemtSettings,
    PageSetupWizardStart,
    PageSetupWizardCredentials,
    PageSetupWizardProtocols,
    PageSetupWizardEasy,
    PageSetupWizardProtocolSettings,
    PageSetupWizardInstalling,
    PageSetupWizardConfigSource,
    PageSetupWizardTextKey,
    PageSetupWizardViewConfig,
    PageSetupWizardQrReader,
    PageSetupWizardApiServicesList,
    PageSetupWizardApiFreeInfo,
    PageProtocolOpenVpnSettings,
    PageProtocolXraySettings,
    PageProtocolWireGuardSettings,
    PageProtocolTwgSettings,
    PageProtocolIKev2Settings, // no page file: IKEv2 has no settings page
    PageProtocolRaw,
    PageProtocolWireGuardClientSettings,
    PageProtocolTwgClientSettings,
    PageShareFullAccess,
    PageShareConnection,
    PageSetupWizardApiPremiumInfo,
    PageSetupWizardApiTrialEmail,
    PageDevMenu,
    PageProtocolXraySnapshots,
    PageProtocolXrayTransportSettings,
    PageProtocolXrayXmuxSettings,
    PageProtocolXrayXPaddingSettings,
    PageProtocolXrayFlowSettings,
    PageProtocolXraySecuritySettings,
    PageProtocolXrayXPaddingBytesSettings,
};
Q_ENUM_NS(PageEnum)

// The number of pages (values 0 to pageCount - 1).
inline constexpr int pageCount = PageProtocolXrayXPaddingBytesSettings + 1;

} // namespace PageLoader
