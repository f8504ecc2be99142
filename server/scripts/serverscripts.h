#pragma once

// The scripts, Dockerfiles and client config templates that the client runs
// on a user's server, and the variables filled into them.
//
// They lie in the resources under ":/server_scripts": the host scripts at the
// top, one folder per container kind below. hostScript and containerScript
// load them; genBaseVars and genContainerVars make the variable lists that
// substituteScriptVars (scriptvars.h) fills in before a text is sent.

#include "core/catalogue/containerprops.h"
#include "core/configs/containerconfig.h"
#include "core/configs/servercredentials.h"
#include "server/scripts/scriptvars.h"

#include <QString>

namespace tessaro {

enum class HostScriptType : int {
    PrepareHost = 0,
    InstallDocker = 1,
    InstallConntrack = 2,
    BuildContainer = 3,
    RemoveContainer = 4,
    RemoveAllContainers = 5,
    SetupHostFirewall = 6,
    CheckConnection = 7,
    CheckServerIsBusy = 8,
    CheckUserInSudo = 9,
};

enum class ContainerScriptType : int {
    Dockerfile = 0,
    RunContainer = 1,
    ConfigureContainer = 2,
    ContainerStartup = 3,
    OpenVpnTemplate = 4,
    WireGuardTemplate = 5,
    TwgTemplate = 6,
    XrayTemplate = 7,
};

// File names; empty for a value outside the enumeration.
QString hostScriptName(HostScriptType type);
QString containerScriptName(ContainerScriptType type);
// The resource folder of a container kind; empty for kinds without scripts.
QString scriptFolder(DockerContainer container);

// The text of ":/server_scripts/<name>", line ends as stored (CR-LF). Empty
// when missing (logged at debug level) or empty (logged).
QString hostScript(HostScriptType type);
// The text of ":/server_scripts/<folder>/<name>" with every "\r" removed.
// Empty when missing (logged) or empty.
QString containerScript(ContainerScriptType type, DockerContainer container);

// The fake-TLS domain of the MTProto proxies when none is set.
inline constexpr QLatin1String mtProtoDefaultTlsDomain{"www.google.com"};

// Variables that every script gets. An empty DNS argument gives Google's
// public resolvers. "$SERVER_IP_ADDRESS" is left out when the host name
// cannot be resolved.
ScriptVars genBaseVars(const ServerCredentials &credentials, DockerContainer container,
                       const QString &primaryDns = {}, const QString &secondaryDns = {});

// Variables of the container's protocol settings; empty for protocols
// without any, and when the config holds another protocol's record.
ScriptVars genContainerVars(DockerContainer container, const ContainerConfig &containerConfig);

ScriptVars genTwgVars(const ContainerConfig &containerConfig);
ScriptVars genWireGuardVars(const ContainerConfig &containerConfig);
ScriptVars genOpenVpnVars(const ContainerConfig &containerConfig);
ScriptVars genXrayVars(const ContainerConfig &containerConfig);
ScriptVars genSftpVars(const ContainerConfig &containerConfig);
ScriptVars genSocks5ProxyVars(const ContainerConfig &containerConfig);
ScriptVars genMtProxyVars(const ContainerConfig &containerConfig);
ScriptVars genTelemtVars(const ContainerConfig &containerConfig);

} // namespace tessaro
