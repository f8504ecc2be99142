/*
 * Reads, saves and checks the settings of two kinds of proxy container over SSH. Both installers
 * hand their record type and snapshot path to shared templates: extraction lays the stored JSON
 * over the record's own and then applies the secret file, and uploading writes the record's JSON
 * back. Diagnostics take a separate path: queryDiagnostics runs the shell line from
 * diagnosticsCommand, and parseDiagnostics reads the NAME=value lines it echoes, so those two must
 * agree on the names. Failures while reading or writing settings do not reach the caller, but SSH
 * errors in diagnostics do.
 */
#include "server/installers/mtprotoinstallers.h"

#include "core/logging/logger.h"
#include "server/ssh/sshsession.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace tessaro;

namespace {

const Logger logger(QStringLiteral("MtProtoInstallers"));

// The Telegram service's proxy-secret endpoint that the diagnostics reach.
const QLatin1String kTelegramProxySecretUrl("https://core.telegram.org/getProxySecret");

// The snapshot object of a file's bytes; false when it is empty or not a
// JSON object.
bool readSnapshot(const QByteArray &data, QJsonObject &snapshot)
{
    // A blank file is turned away before parsing. On a false return snapshot keeps what it held,
    // since it is assigned only after the text has parsed as an object; an array such as [1] also
    // gives false.
    const QByteArray trimmed = data.trimmed();
    if (trimmed.isEmpty())
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(trimmed, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    snapshot = document.object();
    return true;
}

// Takes current by value, so the caller's object is untouched. The merge is one level deep:
// {"a":1,"b":2} with the snapshot {"b":3} gives {"a":1,"b":3}, while a nested object in the
// snapshot replaces the whole value under its key.
QJsonObject merged(QJsonObject current, const QJsonObject &snapshot)
{
    for (auto it = snapshot.constBegin(); it != snapshot.constEnd(); ++it)
        current.insert(it.key(), it.value());
    return current;
}

// Reads the snapshot and the secret of a proxy container into record.
template <typename Record>
void extractProxySettings(SshSession &session, const ServerCredentials &credentials, DockerContainer container,
                          const QString &snapshotPath, Record &record)
{
    ErrorCode error = ErrorCode::NoError;
    const QByteArray data = session.getTextFileFromContainer(container, credentials, snapshotPath, error);
    QJsonObject snapshot;
    // Merging into the record's own JSON first lets settings that the snapshot lacks keep their
    // present values; parsing the snapshot alone would lose them.
    if (error == ErrorCode::NoError && readSnapshot(data, snapshot))
        record = Record::fromJson(merged(record.toJson(), snapshot));

    // The two reads are independent: a missing snapshot must not keep the secret from being used,
    // so the first error is wiped. The secret file comes second and therefore wins over a secret
    // set by the snapshot.
    error = ErrorCode::NoError;
    QByteArray secretData =
        session.getTextFileFromContainer(container, credentials, QStringLiteral("/data/secret"), error);
    // Bytes that arrive together with an error are dropped. The empty text then fails validSecret
    // and the record keeps its secret.
    if (error != ErrorCode::NoError)
        secretData.clear();
    const QString secret = MtProxyInstaller::validSecret(secretData);
    if (!secret.isEmpty())
        record.secret = secret;
}

// Replace overwrites the previous snapshot, so the file holds just what the record's JSON has now.
// The caller gets no result; the warning that starts with the failure text is the only sign of an
// error.
template <typename Record>
void uploadSnapshot(SshSession &session, const ServerCredentials &credentials, DockerContainer container,
                    const Record &record, const QString &path, const char *failure)
{
    const QString text = QString::fromUtf8(QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact));
    const ErrorCode error =
        session.uploadTextFileToContainer(container, credentials, text, path, libssh::ScpOverwriteMode::Replace);
    if (error != ErrorCode::NoError)
        logger.warning() << failure << errorKey(error);
}

} // namespace

