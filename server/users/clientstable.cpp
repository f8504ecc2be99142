/*
 * Turns the client list kept inside a container into rows that can be searched, changed and
 * written back. The stored bytes pass through readContainerFile and fromStored into a
 * ClientsTable, callers edit its rows in memory, and writeClientsTable replaces the file with
 * text(). No edit reaches the server until that write. JSON rows are read as copies, so a change
 * takes the row out, edits it and puts it back into m_rows. A row number holds for the table value
 * it came from; the client id finds the row again in a newer one.
 */
#include "server/users/clientstable.h"

#include "core/logging/logger.h"
#include "server/install/servercommand.h"
#include "server/scripts/serverscripts.h"
#include "server/ssh/sshsession.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonValue>

namespace tessaro::clients {

namespace {

Logger logger(QStringLiteral("UsersController"));

const QLatin1String kClientId("clientId");
const QLatin1String kUserData("userData");
const QLatin1String kClientName("clientName");
const QLatin1String kCreationDate("creationDate");

// Local time of the machine this runs on, not the server's, in Qt's text form such as "Wed May 20
// 03:40:13 1998".
QString now()
{
    return QDateTime::currentDateTime().toString(Qt::TextDate);
}

// Sets no creation date: discovered and converted clients have none to give, and append adds it
// for new ones.
QJsonObject newRow(const QString &clientId, const QString &clientName)
{
    QJsonObject userData;
    userData.insert(kClientName, clientName);
    QJsonObject row;
    row.insert(kClientId, clientId);
    row.insert(kUserData, userData);
    return row;
}

} // namespace

// A kind added here also needs a branch in UsersController::loadTable and revokeByKind; otherwise
// a missing table is stored empty and a revocation ends in InternalError.
bool hasClientsTable(DockerContainer container)
{
    return container == DockerContainer::WireGuard || container == DockerContainer::Twg ||
           container == DockerContainer::Twg2 || container == DockerContainer::OpenVpn ||
           container == DockerContainer::Xray;
}

QString clientsTablePath(DockerContainer container)
{
    if (!hasClientsTable(container))
        return {};
    return QStringLiteral("/opt/tessaro/%1/clientsTable").arg(ContainerProps::containerTypeToString(container));
}

ErrorCode readContainerFile(const ServerContainer &target, const QString &path, QByteArray &content, bool &absent)
{
    bool exists = false;
    ErrorCode errorCode =
        target.session.getTextFileFromContainer(target.container, target.credentials, path, content, exists);
    // exists is clear after a failed read as well, so the error has to be checked too; otherwise
    // an unreachable server would look like a missing file.
    absent = errorCode == ErrorCode::NoError && !exists;
    if (errorCode == ErrorCode::ReadError) {
        // The read failed on the server: a command that reaches the container
        // the same way tells why (sudo's refusal, Docker's daemon out of
        // reach), so that the message is the server's reason.
        ErrorCode substitution = ErrorCode::NoError;
        const QString probe = SshSession::replaceVars(QStringLiteral("sudo docker exec -i $CONTAINER_NAME true"),
                                                      genBaseVars(target.credentials, target.container),
                                                      ScriptTarget::ShellCommands, &substitution);
        if (substitution == ErrorCode::NoError) {
            const ErrorCode reached = runServerCommand("UsersController::readContainerFile", target.session,
                                                       target.credentials, probe, nullptr, ErrorCode::ReadError);
            // When the probe gets through, the way into the container works and the trouble lies
            // with the file, so ReadError stands.
            if (reached != ErrorCode::NoError)
                errorCode = reached;
        }
    }
    return errorCode;
}

ErrorCode runHostCommand(const ServerContainer &target, const QString &command, QString *output,
                         const ScriptVars &extraVars)
{
    ErrorCode substitution = ErrorCode::NoError;
    const QString script =
        SshSession::replaceVars(command, genBaseVars(target.credentials, target.container) + extraVars,
                                ScriptTarget::ShellCommands, &substitution);
    // replaceVars gives an empty text on failure, so the error is returned before anything is
    // sent.
    if (substitution != ErrorCode::NoError)
        return substitution;
    return runServerCommand("UsersController::runHostCommand", target.session, target.credentials, script, output);
}

ClientsTable::ClientsTable(QJsonArray rows)
    : m_rows(std::move(rows))
{
}

ClientsTable ClientsTable::fromStored(const QByteArray &stored, bool *needsDiscovery)
{
    const QJsonDocument document = QJsonDocument::fromJson(stored);
    // An empty or broken file parses to a null document, so both ask for discovery, as do "[]" and
    // the older object form.
    if (needsDiscovery)
        *needsDiscovery = !document.isArray() || document.array().isEmpty();
    if (document.isArray())
        return ClientsTable(document.array());
    ClientsTable table;
    if (document.isObject()) {
        const QJsonObject old = document.object();
        for (auto it = old.constBegin(); it != old.constEnd(); ++it)
            table.m_rows.append(newRow(it.key(), it.value().toObject().value(kClientName).toString()));
    }
    return table;
}

QByteArray ClientsTable::text() const
{
    // Qt writes object keys in sorted order, so equal rows give equal bytes;
    // UsersController::loadTable compares them to skip a needless write.
    return QJsonDocument(m_rows).toJson(QJsonDocument::Indented);
}

qsizetype ClientsTable::rowOf(const QString &clientId) const
{
    // A row without a clientId reads as an empty string, so an empty id would otherwise match a
    // damaged row.
    if (clientId.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const QJsonValue row = m_rows.at(i);
        if (row.isObject() && row.toObject().value(kClientId).toString() == clientId)
            return i;
    }
    return -1;
}

QString ClientsTable::clientIdAt(qsizetype row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows.at(row).toObject().value(kClientId).toString();
}

QJsonObject ClientsTable::append(const QString &clientId, const QString &clientName)
{
    QJsonObject row = newRow(clientId, clientName);
    QJsonObject userData = row.value(kUserData).toObject();
    userData.insert(kCreationDate, now());
    row.insert(kUserData, userData);
    m_rows.append(row);
    return row;
}

bool ClientsTable::rename(qsizetype row, const QString &clientName, bool addTimeStamp)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    QJsonObject object = m_rows.at(row).toObject();
    QJsonObject userData = object.value(kUserData).toObject();
    userData.insert(kClientName, clientName);
    if (addTimeStamp)
        userData.insert(kCreationDate, now());
    object.insert(kUserData, userData);
    m_rows.replace(row, object);
    return true;
}

