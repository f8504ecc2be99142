#include "server/users/openvpnclients.h"

#include "core/logging/logger.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"

#include <QRegularExpression>
#include <QStringList>

namespace tessaro::clients {

namespace {

Logger logger(QStringLiteral("UsersController"));

// The server's own certificate in the issued-certificates folder.
const QString kServerCertificate = QStringLiteral("TessaroReq.crt");
const QLatin1String kListEnd("tessaro-list-end");
const QLatin1String kRevoked("tessaro-revoked");

// Runs inside the container as one file. The serial number comes from
// easy-rsa's database (the subject ends in "/CN=<name>"); a certificate that
// is still valid is revoked, one revoked before (by an attempt whose table
// write failed) only needs the new list. The mark is printed only when the
// new list names the serial.
const QString kRevokeScript = QStringLiteral(R"(export EASYRSA_BATCH=1
cd /opt/tessaro/openvpn || exit 1
name=$REVOKED_CLIENT_ID
entry=$(awk -F '\t' -v cn="/CN=$name" 'length($NF) >= length(cn) && substr($NF, length($NF) - length(cn) + 1) == cn { line = $1 " " $4 } END { print line }' pki/index.txt)
status=${entry%% *}
serial=${entry##* }
if [ -z "$entry" ] || [ -z "$serial" ]; then
    echo "No certificate of this client in the easy-rsa database" >&2
    exit 1
fi
if [ "$status" = V ]; then
    easyrsa revoke "$name" || exit 1
fi
easyrsa gen-crl || exit 1
chmod 666 pki/crl.pem || exit 1
cp pki/crl.pem . || exit 1
if openssl crl -in crl.pem -noout -text | grep -qi "Serial Number: *$serial\$"; then
    echo )") + kRevoked + QStringLiteral(R"(
fi
)");

} // namespace

bool isCertificateName(const QString &text)
{
    static const QRegularExpression name(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_.-]+")));
    return name.match(text).hasMatch();
}

ErrorCode discoverOpenVpnClients(const ServerContainer &target, ClientsTable &table)
{
    QString output;
    const ErrorCode errorCode = runHostCommand(
        target,
        QStringLiteral("sudo docker exec -i $CONTAINER_NAME bash -c 'if [ -d /opt/tessaro/openvpn/pki/issued ]; then "
                       "ls /opt/tessaro/openvpn/pki/issued; fi && echo %1'")
            .arg(kListEnd),
        &output);
    QStringList entries = output.split(u'\n', Qt::SkipEmptyParts);
    if (errorCode != ErrorCode::NoError || entries.isEmpty() || entries.last() != kListEnd) {
        logger.error() << "Failed to retrieve the list of issued certificates on the server";
        return errorCode != ErrorCode::NoError ? errorCode : ErrorCode::ReadError;
    }
    entries.removeLast();
    QStringList ids;
    for (const QString &entry : std::as_const(entries)) {
        if (entry == kServerCertificate)
            continue;
        ids.append(entry.endsWith(QLatin1String(".crt")) ? entry.chopped(4) : entry);
    }
    table.addDiscovered(ids);
    return ErrorCode::NoError;
}

ErrorCode revokeOpenVpnClient(const ServerContainer &target, const QString &clientId, ClientsTable &table)
{
    // The name goes into a server command; names from restored or imported
    // tables are not trusted.
    if (!isCertificateName(clientId)) {
        logger.error() << "Refused to revoke a certificate with an invalid name";
        return ErrorCode::InternalError;
    }
    ErrorCode errorCode = ErrorCode::NoError;
    const QString script = SshSession::replaceVars(
        kRevokeScript,
        genBaseVars(target.credentials, target.container) +
            ScriptVars{ScriptVar{QStringLiteral("$REVOKED_CLIENT_ID"), clientId, ScriptValueKind::Word, false}},
        ScriptTarget::Shell, &errorCode);
    if (errorCode != ErrorCode::NoError)
        return errorCode;
    QString output;
    errorCode = target.session.runContainerScript(target.credentials, target.container, script,
                                                  SshSession::lineCollector(output),
                                                  SshSession::lineCollector(output));
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to revoke the certificate";
        return errorCode;
    }
    if (!output.split(u'\n').contains(kRevoked)) {
        // easy-rsa failed, or its list does not name the certificate: the
        // client would keep its access, so its row stays.
        logger.error() << "Failed to revoke the certificate: the revocation list does not name it";
        return ErrorCode::InternalError;
    }
    table.remove(clientId);
    errorCode = writeClientsTable(target, table);
    if (errorCode != ErrorCode::NoError) {
        logger.error() << "Failed to upload the clientsTable file to the server";
        return errorCode;
    }
    return ErrorCode::NoError;
}

} // namespace tessaro::clients