QString MtProxyInstaller::validSecret(const QByteArray &data)
{
    // Trimming comes before the length test, so 32 digits and a newline, 33 characters, are
    // accepted, while 34 digits give an empty result. Letter case is kept as read.
    static const QRegularExpression hex32(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-fA-F]{32}")));
    const QString text = QString::fromUtf8(data).trimmed();
    return text.size() == 32 && hex32.match(text).hasMatch() ? text : QString();
}

ErrorCode MtProxyInstaller::extractConfigFromContainer(DockerContainer container, const ServerCredentials &credentials,
                                                       SshSession *session, ContainerConfig &config)
{
    // The pointer leads into config, so the template edits config in place. When config holds
    // another record it is null, and the call ends before any SSH traffic.
    MtProxyProtocolConfig *record = config.getMtProxyProtocolConfig();
    if (container != DockerContainer::MtProxy || !session || !record)
        return ErrorCode::NoError;
    extractProxySettings(*session, credentials, DockerContainer::MtProxy,
                         QStringLiteral("/data/tessaro-mtproxy-client.json"), *record);
    return ErrorCode::NoError;
}

void MtProxyInstaller::uploadClientSettingsSnapshot(SshSession &session, const ServerCredentials &credentials,
                                                    DockerContainer container, const ContainerConfig &config)
{
    if (const MtProxyProtocolConfig *record = config.getMtProxyProtocolConfig())
        uploadSnapshot(session, credentials, container, *record, QStringLiteral("data/tessaro-mtproxy-client.json"),
                       "MtProxyInstaller::uploadClientSettingsSnapshot failed");
}

// Joins assignments and echoes into one shell line for the host. The pieces are concatenated
// without QString::arg, so the percent signs in the curl and stat formats need no special care.
QString MtProxyInstaller::diagnosticsCommand(DockerContainer container, int port)
{
    const QString p = QString::number(port);
    const QString k = ContainerProps::containerToString(container);
    // Only Telemt has a path of its own here; other containers get the MTProxy file, and
    // queryDiagnostics lets no third kind through.
    const QString f = container == DockerContainer::Telemt ? QStringLiteral("/data/config.toml")
                                                           : QStringLiteral("/data/proxy-multi.conf");
    QString command;
    command += QStringLiteral("CN=") + k + QStringLiteral("; ");
    command += QStringLiteral("PORT_OK=$(sudo ss -tlnp 2>/dev/null | grep -q :") + p +
               QStringLiteral(" && echo yes || echo no); ");
    // curl prints just the HTTP status and gives up after five seconds. Without a connection the
    // status is 000, which yields no; 200 yields yes.
    command += QStringLiteral("TG_OK=$(curl -s --max-time 5 -o /dev/null -w '%{http_code}' ") +
               kTelegramProxySecretUrl + QStringLiteral(" 2>/dev/null | grep -q '200' && echo yes || echo no); ");
    // conntrack shows an address pair for each direction of a connection. awk stops at the first
    // src= field, the client's side, and substr from position 5 cuts off the four characters
    // "src=". Loopback, link-local and private sources are then removed, and sort -u folds
    // repeated addresses, so three connections from two public clients count as 2.
    command += QStringLiteral("CLIENTS=$(") + QStringLiteral("sudo conntrack -L -p tcp --dport ") + p +
               QStringLiteral(" 2>/dev/null | grep ESTABLISHED | awk '{for(i=1;i<=NF;i++) if($i ~ /^src=/)"
                              "{print substr($i,5); break}}'") +
               QStringLiteral(" | grep -vE '^(10\\.|127\\.|169\\.254\\.|192\\.168\\.|172\\.(1[6-9]|2[0-9]|3[01])\\.|"
                              "::1$|fe80:|f[cd][0-9a-f][0-9a-f]:)'") +
               QStringLiteral(" | sort -u | grep -c .); ");
    // The path in f is one inside the container, so stat runs there. cut keeps what precedes the
    // first dot: 10:20:30.123456789 +0000 becomes 10:20:30, losing both fraction and zone. A
    // failing docker exec gives "unknown".
    command += QStringLiteral("CONF_TIME=$(sudo docker exec \"$CN\" sh -c 'stat -c \"%y\" ") + f +
               QStringLiteral(" 2>/dev/null | cut -d. -f1' 2>/dev/null || echo unknown); ");
    command += QStringLiteral("echo \"PORT_OK=${PORT_OK}\"; ") + QStringLiteral("echo \"TG_OK=${TG_OK}\"; ") +
               QStringLiteral("echo \"CLIENTS=${CLIENTS:-0}\"; ") +
               QStringLiteral("echo \"CONF_TIME=${CONF_TIME}\"; ") + QStringLiteral("echo \"STATS=") +
               QStringLiteral("\";");
    return command;
}

