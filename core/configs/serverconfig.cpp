/*
 * Turns stored server JSON into records and back. Each kind's fromJson goes through readOwnServer,
 * which reads the common fields and then derives the display name; each toJson starts from
 * commonJson, and the admin kind adds its login fields. Non-empty container elements of an unknown
 * kind and numeric ports that are no port are held beside the parsed fields, so that reading and
 * writing a server does not lose them. DNS settings and credentials are worked out from the fields
 * on request and leave the record unchanged.
 */
#include "core/configs/serverconfig.h"

#include "core/configs/jsonfields.h"
#include "core/utils/networkutilities.h"

#include <QJsonArray>

namespace tessaro {

TESSARO_DEFINE_OUT_OF_LINE_MEMBERS(ServerConfigBase);
TESSARO_DEFINE_OUT_OF_LINE_MEMBERS(SelfHostedAdminServerConfig);

using namespace json;

namespace {

// The fallback is returned unchecked, so an empty or malformed default reaches the caller as it
// is.
QString dnsOr(const QString &dns, const QString &fallback)
{
    return NetworkUtilities::checkIPv4Format(dns) ? dns : fallback;
}

// Credentials travel through queued signals and QVariants under the short
// type name "ServerCredentials".
void registerServerCredentials()
{
    qRegisterMetaType<ServerCredentials>("ServerCredentials");
}
// Runs the registration during static initialisation, so no start-up code has to call it before
// the type name is used.
Q_CONSTRUCTOR_FUNCTION(registerServerCredentials)

} // namespace

QString privateDnsResolverAddress()
{
    return QStringLiteral("172.29.172.254");
}

ContainerConfig ServerConfigBase::getContainerConfig(DockerContainer container) const
{
    // A miss does not insert anything, so asking for a kind that is not stored cannot make it show
    // up in the written JSON.
    return containers.value(container);
}

void ServerConfigBase::setContainerConfig(DockerContainer container, const ContainerConfig &config)
{
    // The map key itself is not stored: writeCommon writes only the values, and readCommon takes
    // the key from config.container. The two must agree, or the config comes back under another
    // kind.
    containers.insert(container, config);
}

DnsSettings ServerConfigBase::getDnsSettings(const QString &primaryDefault, const QString &secondaryDefault) const
{
    // The two addresses fall back independently: a valid dns1 with an empty dns2 gives dns1 and
    // secondaryDefault.
    return {dnsOr(dns1, primaryDefault), dnsOr(dns2, secondaryDefault)};
}

// Expects a freshly built record. Containers are added to what is already there, so a second read
// into the same record would append the unknown elements twice.
void ServerConfigBase::readCommon(const QJsonObject &json)
{
    description = readText(json, QStringLiteral("description"));
    hostName = readText(json, QStringLiteral("hostName"));
    // Later elements of one kind replace earlier ones.
    const QJsonArray array = json.value(QLatin1String("containers")).toArray();
    for (const QJsonValue &element : array) {
        const ContainerConfig config = ContainerConfig::fromJson(element.toObject());
        if (config.container == ContainerEnumNS::None) {
            // toObject() gives an empty object for an element that is no object, such as a number,
            // so those are dropped together with {}.
            if (!element.toObject().isEmpty())
                unknownContainers.append(element.toObject());
            continue;
        }
        containers.insert(config.container, config);
    }
    // Not checked against the containers just read: the default may name a kind that the map does
    // not hold.
    defaultContainer = ContainerProps::containerFromString(readText(json, QStringLiteral("defaultContainer")));
    dns1 = readText(json, QStringLiteral("dns1"));
    dns2 = readText(json, QStringLiteral("dns2"));
}

void ServerConfigBase::writeCommon(QJsonObject &json) const
{
    writeText(json, QStringLiteral("description"), description);
    writeText(json, QStringLiteral("hostName"), hostName);
    if (!containers.isEmpty() || !unknownContainers.isEmpty()) {
        QJsonArray array;
        // Stored order is not preserved. An array of an unknown X, then B, then A, where A is the
        // lower kind, is written as A, B, X.
        for (const ContainerConfig &config : containers) // ascending kind order
            array.append(config.toJson());
        for (const QJsonObject &unknown : unknownContainers)
            array.append(unknown);
        json.insert(QLatin1String("containers"), array);
    }
    // None is expressed by leaving the key out.
    if (defaultContainer != ContainerEnumNS::None)
        json.insert(QLatin1String("defaultContainer"), ContainerProps::containerToString(defaultContainer));
    writeText(json, QStringLiteral("dns1"), dns1);
    writeText(json, QStringLiteral("dns2"), dns2);
}

void ServerConfigBase::readOwnServer(const QJsonObject &json)
{
    readCommon(json);
    // Derived once, at read time: changing description or hostName afterwards leaves displayName
    // as it was.
    displayName = ownServerDisplayName(json);
}

// Works on the raw JSON, so a name can be had without building a record. An empty description with
// the host "vps" gives "vps"; with both empty the name is empty.
QString ServerConfigBase::ownServerDisplayName(const QJsonObject &json)
{
    const QString description = readText(json, QStringLiteral("description"));
    return description.isEmpty() ? readText(json, QStringLiteral("hostName")) : description;
}

QJsonObject ServerConfigBase::commonJson() const
{
    QJsonObject json;
    writeCommon(json);
    return json;
}

SelfHostedAdminServerConfig SelfHostedAdminServerConfig::fromJson(const QJsonObject &json)
{
    SelfHostedAdminServerConfig server;
    server.readOwnServer(json);
    server.userName = readText(json, QStringLiteral("userName"));
    server.password = readText(json, QStringLiteral("password"));
    const QJsonValue port = json.value(QLatin1String("port"));
    // Both readers get the same value and split it: a stored 22.5 leaves port at 0 and goes to
    // unreadablePort, from where toJson writes 22.5 again.
    server.port = readPortNumber(port);
    server.unreadablePort = unreadablePortNumber(port);
    return server;
}

QJsonObject SelfHostedAdminServerConfig::toJson() const
{
    QJsonObject json = commonJson();
    writeText(json, QStringLiteral("userName"), userName);
    writeText(json, QStringLiteral("password"), password);
    // A port set later takes precedence, and the kept unreadable value then no longer reaches the
    // JSON.
    if (port > 0)
        json.insert(QLatin1String("port"), port);
    else if (!unreadablePort.isUndefined())
        json.insert(QLatin1String("port"), unreadablePort);
    return json;
}

ServerCredentials SelfHostedAdminServerConfig::credentials() const
{
    ServerCredentials result;
    result.hostName = hostName;
    result.userName = userName;
    result.secretData = password;
    // Replaces the default of 22 in ServerCredentials even when the stored port is 0, so
    // isComplete() stays false for a server without a port.
    result.port = port;
    return result;
}

// Does not look at hostName, unlike ServerCredentials::isComplete(), so true here does not yet
// mean that a login has all it needs.
bool SelfHostedAdminServerConfig::hasCredentials() const
{
    return !userName.isEmpty() && !password.isEmpty() && port > 0;
}

DnsSettings SelfHostedAdminServerConfig::getDnsSettings(bool useTessaroDns, const QString &primaryDefault,
                                                        const QString &secondaryDefault) const
{
    const bool privateResolver = useTessaroDns && containers.contains(ContainerEnumNS::Dns);
    // Only the primary default is swapped: a valid dns1 still wins, and the secondary address is
    // unaffected. The call resolves to the base overload, which the using declaration in the class
    // keeps visible.
    return getDnsSettings(privateResolver ? privateDnsResolverAddress() : primaryDefault, secondaryDefault);
}

void SelfHostedAdminServerConfig::clearContainerClientConfig(DockerContainer container)
{
    if (ContainerProps::containerService(container) == ServiceType::Other)
        return;
    // Edits the stored entry in place; clearing the copy that getContainerConfig returns would
    // change nothing here.
    const auto it = containers.find(container);
    if (it != containers.end())
        it->clearClientConfig();
}

SelfHostedUserServerConfig SelfHostedUserServerConfig::fromJson(const QJsonObject &json)
{
    SelfHostedUserServerConfig server;
    server.readOwnServer(json);
    return server;
}

QJsonObject SelfHostedUserServerConfig::toJson() const
{
    // Equal fields give the same JSON as NativeServerConfig::toJson(): the kind is not recorded,
    // so it has to be known or worked out before a reader is chosen.
    return commonJson();
}

NativeServerConfig NativeServerConfig::fromJson(const QJsonObject &json)
{
    NativeServerConfig server;
    server.readOwnServer(json);
    return server;
}

QJsonObject NativeServerConfig::toJson() const
{
    return commonJson();
}

} // namespace tessaro
