#pragma once

// The clients table of one container of one server, and the server access
// that every client kind shares.
//
// The table is a JSON array kept inside the container in
// "/opt/tessaro/<type>/clientsTable"; each row is
// {"clientId": id, "userData": {"clientName": ..., "creationDate": ...}}.
// A ClientsTable value is one container's table: operations read it from the
// server, change it and write it back while they hold that container's
// claim (see ServerClaim), so no table is ever shared between servers or
// containers.

#include "core/catalogue/containerprops.h"
#include "core/configs/servercredentials.h"
#include "core/errorcodes.h"
#include "server/scripts/scriptvars.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class SshSession;

namespace tessaro::clients {

// One container of one server as an operation reaches it: its own session,
// the server's credentials and the container.
struct ServerContainer
{
    SshSession &session;
    const ServerCredentials &credentials;
    DockerContainer container;
};

// The container kinds that keep a clients table: OpenVPN, WireGuard, both
// TessaroWG kinds and Xray.
bool hasClientsTable(DockerContainer container);
// The path of the container's table file; empty for kinds without one.
QString clientsTablePath(DockerContainer container);

// A file inside the container (SshSession::getTextFileFromContainer). NoError
// with absent set when the file does not exist; an error code (and nothing
// read) when the read itself failed: a failed read is never taken for an
// empty or missing file. A read the server refused gives the refusal's
// error (sudo's, Docker's daemon out of reach), not a failed read.
ErrorCode readContainerFile(const ServerContainer &target, const QString &path, QByteArray &content, bool &absent);

// Runs a host command after filling in the base variables of the container
// and extraVars, and judges it by its exit status (runServerCommand): NoError
// only when it ran to its end with status 0. Its standard output goes to
// output.
ErrorCode runHostCommand(const ServerContainer &target, const QString &command, QString *output = nullptr,
                         const ScriptVars &extraVars = {});

class ClientsTable
{
public:
    ClientsTable() = default;
    explicit ClientsTable(QJsonArray rows);

    // The table of a file's bytes: a JSON array as it is; the older object
    // form {"<client id>": {"clientName": ...}, ...} converted, in key order
    // (further keys are dropped); anything else gives an empty table.
    // needsDiscovery is set unless the bytes hold a non-empty array: the
    // table must then be completed from the server's state.
    static ClientsTable fromStored(const QByteArray &stored, bool *needsDiscovery = nullptr);

    const QJsonArray &rows() const { return m_rows; }
    qsizetype size() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    // The indented JSON text the file holds.
    QByteArray text() const;

    // The first row whose "clientId" equals the id exactly; -1 when none (an
    // empty id matches no row).
    qsizetype rowOf(const QString &clientId) const;
    QString clientIdAt(qsizetype row) const;

    // Appends a row stamped with the current date; returns it.
    QJsonObject append(const QString &clientId, const QString &clientName);
    // Sets the name of a row (false outside the table); with addTimeStamp
    // also a new "creationDate".
    bool rename(qsizetype row, const QString &clientName, bool addTimeStamp);
    // Removes the first row of the client; false when there is none.
    bool remove(const QString &clientId);
    // Adds a row named "Client <n>" for every id not yet in the table,
    // numbering from 0.
    void addDiscovered(const QStringList &ids);
    // Sets the non-empty values among the given "userData" fields of the
    // client's first row.
    void setLiveFigures(const QString &clientId, const QList<QPair<QString, QString>> &figures);

private:
    QJsonArray m_rows;
};

// Reads the container's table and the bytes it came from (empty for a
// missing file); needsDiscovery as for ClientsTable::fromStored. A failed
// read gives its error and leaves everything alone.
ErrorCode readClientsTable(const ServerContainer &target, ClientsTable &table, QByteArray &stored,
                           bool *needsDiscovery = nullptr);
// Writes the table, replacing the container's file.
ErrorCode writeClientsTable(const ServerContainer &target, const ClientsTable &table);

} // namespace tessaro::clients