void MtProxyInstaller::parseDiagnostics(const QString &output, MtProxyContainerDiagnostics &diagnostics)
{
    const QStringList lines = output.split(u'\n', Qt::SkipEmptyParts);
    // Lines with another prefix, such as a login banner, are skipped, and a repeated name takes
    // its last value. A field without a line keeps what diagnostics already held, so the caller
    // has to reset it first.
    for (const QString &line : lines) {
        // A carriage return left at the end of a line would make the comparison with "yes" fail;
        // trimming removes it.
        const auto rest = [&line](QLatin1String prefix) { return line.mid(prefix.size()).trimmed(); };
        if (line.startsWith(QLatin1String("PORT_OK="))) {
            diagnostics.portReachable = rest(QLatin1String("PORT_OK=")) == QLatin1String("yes");
        } else if (line.startsWith(QLatin1String("TG_OK="))) {
            diagnostics.upstreamReachable = rest(QLatin1String("TG_OK=")) == QLatin1String("yes");
        } else if (line.startsWith(QLatin1String("CLIENTS="))) {
            bool ok = false;
            // Text that is no decimal integer counts as 0. The initial -1 remains when no CLIENTS
            // line arrives at all.
            const int count = rest(QLatin1String("CLIENTS=")).toInt(&ok, 10);
            diagnostics.clientsConnected = ok ? count : 0;
        } else if (line.startsWith(QLatin1String("CONF_TIME="))) {
            diagnostics.lastConfigRefresh = rest(QLatin1String("CONF_TIME="));
        } else if (line.startsWith(QLatin1String("STATS="))) {
            diagnostics.statsEndpoint = rest(QLatin1String("STATS="));
        }
    }
}

ErrorCode MtProxyInstaller::queryDiagnostics(SshSession &session, const ServerCredentials &credentials,
                                             DockerContainer container, int port,
                                             MtProxyContainerDiagnostics &diagnostics)
{
    // Reset before the checks, so that values from an earlier call cannot survive an early return.
    diagnostics = MtProxyContainerDiagnostics{};
    if (container != DockerContainer::MtProxy && container != DockerContainer::Telemt)
        return ErrorCode::InternalError;
    QString output;
    const ErrorCode result =
        session.runScript(credentials, diagnosticsCommand(container, port), SshSession::rawCollector(output));
    if (result != ErrorCode::NoError)
        return result;
    parseDiagnostics(output, diagnostics);
    return ErrorCode::NoError;
}

ErrorCode TelemtInstaller::extractConfigFromContainer(DockerContainer container, const ServerCredentials &credentials,
                                                      SshSession *session, ContainerConfig &config)
{
    TelemtProtocolConfig *record = config.getTelemtProtocolConfig();
    if (container != DockerContainer::Telemt || !session || !record)
        return ErrorCode::NoError;
    // Same merge and secret check as for MTProxy, with another record type and snapshot path; the
    // path of the secret file is the same in both containers.
    extractProxySettings(*session, credentials, DockerContainer::Telemt,
                         QStringLiteral("/data/tessaro-telemt-client.json"), *record);
    return ErrorCode::NoError;
}

void TelemtInstaller::uploadClientSettingsSnapshot(SshSession &session, const ServerCredentials &credentials,
                                                   DockerContainer container, const ContainerConfig &config)
{
    if (const TelemtProtocolConfig *record = config.getTelemtProtocolConfig())
        uploadSnapshot(session, credentials, container, *record, QStringLiteral("data/tessaro-telemt-client.json"),
                       "TelemtInstaller::uploadClientSettingsSnapshot failed");
}
