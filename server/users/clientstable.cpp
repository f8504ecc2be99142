#include "server/users/clientstable.h"

#include "core/logging/logger.h"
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

// What the read command prints after the file's bytes, or instead of them.
const QLatin1String kFileEnd("tessaro-file-end");
const QLatin1String kNoFile("tessaro-no-file");

QString now()
{
    return QDateTime::currentDateTime().toString(Qt::TextDate);
}

QJsonObject newRow(const QString &clientId, const QString &clientName)
{
    QJsonObject userData;
    userData.insert(kClientName, clientName);
    QJsonObject row;
    row.insert(kClientId, clientId);
    row.insert(kUserData, userData);
    return row;
}

// Paths of the container files this code reads are its own constants; only
// such plain paths go into the read command.
bool isPlainPath(const QString &path)
{
    if (!path.startsWith(u'/'))
        return false;
    for (const QChar c : path) {
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'/' && c != u'.' && c != u'_' && c != u'-')
            return false;
    }
    return true;
}

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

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
    absent = false;
    if (!isPlainPath(path)) {
        logger.error() << "Refused to read a container file of an unexpected path";
        return ErrorCode::InternalError;
    }
    // The file's bytes as hexadecimal text, followed by a mark that only a
    // complete read prints; a missing file prints its own mark instead.
    ErrorCode substitution = ErrorCode::NoError;
    const QString command = SshSession::replaceVars(
        QStringLiteral("sudo docker exec -i $CONTAINER_NAME sh -c 'if [ -e %1 ]; then xxd -p %1 && echo %2; "
                       "else echo %3; fi'")
            .arg(path, kFileEnd, kNoFile),
        genBaseVars(target.credentials, target.container), ScriptTarget::ShellCommands, &substitution);
    if (substitution != ErrorCode::NoError)
        return substitution;
    QString out;
    QString err;
    const ErrorCode result = target.session.runScript(target.credentials, command, SshSession::rawCollector(out),
                                                      SshSession::rawCollector(err));
    if (result != ErrorCode::NoError)
        return result;

    const QString text = out.trimmed();
    if (text == kNoFile) {
        content.clear();
        absent = true;
        return ErrorCode::NoError;
    }
    if (!text.endsWith(kFileEnd)) {
        logger.error() << "Failed to read a file of the container:" << path;
        if (err.contains(QLatin1String("Error")) && err.contains(QLatin1String("No such container")))
            return ErrorCode::ServerContainerMissingError;
        return ErrorCode::ReadError;
    }
    QByteArray hex;
    const QStringView digits = QStringView(text).chopped(kFileEnd.size());
    hex.reserve(digits.size());
    for (const QChar c : digits) {
        if (isHexDigit(c))
            hex.append(char(c.unicode()));
        else if (!c.isSpace())
            return ErrorCode::ReadError;
    }
    if (hex.size() % 2 != 0)
        return ErrorCode::ReadError;
    content = QByteArray::fromHex(hex);
    return ErrorCode::NoError;
}

ErrorCode runHostCommand(const ServerContainer &target, const QString &command, QString *output,
                         const ScriptVars &extraVars)
{
    ErrorCode substitution = ErrorCode::NoError;
    const QString script =
        SshSession::replaceVars(command, genBaseVars(target.credentials, target.container) + extraVars,
                                ScriptTarget::ShellCommands, &substitution);
    if (substitution != ErrorCode::NoError)
        return substitution;
    QString collected;
    const ErrorCode result = target.session.runScript(target.credentials, script,
                                                      SshSession::lineCollector(collected),
                                                      SshSession::lineCollector(collected));
    if (output)
        *output = collected;
    return result;
}

ClientsTable::ClientsTable(QJsonArray rows)
    : m_rows(std::move(rows))
{
}

ClientsTable ClientsTable::fromStored(const QByteArray &stored, bool *needsDiscovery)
{
    const QJsonDocument document = QJsonDocument::fromJson(stored);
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
    return QJsonDocument(m_rows).toJson(QJsonDocument::Indented);
}

qsizetype ClientsTable::rowOf(const QString &clientId) const
{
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
