/*
 * Answers questions about a DockerContainer value from fixed tables and switches: its name
 * strings, default protocol, service type, display texts, and place in the set-up pages. Nothing
 * is stored between calls, and the maps are built anew each time. Two lookups build on others: a
 * name is parsed by comparing it with the names containerToString makes, and the protocol name and
 * service type go through defaultProtocol to ProtocolProps. Cloak and ShadowSocks are still named
 * and described but have no protocol of their own, so several methods treat them apart. A new
 * container therefore has to be considered in each switch and map, since many fall back silently
 * to a default.
 */
#include "core/catalogue/containerprops.h"

#include "core/catalogue/enumkeys.h"

namespace tessaro {

using namespace ContainerEnumNS;
using catalogue::lowerKey;
using catalogue::trq;

QList<DockerContainer> ContainerProps::allContainers()
{
    return catalogue::allValues<DockerContainer>();
}

// Four values have their names spelled out; the others get "tessaro-" and their lowerKey.
// containerFromString accepts exactly these strings, so changing one here also stops the old
// spelling from being recognised there.
QString ContainerProps::containerToString(DockerContainer container)
{
    switch (container) {
    case DockerContainer::None:
        return QStringLiteral("none");
    case DockerContainer::Cloak:
        return QStringLiteral("tessaro-openvpn-cloak");
    case DockerContainer::Twg:
        return QStringLiteral("tessaro-twg");
    case DockerContainer::Twg2:
        return QStringLiteral("tessaro-twg2");
    default:
        break;
    }
    const QString key = lowerKey(container);
    // A value without a key gives a null string, not the bare prefix "tessaro-", which would look
    // like a name.
    return key.isEmpty() ? QString() : QStringLiteral("tessaro-") + key;
}

// Tries every container in turn, so there is no second table to keep in step with
// containerToString. Whole strings are compared, case included: "tessaro-twg2" passes over Twg,
// whose name is only its beginning, and finds Twg2. Text that matches nothing gives None, the same
// answer as "none", so a caller that must tell them apart has to look at the text itself.
DockerContainer ContainerProps::containerFromString(const QString &container)
{
    for (DockerContainer c : allContainers()) {
        if (containerToString(c) == container)
            return c;
    }
    return DockerContainer::None;
}

// The short name without the "tessaro-" prefix. It cannot be turned back into one container,
// because Twg and Twg2 both give "twg". Ipsec is named after its protocol, "ikev2".
QString ContainerProps::containerTypeToString(DockerContainer container)
{
    switch (container) {
    case DockerContainer::None:
        return QStringLiteral("none");
    case DockerContainer::Ipsec:
        return QStringLiteral("ikev2");
    case DockerContainer::Twg:
    case DockerContainer::Twg2:
        return QStringLiteral("twg");
    default:
        return lowerKey(container);
    }
}

// The index is the enum's numeric value, not a position in a list on screen. The cast checks
// nothing, so the caller must pass the value of a real container. The same holds for the other
// overloads that take an int.
QString ContainerProps::containerTypeToString(int containerIndex)
{
    return containerTypeToString(static_cast<DockerContainer>(containerIndex));
}

// The switch has no default label, so a compiler that warns about unhandled enum values can point
// out a new container here. Twg and Twg2 share one protocol, so the protocol alone does not tell
// which of them is meant.
Proto ContainerProps::defaultProtocol(DockerContainer container)
{
    switch (container) {
    case DockerContainer::Twg:
    case DockerContainer::Twg2:
        return Proto::Twg;
    case DockerContainer::WireGuard:
        return Proto::WireGuard;
    case DockerContainer::OpenVpn:
        return Proto::OpenVpn;
    case DockerContainer::Ipsec:
        return Proto::Ikev2;
    case DockerContainer::Xray:
        return Proto::Xray;
    case DockerContainer::SSXray:
        return Proto::SSXray;
    case DockerContainer::TorWebSite:
        return Proto::TorWebSite;
    case DockerContainer::Dns:
        return Proto::Dns;
    case DockerContainer::Sftp:
        return Proto::Sftp;
    case DockerContainer::Socks5Proxy:
        return Proto::Socks5Proxy;
    case DockerContainer::MtProxy:
        return Proto::MtProxy;
    case DockerContainer::Telemt:
        return Proto::Telemt;
    // No protocol belongs to these three. containerToProtocolString and containerService catch
    // some of them before asking here; whoever else calls this must be ready for Unknown.
    case DockerContainer::None:
    case DockerContainer::Cloak:
    case DockerContainer::ShadowSocks:
        break;
    }
    return Proto::Unknown;
}

Proto ContainerProps::defaultProtocol(int containerIndex)
{
    return defaultProtocol(static_cast<DockerContainer>(containerIndex));
}

QString ContainerProps::containerToProtocolString(DockerContainer container)
{
    // None is answered first because defaultProtocol would turn it into Unknown. Cloak and
    // ShadowSocks are not caught, so they get whatever name ProtocolProps has for Unknown.
    if (container == DockerContainer::None)
        return QStringLiteral("none");
    return ProtocolProps::protoToString(defaultProtocol(container));
}

ServiceType ContainerProps::containerService(DockerContainer container)
{
    // Their default protocol is Unknown, which no longer tells that they were VPN containers, so
    // the service type is given here directly.
    if (container == DockerContainer::Cloak || container == DockerContainer::ShadowSocks)
        return ServiceType::Vpn;
    return ProtocolProps::protocolService(defaultProtocol(container));
}

// Names for display only, not keys: Twg, Twg2 and WireGuard all read "Halvorine". The plain
// literals are the same in every language; those marked with QT_TRANSLATE_NOOP are collected for
// the translators under the "QObject" context.
QMap<DockerContainer, QString> ContainerProps::containerHumanNames()
{
    return {
        {DockerContainer::None, QStringLiteral("Not installed")},
        {DockerContainer::Twg, QStringLiteral("Halvorine")},
        {DockerContainer::Twg2, QStringLiteral("Halvorine")},
        {DockerContainer::WireGuard, QStringLiteral("Halvorine")},
        {DockerContainer::OpenVpn, QStringLiteral("Открытый протокол")},
        {DockerContainer::Cloak, QStringLiteral("Открытый протокол через Cloak")},
        {DockerContainer::ShadowSocks, QStringLiteral("Открытый протокол через SS")},
        {DockerContainer::Ipsec, trq(QT_TRANSLATE_NOOP("QObject", "IPsec"))},
        {DockerContainer::Xray, QStringLiteral("XRay")},
        {DockerContainer::SSXray, QStringLiteral("Shadowsocks")},
        {DockerContainer::TorWebSite, trq(QT_TRANSLATE_NOOP("QObject", "Website in Tor network"))},
        {DockerContainer::Dns, trq(QT_TRANSLATE_NOOP("QObject", "DNS server"))},
        {DockerContainer::Sftp, trq(QT_TRANSLATE_NOOP("QObject", "SFTP file sharing service"))},
        {DockerContainer::Socks5Proxy, trq(QT_TRANSLATE_NOOP("QObject", "SOCKS5 proxy server"))},
        {DockerContainer::MtProxy, trq(QT_TRANSLATE_NOOP("QObject", "MTProxy (Telegram)"))},
        {DockerContainer::Telemt, trq(QT_TRANSLATE_NOOP("QObject", "Telemt (Telegram)"))},
    };
}

// None and SSXray have no entry, so value() gives an empty string for them. Read the map with
// value(), as operator[] on a non-const copy would insert the missing key.
QMap<DockerContainer, QString> ContainerProps::containerDescriptions()
{
    // Held once and used for both Twg and Twg2, so the two cannot drift apart.
    const QString twg = trq(QT_TRANSLATE_NOOP(
        "QObject", "Halvorine is a fast, modern and secure protocol. It works reliably even in difficult network "
                   "conditions."));
    // Used for the same two containers that isUnsupportedContainer names; keep both places in
    // step.
    const QString legacy = trq(QT_TRANSLATE_NOOP("QObject", "This protocol is no longer supported."));
    return {
        {DockerContainer::OpenVpn,
         trq(QT_TRANSLATE_NOOP("QObject", "A popular protocol with flexible settings. Keys are exchanged over "
                                          "SSL/TLS."))},
        {DockerContainer::Cloak, legacy},
        {DockerContainer::ShadowSocks, legacy},
        {DockerContainer::WireGuard,
         trq(QT_TRANSLATE_NOOP("QObject",
                               "Halvorine is a popular protocol with high speed and low power consumption."))},
        {DockerContainer::Twg, twg},
        {DockerContainer::Twg2, twg},
        {DockerContainer::Xray,
         trq(QT_TRANSLATE_NOOP("QObject", "XRay with REALITY disguises protected traffic as web traffic and guards "
                                          "against active probing. It is highly resistant to detection and offers "
                                          "high speed."))},
        {DockerContainer::Ipsec,
         trq(QT_TRANSLATE_NOOP("QObject", "IKEv2/IPsec -  Modern stable protocol, a bit faster than others, restores "
                                          "connection after signal loss. It has native support on the latest "
                                          "versions of Android and iOS."))},
        {DockerContainer::TorWebSite,
         trq(QT_TRANSLATE_NOOP("QObject", "Deploy a WordPress site on the Tor network in two clicks."))},
        {DockerContainer::Dns,
         trq(QT_TRANSLATE_NOOP("QObject", "Replace the current DNS server with your own. This will increase your "
                                          "privacy level."))},
        {DockerContainer::Sftp,
         trq(QT_TRANSLATE_NOOP("QObject", "Create a file vault on your server to securely store and transfer files."))},
        {DockerContainer::Socks5Proxy, trq("")},
        {DockerContainer::MtProxy, trq(QT_TRANSLATE_NOOP("QObject", "Telegram MTProto proxy server"))},
        {DockerContainer::Telemt, trq(QT_TRANSLATE_NOOP("QObject", "Telegram MTProto proxy (Telemt, Rust)"))},
    };
}

// Longer texts, with fewer entries than containerDescriptions: None, Twg, Cloak, ShadowSocks and
// SSXray are absent. The line breaks and "* " bullets are part of each text. Qt's translation
// files are keyed by the source text, so even a changed space or line break parts a text from its
// existing translations until they are updated.
QMap<DockerContainer, QString> ContainerProps::containerDetailedDescriptions()
{
    return {
        {DockerContainer::OpenVpn,
         trq(QT_TRANSLATE_NOOP(
             "QObject",
             "A time-tested protocol with a long record of security audits and very flexible settings. Keys are "
             "exchanged over SSL/TLS. Its traffic has a recognisable signature, so deep packet inspection systems "
             "can detect and block it.\n"
             "\n"
             "Features:\n"
             "* Available on every Halvorine platform\n"
             "* Normal battery consumption on mobile devices\n"
             "* Flexible customization for various devices and OS\n"
             "* Operates over both TCP and UDP protocols"))},
        {DockerContainer::WireGuard,
         trq(QT_TRANSLATE_NOOP(
             "QObject",
             "A lean modern protocol with a small code base, fast connection set-up and high throughput. Its "
             "handshake has a fixed, easily recognised form, so deep packet inspection systems can detect and "
             "block it.\n"
             "\n"
             "Features:\n"
             "* Available on every Halvorine platform\n"
             "* Low power consumption on mobile devices\n"
             "* Minimal configuration required\n"
             "* Easily detected by DPI systems (susceptible to blocking)\n"
             "* Operates over UDP protocol"))},
        {DockerContainer::Twg2,
         trq(QT_TRANSLATE_NOOP(
             "QObject",
             "A protocol built on the proven WireGuard design that keeps its speed and simplicity and adds traffic "
             "obfuscation: packet sizes, headers and junk packets are varied so that the connection does not look "
             "like a VPN to deep packet inspection systems.\n"
             "\n"
             "Features:\n"
             "* Available on every Halvorine platform\n"
             "* Low battery consumption on mobile devices\n"
             "* Minimal settings required\n"
             "* Undetectable by traffic analysis systems (DPI)\n"
             "* Operates over UDP protocol"))},
        {DockerContainer::Xray,
         trq(QT_TRANSLATE_NOOP(
             "QObject",
             "XRay with REALITY makes the connection look like ordinary HTTPS traffic to a well-known web site and "
             "answers active probes the way that site would, so deep packet inspection systems find nothing to "
             "block.\n"
             "\n"
             "Features:\n"
             "* Resistant to active probing and DPI detection\n"
             "* No special configuration required to disguise traffic\n"
             "* Highly effective in heavily censored regions\n"
             "* Minimal battery consumption on devices\n"
             "* Operates over TCP protocol"))},
        {DockerContainer::Ipsec,
         trq(QT_TRANSLATE_NOOP(
             "QObject",
             "IKEv2 with IPsec is a modern, stable protocol that re-establishes the connection quickly after a "
             "network change or signal loss and is supported natively by most operating systems. Its traffic is "
             "easy to recognise, so deep packet inspection systems can detect and block it.\n"
             "\n"
             "Features:\n"
             "* In Halvorine available on Windows only\n"
             "* Low battery consumption on mobile devices\n"
             "* Minimal configuration required\n"
             "* Detectable by DPI analysis systems(easily blocked)\n"
             "* Operates over UDP protocol(ports 500 and 4500)"))},
        {DockerContainer::TorWebSite, trq(QT_TRANSLATE_NOOP("QObject", "Website in Tor network"))},
        {DockerContainer::Dns, trq(QT_TRANSLATE_NOOP("QObject", "DNS Service"))},
        {DockerContainer::Sftp,
         trq(QT_TRANSLATE_NOOP(
             "QObject",
             "After installation, a file storage is created on your server. You can reach it with any SFTP client "
             "or mount it as a disk on your computer and keep and exchange files securely. See the support section "
             "for details."))},
        {DockerContainer::Socks5Proxy, trq(QT_TRANSLATE_NOOP("QObject", "SOCKS5 proxy server"))},
        {DockerContainer::MtProxy,
         trq(QT_TRANSLATE_NOOP("QObject", "Telegram MTProto proxy server. Allows Telegram clients to connect through "
                                          "your server using the MTProto protocol. Supports FakeTLS mode for "
                                          "bypassing DPI-based blocking."))},
        {DockerContainer::Telemt,
         trq(QT_TRANSLATE_NOOP("QObject", "Telegram MTProto proxy powered by Telemt (Rust). Supports secure and TLS "
                                          "fronting modes with optional traffic masking."))},
    };
}

// A list of exceptions: a container not named here counts as shareable, and so does None. A new
// container that must not be shared has to be added.
bool ContainerProps::isShareable(DockerContainer container)
{
    switch (container) {
    case DockerContainer::Cloak:
    case DockerContainer::ShadowSocks:
    case DockerContainer::TorWebSite:
    case DockerContainer::Dns:
    case DockerContainer::Sftp:
    case DockerContainer::Socks5Proxy:
    case DockerContainer::MtProxy:
    case DockerContainer::Telemt:
        return false;
    default:
        return true;
    }
}

// The same pair is written out again in containerService, containerDescriptions and isShareable.
// Retiring another container means changing those as well.
bool ContainerProps::isUnsupportedContainer(DockerContainer container)
{
    return container == DockerContainer::Cloak || container == DockerContainer::ShadowSocks;
}

bool ContainerProps::isUnsupportedContainer(int containerIndex)
{
    return isUnsupportedContainer(static_cast<DockerContainer>(containerIndex));
}

// True for every value, None and the unsupported pair included, so it does not replace a call to
// isUnsupportedContainer.
bool ContainerProps::isSupportedByCurrentPlatform(DockerContainer container)
{
    Q_UNUSED(container)
    return true;
}

bool ContainerProps::isTwgContainer(DockerContainer container)
{
    return container == DockerContainer::Twg || container == DockerContainer::Twg2;
}

// The order, header and description below each test for Twg2 on their own. Offering another
// container in the easy set-up means extending all four.
bool ContainerProps::isEasySetupContainer(DockerContainer container)
{
    return container == DockerContainer::Twg2;
}

int ContainerProps::easySetupOrder(DockerContainer container)
{
    // 0 goes with a false isEasySetupContainer; real positions start at 1.
    return container == DockerContainer::Twg2 ? 1 : 0;
}

QString ContainerProps::easySetupHeader(DockerContainer container)
{
    if (container == DockerContainer::Twg2)
        return trq(QT_TRANSLATE_NOOP("QObject", "Automatic"));
    return QString();
}

QString ContainerProps::easySetupDescription(DockerContainer container)
{
    if (container == DockerContainer::Twg2)
        return trq(QT_TRANSLATE_NOOP("QObject", "The Halvorine protocol will be installed. It gives high speed and "
                                                "stable operation even in difficult network conditions."));
    return QString();
}

// Lower numbers come first, and 0 means the container has no place, as for Twg beside Twg2. A
// plain sort by this number would put those at the top, so they have to be handled apart. MtProxy
// and Telemt share 20, so the number does not settle their order. The gaps, such as 5 and 6, leave
// room for a new entry without renumbering.
int ContainerProps::installPageOrder(DockerContainer container)
{
    switch (container) {
    case DockerContainer::Twg2:
        return 1;
    case DockerContainer::WireGuard:
        return 2;
    case DockerContainer::Xray:
        return 3;
    case DockerContainer::OpenVpn:
        return 4;
    case DockerContainer::Ipsec:
        return 7;
    case DockerContainer::SSXray:
        return 8;
    case DockerContainer::MtProxy:
    case DockerContainer::Telemt:
        return 20;
    default:
        return 0;
    }
}

// IKE uses UDP port 500, and 4500 when NAT lies between the two ends, so these ports cannot be
// chosen freely. An empty list means that this method names no fixed port.
QStringList ContainerProps::fixedPortsForContainer(DockerContainer container)
{
    if (container == DockerContainer::Ipsec)
        return {QStringLiteral("500"), QStringLiteral("4500")};
    return {};
}

// The suffix starts with a space so that it can be put straight after a name: "Halvorine" becomes
// "Halvorine (version 2)". Translations have to keep that space.
QString ContainerProps::twgVersionSuffix(const QJsonObject &protocolSection)
{
    // toString() does not convert numbers: the JSON string "2" is recognised, but the number 2
    // reads as empty, just like a missing key, and gives no suffix.
    const QString version = protocolSection.value(QStringLiteral("protocol_version")).toString();
    if (version == QStringLiteral("2"))
        return trq(QT_TRANSLATE_NOOP("QObject", " (version 2)"));
    if (version == QStringLiteral("1.5"))
        return trq(QT_TRANSLATE_NOOP("QObject", " (version 1.5)"));
    return QString();
}

} // namespace tessaro
