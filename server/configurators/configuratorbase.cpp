/*
 * Fills DNS placeholders in a client config's text and gives callers that hold whole container
 * configs the same operations as those with a protocol config. The container forms unwrap the
 * protocol config, run the virtual form on it and put the result back. By default both the local
 * and the export path end in fillDnsVars, which reads the text, replaces the placeholders and
 * writes it back through the two free text functions.
 */
#include "server/configurators/configuratorbase.h"

namespace {

const QString kPrimaryDnsPlaceholder = QStringLiteral("$PRIMARY_DNS");
const QString kSecondaryDnsPlaceholder = QStringLiteral("$SECONDARY_DNS");

// The client-part accessors live on the container config; the container kind
// plays no part in them.
tessaro::ContainerConfig wrap(const tessaro::ProtocolConfig &protocolConfig)
{
    tessaro::ContainerConfig config;
    config.protocolConfig = protocolConfig;
    return config;
}

} // namespace

namespace tessaro {

ConnectionSettings ConnectionSettings::fromLocal(const LocalConnectionSettings &local)
{
    ConnectionSettings settings;
    settings.primaryDns = local.primaryDns;
    settings.secondaryDns = local.secondaryDns;
    settings.isApiConfig = local.isGatewayServer;
    settings.isSitesSplitTunnelingEnabled = local.sitesSplitTunnelingEnabled;
    settings.routeMode = local.routeMode;
    return settings;
}

} // namespace tessaro

QString clientConfigText(const tessaro::ProtocolConfig &protocolConfig)
{
    return wrap(protocolConfig).getNativeConfig();
}

void setClientConfigText(tessaro::ProtocolConfig &protocolConfig, const QString &text)
{
    tessaro::ContainerConfig config = wrap(protocolConfig);
    // Without this check a record that has no client part would be handed to setNativeConfig;
    // returning here leaves it as it was.
    if (!config.hasClientConfig())
        return;
    config.setNativeConfig(text);
    // wrap works on a copy, so the edited protocol config has to be assigned back or the new text
    // would be lost.
    protocolConfig = config.protocolConfig;
}

ConfiguratorBase::ConfiguratorBase(SshSession *sshSession, QObject *parent)
    : QObject(parent)
    , m_sshSession(sshSession)
{
}

tessaro::ProtocolConfig ConfiguratorBase::applyLocalSettings(const tessaro::ConnectionSettings &settings,
                                                             tessaro::ProtocolConfig protocolConfig)
{
    // protocolConfig is a by-value parameter, so the caller's stored config keeps its placeholders
    // and can be adapted again with other DNS settings.
    fillDnsVars(settings.dns(), protocolConfig);
    return protocolConfig;
}

tessaro::ProtocolConfig ConfiguratorBase::applyExportSettings(const tessaro::DnsSettings &dns,
                                                              tessaro::ProtocolConfig protocolConfig)
{
    fillDnsVars(dns, protocolConfig);
    return protocolConfig;
}

tessaro::ContainerConfig ConfiguratorBase::applyLocalSettings(const tessaro::LocalConnectionSettings &settings,
                                                              tessaro::ContainerConfig containerConfig)
{
    // The converted settings type selects the virtual overload, so a subclass's override runs
    // here.
    containerConfig.protocolConfig =
        applyLocalSettings(tessaro::ConnectionSettings::fromLocal(settings), containerConfig.protocolConfig);
    return containerConfig;
}

tessaro::ContainerConfig ConfiguratorBase::applyExportSettings(const tessaro::DnsSettings &dns,
                                                               tessaro::ContainerConfig containerConfig)
{
    containerConfig.protocolConfig = applyExportSettings(dns, containerConfig.protocolConfig);
    return containerConfig;
}

void ConfiguratorBase::fillDnsVars(const tessaro::DnsSettings &dns, tessaro::ProtocolConfig &protocolConfig)
{
    QString text = clientConfigText(protocolConfig);
    if (text.isEmpty())
        return;
    // With primary "A" and secondary "B", the text "$PRIMARY_DNS, $SECONDARY_DNS" becomes "A, B";
    // an empty value just removes its placeholder.
    text.replace(kPrimaryDnsPlaceholder, dns.primaryDns, Qt::CaseSensitive);
    text.replace(kSecondaryDnsPlaceholder, dns.secondaryDns, Qt::CaseSensitive);
    setClientConfigText(protocolConfig, text);
}
