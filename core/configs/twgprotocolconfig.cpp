#include "core/configs/twgprotocolconfig.h"

namespace tessaro {

using namespace json;

namespace {

using O = TwgObfuscationConfig;

// The special junk packet templates, which the server part always writes.
constexpr TextKey<O> templateTexts[] = {
    {"I1", &O::i1}, {"I2", &O::i2}, {"I3", &O::i3}, {"I4", &O::i4}, {"I5", &O::i5},
};

// What decides whether a container must be reinstalled, in comparison order.
constexpr TextKey<O> comparedObfuscationTexts[] = {
    {"Jc", &O::jc}, {"Jmin", &O::jmin}, {"Jmax", &O::jmax},
    {"S1", &O::s1}, {"S2", &O::s2},     {"H1", &O::h1},
    {"H2", &O::h2}, {"H3", &O::h3},     {"H4", &O::h4},
    {"I1", &O::i1}, {"I2", &O::i2},     {"I3", &O::i3},
    {"I4", &O::i4}, {"I5", &O::i5},     {"HeaderProtectionKey", &O::headerProtectionKey},
};

using S = TwgServerConfig;
constexpr TextKey<S> serverTexts[] = {
    {"port", &S::port},
    {"transport_proto", &S::transportProto},
    {"protocol_version", &S::protocolVersion},
    {"subnet_address", &S::subnetAddress},
    {"subnet_cidr", &S::subnetCidr},
};

// Message lengths of the four WireGuard message types.
constexpr int kInitiationSize = 148;
constexpr int kResponseSize = 92;
constexpr int kCookieReplySize = 64;
// A data message without payload: 16 bytes of header and 16 of authentication tag.
constexpr int kTransportHeaderSize = 32;

} // namespace

TwgServerConfig TwgServerConfig::fromJson(const QJsonObject &json)
{
    TwgServerConfig server;
    readFields<S>(json, server, serverTexts);
    readFields<O>(json, server, twgObfuscationTexts());
    server.isThirdPartyConfig = readThirdPartyFlag(json);
    return server;
}

QJsonObject TwgServerConfig::toJson() const
{
    QJsonObject json;
    writeFields<S>(json, *this, serverTexts);
    writeFields<O>(json, *this, twgObfuscationTexts());
    // insert() replaces an existing key, so a filled template is merely written again with the
    // same text; the loop matters for the empty ones, which get their key with an empty text.
    for (const auto &field : templateTexts)
        json.insert(QLatin1String(field.key), this->*field.member);
    writeThirdPartyFlag(json, isThirdPartyConfig);
    return json;
}

bool TwgServerConfig::isServerSettingsEqual(const TwgServerConfig &other) const
{
    if (subnetAddress != other.subnetAddress || port != other.port)
        return false;
    if (!textsEqual<O>(*this, other, comparedObfuscationTexts))
        return false;
    // The versions themselves are not compared, and the result can depend on the side asked. If
    // only S3 differs, a "2" record asked about a "1.5" one says false, while the reverse call
    // says true.
    if (protocolVersion != QLatin1String("2"))
        return true;
    return s3 == other.s3 && s4 == other.s4;
}

bool TwgServerConfig::isHeadersEqual(const QString &h1, const QString &h2, const QString &h3, const QString &h4)
{
    // Compared as texts, so "5" and "05" differ, and two empty values count as equal.
    return h1 == h2 || h1 == h3 || h1 == h4 || h2 == h3 || h2 == h4 || h3 == h4;
}

bool TwgServerConfig::isPacketSizeEqual(int s1, int s2, int s3, int s4)
{
    // With s1 = 0 and s2 = 56 the first two lengths are both 148, which gives true. Paddings of
    // 10, 20, 30 and 40 give 158, 112, 94 and 72, which gives false.
    const int initiation = kInitiationSize + s1;
    const int response = kResponseSize + s2;
    const int cookieReply = kCookieReplySize + s3;
    const int transport = kTransportHeaderSize + s4;
    return initiation == response || initiation == cookieReply || initiation == transport || response == cookieReply ||
           response == transport || cookieReply == transport;
}

// Hides the inherited fromJson, which would return a WireGuardClientConfig; VpnProtocolRecord
// needs this type for its client part.
TwgClientConfig TwgClientConfig::fromJson(const QJsonObject &json)
{
    TwgClientConfig client;
    client.readCommon(json);
    return client;
}

QJsonObject TwgClientConfig::toJson() const
{
    QJsonObject json;
    writeCommon(json);
    return json;
}

} // namespace tessaro
