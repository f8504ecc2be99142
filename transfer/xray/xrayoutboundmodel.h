#pragma once

// Value records for the parts of an Xray outbound that the VMess readers
// fill: the stream (transport) settings with their sub-objects and the VMess
// server with its users. Each record writes itself to JSON with one rule: a
// member is written only when it differs from a default-built record's, so an
// untouched record writes {} and the Xray core applies its own defaults. The
// exceptions are noted at the records concerned.

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace ShareLinks {

using XrayTextMap = QMap<QString, QString>;
using XrayTextListMap = QMap<QString, QStringList>;

struct XraySockopt
{
    int mark = 0;
    bool tcpFastOpen = false;
    QString tproxy = QStringLiteral("off");
    int tcpKeepAliveInterval = 0;

    bool operator==(const XraySockopt &) const = default;
    QJsonObject toJson() const;
};

struct XrayCertificate
{
    QString usage = QStringLiteral("encipherment");
    QString certificateFile;
    QString keyFile;
    QStringList certificate;
    QStringList key;

    bool operator==(const XrayCertificate &) const = default;
    QJsonObject toJson() const;
};

struct XrayTlsSettings
{
    QString serverName;
    bool allowInsecure = false;
    bool enableSessionResumption = false;
    bool disableSystemRoot = false;
    QStringList alpn;
    QStringList pinnedPeerCertificateChainSha256;
    QList<XrayCertificate> certificates;

    bool operator==(const XrayTlsSettings &) const = default;
    QJsonObject toJson() const;
};

struct XrayXtlsSettings
{
    QString serverName;
    bool allowInsecure = false;
    bool enableSessionResumption = false;
    bool disableSystemRoot = false;
    QStringList alpn;
    QList<XrayCertificate> certificates;

    bool operator==(const XrayXtlsSettings &) const = default;
    QJsonObject toJson() const;
};

struct XrayHttpRequest
{
    QString version = QStringLiteral("1.1");
    QString method = QStringLiteral("GET");
    QStringList path{QStringLiteral("/")};
    XrayTextListMap headers = defaultHeaders();

    static XrayTextListMap defaultHeaders();
    bool operator==(const XrayHttpRequest &) const = default;
    QJsonObject toJson() const;
};

struct XrayHttpResponse
{
    QString version = QStringLiteral("1.1");
    QString status = QStringLiteral("200");
    QString reason = QStringLiteral("OK");
    XrayTextListMap headers = defaultHeaders();

    static XrayTextListMap defaultHeaders();
    bool operator==(const XrayHttpResponse &) const = default;
    QJsonObject toJson() const;
};

// "type" is always written; request and response only when changed.
struct XrayTcpHeader
{
    QString type = QStringLiteral("none");
    XrayHttpRequest request;
    XrayHttpResponse response;

    bool operator==(const XrayTcpHeader &) const = default;
    QJsonObject toJson() const;
};

struct XrayTcpSettings
{
    XrayTcpHeader header;

    bool operator==(const XrayTcpSettings &) const = default;
    QJsonObject toJson() const; // {"header": header}
};

struct XrayKcpSettings
{
    int mtu = 1350;
    int tti = 50;
    int uplinkCapacity = 5;
    int downlinkCapacity = 20;
    bool congestion = false;
    int readBufferSize = 2;
    int writeBufferSize = 2;
    QString seed;
    QString headerType = QStringLiteral("none"); // written as "header": {"type": ...}

    bool operator==(const XrayKcpSettings &) const = default;
    QJsonObject toJson() const;
};

struct XrayWsSettings
{
    QString path = QStringLiteral("/");
    XrayTextMap headers;
    int maxEarlyData = 0;
    bool useBrowserForwarding = false;
    QString earlyDataHeaderName;

    bool operator==(const XrayWsSettings &) const = default;
    QJsonObject toJson() const;
};

struct XrayHttpSettings
{
    QStringList host;
    QString path = QStringLiteral("/");
    QString method = QStringLiteral("PUT");
    XrayTextListMap headers;

    bool operator==(const XrayHttpSettings &) const = default;
    QJsonObject toJson() const;
};

struct XrayDsSettings
{
    QString path = QStringLiteral("/");

    bool operator==(const XrayDsSettings &) const = default;
    QJsonObject toJson() const;
};

struct XrayQuicSettings
{
    QString security = QStringLiteral("none");
    QString key;
    QString headerType = QStringLiteral("none"); // written as "header": {"type": ...}

    bool operator==(const XrayQuicSettings &) const = default;
    QJsonObject toJson() const;
};

struct XrayGrpcSettings
{
    QString serviceName;
    bool multiMode = false;

    bool operator==(const XrayGrpcSettings &) const = default;
    QJsonObject toJson() const;
};

// Nested settings objects are written only when they differ from their
// defaults, each as its own JSON form.
struct XrayStreamSettings
{
    QString network = QStringLiteral("tcp");
    QString security = QStringLiteral("none");
    XraySockopt sockopt;
    XrayTlsSettings tlsSettings;
    XrayXtlsSettings xtlsSettings;
    XrayTcpSettings tcpSettings;
    XrayKcpSettings kcpSettings;
    XrayWsSettings wsSettings;
    XrayHttpSettings httpSettings;
    XrayDsSettings dsSettings;
    XrayQuicSettings quicSettings;
    XrayGrpcSettings grpcSettings;

    bool operator==(const XrayStreamSettings &) const = default;
    QJsonObject toJson() const;
};

struct XrayVmessUser
{
    QString id;
    int alterId = 0;
    QString security = QStringLiteral("auto");
    int level = 0;

    bool operator==(const XrayVmessUser &) const = default;
    QJsonObject toJson() const;
};

struct XrayVmessServer
{
    QString address;
    int port = 0;
    QList<XrayVmessUser> users;

    bool operator==(const XrayVmessServer &) const = default;
    QJsonObject toJson() const;
};

} // namespace ShareLinks