bool ClientsTable::remove(const QString &clientId)
{
    const qsizetype row = rowOf(clientId);
    if (row < 0)
        return false;
    m_rows.removeAt(row);
    return true;
}

void ClientsTable::addDiscovered(const QStringList &ids)
{
    int number = 0;
    for (const QString &id : ids) {
        // rowOf also sees the rows added by this loop, so a repeated id gets one row. The number
        // rises with added rows alone: for a, b, c with b known, a becomes "Client 0" and c
        // "Client 1".
        if (id.isEmpty() || rowOf(id) >= 0)
            continue;
        m_rows.append(newRow(id, QStringLiteral("Client %1").arg(number++)));
    }
}

void ClientsTable::setLiveFigures(const QString &clientId, const QList<QPair<QString, QString>> &figures)
{
    const qsizetype row = rowOf(clientId);
    if (row < 0)
        return;
    QJsonObject object = m_rows.at(row).toObject();
    QJsonObject userData = object.value(kUserData).toObject();
    for (const auto &[key, value] : figures) {
        if (!value.isEmpty())
            userData.insert(key, value);
    }
    object.insert(kUserData, userData);
    m_rows.replace(row, object);
}

ErrorCode readClientsTable(const ServerContainer &target, ClientsTable &table, QByteArray &stored,
                           bool *needsDiscovery)
{
    QByteArray bytes;
    bool absent = false;
    const ErrorCode errorCode = readContainerFile(target, clientsTablePath(target.container), bytes, absent);
    if (errorCode != ErrorCode::NoError)
        return errorCode;
    // The local buffer keeps the caller's values untouched until the read has succeeded. A missing
    // file arrives here as empty bytes and so asks for discovery.
    stored = bytes;
    table = ClientsTable::fromStored(bytes, needsDiscovery);
    return ErrorCode::NoError;
}

ErrorCode writeClientsTable(const ServerContainer &target, const ClientsTable &table)
{
    return target.session.uploadTextFileToContainer(target.container, target.credentials,
                                                    QString::fromUtf8(table.text()),
                                                    clientsTablePath(target.container),
                                                    libssh::ScpOverwriteMode::Replace);
}

} // namespace tessaro::clients
