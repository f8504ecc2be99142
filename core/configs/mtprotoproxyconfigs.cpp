/*
 * Converts the settings of two proxy services to and from JSON and decides whether two records
 * describe the same server setup. Both record types share one reader, one writer and one
 * comparison, which take the key prefix as an argument; the Telemt methods then handle their own
 * fields in a second step on the same object. Tables of keys and members drive reading and writing
 * alike, so a text added to the shared table is stored at once but is compared only if it is also
 * listed in the comparison table.
 */
#include "core/configs/mtprotoproxyconfigs.h"

#include "core/configs/jsonfields.h"

#include <algorithm>

namespace tessaro {

using namespace json;

namespace {

// Part of the stored key names: with another prefix, existing records would read back as defaults.
const QLatin1String mtProxyPrefix{"mtproxy_"};
const QLatin1String telemtPrefix{"telemt_"};

using M = MtProtoProxySettings;
// Prefixed texts; "port" is read and written without the prefix.
constexpr TextKey<M> prefixedTexts[] = {
    {"secret", &M::secret},
    {"tag", &M::tag},
    {"tg_link", &M::tgLink},
    {"tme_link", &M::tmeLink},
    {"public_host", &M::publicHost},
    {"transport_mode", &M::transportMode},
    {"tls_domain", &M::tlsDomain},
    {"workers_mode", &M::workersMode},
    {"workers", &M::workers},
    {"nat_internal_ip", &M::natInternalIp},
    {"nat_external_ip", &M::natExternalIp},
};
// Compared exactly (after the normalised port, transport mode and workers
// mode).
constexpr TextKey<M> comparedTexts[] = {
    {"tls_domain", &M::tlsDomain},          {"secret", &M::secret},   {"tag", &M::tag},
    {"public_host", &M::publicHost},        {"workers", &M::workers}, {"nat_internal_ip", &M::natInternalIp},
    {"nat_external_ip", &M::natExternalIp},
};

using T = TelemtProtocolConfig;
// A missing flag keeps the member's initial value, so an empty object gives true, false, true in
// this order.
constexpr BoolKey<T> telemtFlags[] = {
    {"mask_enabled", &T::maskEnabled},
    {"tls_emulation", &T::tlsEmulation},
    {"use_middle_proxy", &T::useMiddleProxy},
};
constexpr TextKey<T> telemtTexts[] = {{"user_name", &T::userName}};

QString key(QLatin1String prefix, const char *name)
{
    return QString(prefix) + QLatin1String(name);
}

// Expects a freshly constructed record: table texts whose key is missing are left as they are,
// while the other fields are overwritten.
void readSettings(const QJsonObject &json, QLatin1String prefix, MtProtoProxySettings &settings)
{
    settings.port = readText(json, QStringLiteral("port"));
    readFields<M>(json, settings, prefixedTexts, {}, prefix);
    // The fallbacks here repeat the member initialisers in the struct and have to change together
    // with them.
    settings.isEnabled = json.value(key(prefix, "is_enabled")).toBool(true);
    settings.natEnabled = json.value(key(prefix, "nat_enabled")).toBool(false);
    settings.additionalSecrets = readTextList(json, key(prefix, "additional_secrets"), true);
    settings.isThirdPartyConfig = readThirdPartyFlag(json);
}

void writeSettings(QJsonObject &json, QLatin1String prefix, const MtProtoProxySettings &settings)
{
    writeText(json, QStringLiteral("port"), settings.port);
    writeFields<M>(json, settings, prefixedTexts, {}, prefix);
    // Written even when false, since a missing key reads back as true and a disabled proxy would
    // come back enabled.
    json.insert(key(prefix, "is_enabled"), settings.isEnabled);
    json.insert(key(prefix, "nat_enabled"), settings.natEnabled);
    writeTextList(json, key(prefix, "additional_secrets"), settings.additionalSecrets);
    writeThirdPartyFlag(json, settings.isThirdPartyConfig);
}

QString orDefault(const QString &value, const char *fallback)
{
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

// Works on its own copy, so the record keeps its order. Sorting makes "b", "", "a" equal to "a",
// "b"; repeated entries stay and count.
QStringList normalisedSecrets(QStringList secrets)
{
    secrets.removeAll(QString());
    std::sort(secrets.begin(), secrets.end());
    return secrets;
}

// The share links and the third-party flag are left out. The NAT addresses count even while NAT is
// off.
bool settingsEqual(const MtProtoProxySettings &a, const MtProtoProxySettings &b)
{
    return a.effectivePort() == b.effectivePort() &&
           orDefault(a.transportMode, "standard") == orDefault(b.transportMode, "standard") &&
           orDefault(a.workersMode, "auto") == orDefault(b.workersMode, "auto") && textsEqual<M>(a, b, comparedTexts) &&
           a.natEnabled == b.natEnabled && a.isEnabled == b.isEnabled &&
           normalisedSecrets(a.additionalSecrets) == normalisedSecrets(b.additionalSecrets);
}

} // namespace

QString MtProtoProxySettings::effectivePort() const
{
    return orDefault(port, "443");
}

MtProxyProtocolConfig MtProxyProtocolConfig::fromJson(const QJsonObject &json)
{
    MtProxyProtocolConfig config;
    readSettings(json, mtProxyPrefix, config);
    return config;
}

QJsonObject MtProxyProtocolConfig::toJson() const
{
    QJsonObject json;
    writeSettings(json, mtProxyPrefix, *this);
    return json;
}

bool MtProxyProtocolConfig::isServerSettingsEqual(const MtProxyProtocolConfig &other) const
{
    return settingsEqual(*this, other);
}

TelemtProtocolConfig TelemtProtocolConfig::fromJson(const QJsonObject &json)
{
    TelemtProtocolConfig config;
    readSettings(json, telemtPrefix, config);
    readFields<T>(json, config, telemtTexts, telemtFlags, telemtPrefix);
    return config;
}

QJsonObject TelemtProtocolConfig::toJson() const
{
    QJsonObject json;
    writeSettings(json, telemtPrefix, *this);
    writeFields<T>(json, *this, telemtTexts, telemtFlags, telemtPrefix);
    return json;
}

bool TelemtProtocolConfig::isServerSettingsEqual(const TelemtProtocolConfig &other) const
{
    // The user name has no default to stand in for it, so empty equals only empty.
    return settingsEqual(*this, other) && maskEnabled == other.maskEnabled && tlsEmulation == other.tlsEmulation &&
           useMiddleProxy == other.useMiddleProxy && userName == other.userName;
}

} // namespace tessaro
