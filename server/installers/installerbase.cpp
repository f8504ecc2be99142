/*
 * Builds the starting settings of a container from its type, port and transport, and supplies the
 * behaviour that installers inherit. defaultContainerConfig picks a record type by the container's
 * default protocol and fills it in. generateConfig returns that result unchanged, so an installer
 * that needs more can override it and edit the record it gets. Reading settings back from a server
 * does nothing at this level.
 */
#include "server/installers/installerbase.h"

#include "server/ssh/sshsession.h"

using namespace tessaro;

InstallerBase::InstallerBase(QObject *parent) : QObject(parent) {}

ContainerConfig InstallerBase::defaultContainerConfig(DockerContainer container, int port,
                                                      TransportProto transportProto)
{
    ContainerConfig config;
    config.container = container;
    // Gives the result a record even when no case below assigns one: Proto::Unknown returns with
    // this default TwgProtocolConfig, into which neither port nor transport is written.
    config.protocolConfig = TwgProtocolConfig{};

    const Proto proto = ContainerProps::defaultProtocol(container);
    const QString portText = QString::number(port);
    // The transport's text depends on the protocol too, so proto has to be known first. The port
    // is kept as decimal text, 443 as "443", and its range is not checked here.
    const QString transportText = ProtocolProps::transportProtoToString(transportProto, proto);

    switch (proto) {
    case Proto::OpenVpn: {
        OpenVpnProtocolConfig record;
        record.serverConfig.port = portText;
        record.serverConfig.transportProto = transportText;
        config.protocolConfig = record;
        break;
    }
    case Proto::WireGuard: {
        WireGuardProtocolConfig record;
        record.serverConfig.port = portText;
        record.serverConfig.transportProto = transportText;
        config.protocolConfig = record;
        break;
    }
    case Proto::Twg: {
        TwgProtocolConfig record;
        record.serverConfig.port = portText;
        record.serverConfig.transportProto = transportText;
        config.protocolConfig = record;
        break;
    }
    // Ikev2, like TorWebSite and Dns below, gets a plain default record: the port and transport
    // arguments have no effect on it.
    case Proto::Ikev2:
        config.protocolConfig = Ikev2ProtocolConfig{};
        break;
    // Both protocols share one record type, so the type of the record does not tell them apart;
    // config.container does.
    case Proto::Xray:
    case Proto::SSXray: {
        XrayProtocolConfig record;
        record.serverConfig.port = portText;
        record.serverConfig.transportProto = transportText;
        config.protocolConfig = record;
        break;
    }
    case Proto::TorWebSite:
        config.protocolConfig = TorProtocolConfig{};
        break;
    case Proto::Dns:
        config.protocolConfig = DnsProtocolConfig{};
        break;
    // Sftp and the proxies below keep the port in the record itself, not in a serverConfig, and
    // the transport is dropped.
    case Proto::Sftp: {
        SftpProtocolConfig record;
        record.port = portText;
        config.protocolConfig = record;
        break;
    }
    case Proto::Socks5Proxy: {
        Socks5ProxyProtocolConfig record;
        record.port = portText;
        config.protocolConfig = record;
        break;
    }
    case Proto::MtProxy: {
        MtProxyProtocolConfig record;
        record.port = portText;
        config.protocolConfig = record;
        break;
    }
    case Proto::Telemt: {
        TelemtProtocolConfig record;
        record.port = portText;
        config.protocolConfig = record;
        break;
    }
    case Proto::Unknown:
        break;
    }
    return config;
}

ContainerConfig InstallerBase::generateConfig(DockerContainer container, int port, TransportProto transportProto)
{
    return defaultContainerConfig(container, port, transportProto);
}

// NoError here does not mean that settings were found: config comes back exactly as it was passed
// in.
ErrorCode InstallerBase::extractConfigFromContainer(DockerContainer container, const ServerCredentials &credentials,
                                                    SshSession *session, ContainerConfig &config)
{
    Q_UNUSED(container)
    Q_UNUSED(credentials)
    Q_UNUSED(session)
    Q_UNUSED(config)
    return ErrorCode::NoError;
}
