#pragma once

// What the parts of InstallController share: container kinds, the checks of
// values that go into commands, the values read from the servers' output, and
// the upload of the proxies' client-settings snapshot.

#include "core/catalogue/containerprops.h"
#include "core/catalogue/protocolprops.h"
#include "core/configs/containerconfig.h"
#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"
#include "server/installers/mtprotoinstallers.h"
#include "server/ops/canceltoken.h"
#include "server/ssh/sshsession.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace tessaro::installdetail {

inline const QString kTessaroFolder = QStringLiteral("/opt/tessaro/");
inline const QString kStartScriptPath = QStringLiteral("/opt/tessaro/start.sh");

// What the sudo check prints when sudo ran its harmless command.
inline constexpr const char *kSudoWorksMarker = "tessaro:sudo-works";
// The last line of the busy check: the package manager's lock is held, or not.
inline constexpr const char *kLockHeldMarker = "tessaro:lock-held";
inline constexpr const char *kLockFreeMarker = "tessaro:lock-free";
// ... or the lock could not be looked at: sudo does not let the login run the
// lock tool.
inline constexpr const char *kLockUnknownMarker = "tessaro:lock-unknown";
// What the port check prints: a listener has one of the ports, or none has.
inline constexpr const char *kPortBusyMarker = "tessaro:port-busy";
inline constexpr const char *kPortFreeMarker = "tessaro:port-free";
// ... or the listeners could not be looked at: sudo does not let the login
// run lsof.
inline constexpr const char *kPortUnknownMarker = "tessaro:port-unknown";

// True when one line of the output is the marker (a script's own answer,
// which no text of a login script or a tool can be taken for, and which a
// line-collected output keeps on a line of its own).
inline bool hasMarkerLine(const QString &output, const char *marker)
{
    const QLatin1String wanted(marker);
    const QStringList lines = output.split(u'\n');
    for (const QString &line : lines) {
        if (QStringView(line).trimmed() == wanted)
            return true;
    }
    return false;
}

// The login is root by its name, as the servers' scripts decide.
inline bool isRootLogin(const ServerCredentials &credentials)
{
    return credentials.userName == QLatin1String("root");
}

// The result of a task: a failure of a cancelled operation is its
// cancellation, whatever step it broke off in.
inline ErrorCode withCancelCode(const CancelToken &token, ErrorCode result)
{
    return token.isCancelled() && result != ErrorCode::NoError ? ErrorCode::ServerCancelInstallation : result;
}

inline bool isServiceContainer(DockerContainer container)
{
    return ContainerProps::containerService(container) == ServiceType::Other;
}

inline bool isMtProto(DockerContainer container)
{
    return container == DockerContainer::MtProxy || container == DockerContainer::Telemt;
}

// A port as it may go into a shell command: decimal digits, 1 to 65535.
inline bool isValidPortText(const QString &port)
{
    if (port.isEmpty() || port.size() > 5)
        return false;
    for (const QChar c : port) {
        if (c < u'0' || c > u'9')
            return false;
    }
    const int value = port.toInt();
    return value >= 1 && value <= 65535;
}

inline bool isValidTransportText(const QString &transport)
{
    const QList<TransportProto> all{TransportProto::Udp, TransportProto::Tcp, TransportProto::TcpAndUdp};
    for (TransportProto candidate : all) {
        if (transport == ProtocolProps::transportProtoToString(candidate))
            return true;
    }
    return false;
}

inline const QRegularExpression &publishedPortExpression()
{
    static const QRegularExpression expression(QStringLiteral("(tessaro[-a-z0-9]*).*?:([0-9]*)->[0-9]*/(udp|tcp).*"));
    return expression;
}

inline const QRegularExpression &unpublishedPortExpression()
{
    static const QRegularExpression expression(QStringLiteral("(tessaro-(?:torwebsite|dns)).*?([0-9]*)/(udp|tcp).*"));
    return expression;
}

inline const QRegularExpression &secretExpression()
{
    static const QRegularExpression expression(QStringLiteral("\\[\\*\\]\\s+Secret:\\s+([0-9a-fA-F]{32})"),
                                               QRegularExpression::CaseInsensitiveOption);
    return expression;
}

inline const QRegularExpression &tgLinkExpression()
{
    static const QRegularExpression expression(QStringLiteral("\\[\\*\\]\\s+tg://\\s+link:\\s+(tg://proxy\\?[^\\s]+)"));
    return expression;
}

// The Telegram short-link host, as the proxies' configure scripts print it.
inline const QRegularExpression &webLinkExpression()
{
    static const QRegularExpression expression(
        QStringLiteral("\\[\\*\\]\\s+t\\.me\\s+link:\\s+(https://t\\.me/proxy\\?[^\\s]+)"));
    return expression;
}

// Group 1 of the expression in the text, or the previous value.
inline void takeMatch(const QRegularExpression &expression, const QString &text, QString &field)
{
    const QRegularExpressionMatch match = expression.match(text);
    if (match.hasMatch())
        field = match.captured(1);
}

template <typename Record>
inline void readProxyOutput(Record &record, const QString &output)
{
    takeMatch(secretExpression(), output, record.secret);
    takeMatch(tgLinkExpression(), output, record.tgLink);
    takeMatch(webLinkExpression(), output, record.tmeLink);
}

inline void uploadSnapshot(SshSession &session, const ServerCredentials &credentials, DockerContainer container,
                           const ContainerConfig &config)
{
    if (container == DockerContainer::MtProxy)
        MtProxyInstaller::uploadClientSettingsSnapshot(session, credentials, container, config);
    else if (container == DockerContainer::Telemt)
        TelemtInstaller::uploadClientSettingsSnapshot(session, credentials, container, config);
}

} // namespace tessaro::installdetail
