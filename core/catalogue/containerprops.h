#pragma once

// The kinds of container the client installs on a server and the fixed facts
// about each kind. containerToString() gives the stored key of a container
// config and the Docker container name on the server, so the enumerators
// must never be renamed.

#include "core/catalogue/protocolprops.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tessaro {
namespace ContainerEnumNS {
Q_NAMESPACE

enum DockerContainer : int {
    None = 0,
    Twg,
    Twg2,
    WireGuard,
    OpenVpn,
    Cloak,       // legacy, recognised and reported as unsupported
    ShadowSocks, // legacy, recognised and reported as unsupported
    Ipsec,
    Xray,
    SSXray,
    TorWebSite,
    Dns,
    Sftp,
    Socks5Proxy,
    MtProxy,
    Telemt,
};
Q_ENUM_NS(DockerContainer)

} // namespace ContainerEnumNS

using DockerContainer = ContainerEnumNS::DockerContainer;

// Stateless catalogue of container kinds; every function is static. One
// instance is published to QML, where containerFromString,
// containerTypeToString, defaultProtocol and isUnsupportedContainer can be
// called (the latter three with the container's integer value).
class ContainerProps : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Every kind, None to Telemt, in enumeration order.
    static QList<DockerContainer> allContainers();

    // Stored key: "none", "tessaro-openvpn-cloak", otherwise "tessaro-"
    // followed by the lower-case enumerator name.
    static QString containerToString(DockerContainer container);
    // Exact, case-sensitive inverse of containerToString; None when the text
    // is no container key.
    Q_INVOKABLE static tessaro::DockerContainer containerFromString(const QString &container);

    // Container type: "none", "ikev2" for Ipsec, "twg" for both TessaroWG
    // kinds, otherwise the lower-case enumerator name.
    static QString containerTypeToString(DockerContainer container);
    Q_INVOKABLE static QString containerTypeToString(int containerIndex);

    static Proto defaultProtocol(DockerContainer container);
    Q_INVOKABLE static tessaro::ProtocolEnumNS::Proto defaultProtocol(int containerIndex);

    // "none" for None, otherwise the key of the default protocol (empty for
    // the legacy kinds).
    static QString containerToProtocolString(DockerContainer container);
    static ServiceType containerService(DockerContainer container);

    // Display names and descriptions; built on every call so that translated
    // texts follow the current language.
    static QMap<DockerContainer, QString> containerHumanNames();
    static QMap<DockerContainer, QString> containerDescriptions();
    static QMap<DockerContainer, QString> containerDetailedDescriptions();

    static bool isShareable(DockerContainer container);
    static bool isUnsupportedContainer(DockerContainer container);
    Q_INVOKABLE static bool isUnsupportedContainer(int containerIndex);
    static bool isSupportedByCurrentPlatform(DockerContainer container);
    static bool isTwgContainer(DockerContainer container);

    static bool isEasySetupContainer(DockerContainer container);
    static int easySetupOrder(DockerContainer container);
    static QString easySetupHeader(DockerContainer container);
    static QString easySetupDescription(DockerContainer container);

    // Position on the installation pages (they sort protocols by it).
    static int installPageOrder(DockerContainer container);

    // Ports that must be free on the server before installing the container.
    static QStringList fixedPortsForContainer(DockerContainer container);

    // " (version 2)" or " (version 1.5)" for a TessaroWG protocol section
    // whose "protocol_version" text is exactly "2" or "1.5"; empty otherwise.
    static QString twgVersionSuffix(const QJsonObject &protocolSection);
};

} // namespace tessaro
