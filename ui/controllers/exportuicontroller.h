#pragma once

// ExportUiController: the QML face of sharing ("ExportController" in QML).
// It holds the result of the last export (the key or config text, its second
// form and its QR codes) for the share pages to show, save and cycle
// through, forwards the client-management actions of the share page, and
// lets other pages show any text as QR codes or save a text to a file.
//
// A generation that issues a client talks to the server: it runs as a task
// on that server's queue and this controller is busy until the result comes
// back (busy, busyChanged); the result then arrives as exportConfigChanged
// or exportErrorOccurred. A new generation, generateQrFromString or
// setConfigFromString supersedes a running one: its late result is dropped.
// Files are saved through SystemController::saveFile (owner-only, atomic).
//
// The share page shares a connection in one of the formats shareFormats
// names for the chosen container: the connection key, and the native format
// of the container's protocol when it has one (OpenVPN, WireGuard,
// TessaroWG, Xray). share refuses any other format before anything starts.
//
// GUI thread only; the window never waits for a server.

#include "core/errorcodes.h"
#include "transfer/export/exportcontroller.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class ExportUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList qrCodes READ getQrCodes NOTIFY exportConfigChanged)
    Q_PROPERTY(int qrCodesCount READ getQrCodesCount NOTIFY exportConfigChanged)
    Q_PROPERTY(QString config READ getConfig NOTIFY exportConfigChanged)
    Q_PROPERTY(QString nativeConfigString READ getNativeConfigString NOTIFY exportConfigChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    // A client-management operation (the users' list read, a rename, a
    // revocation) runs on the server.
    Q_PROPERTY(bool usersBusy READ isUsersBusy NOTIFY usersBusyChanged)

public:
    // The formats a connection is shared in, numbered as the share page
    // lists them.
    enum ShareFormat { ConnectionKey, OpenVpnFormat, WireGuardFormat, TwgFormat, XrayFormat };
    Q_ENUM(ShareFormat)

    // exportController is not owned and must outlive this object.
    explicit ExportUiController(ExportController *exportController, QObject *parent = nullptr);

    // The formats (ShareFormat) a connection of the container can be shared
    // in, the connection key first; none for a container that cannot be
    // shared.
    Q_INVOKABLE static QList<int> shareFormats(int containerIndex);
    // Starts the generation of the chosen format for a new client of the
    // container; false, with nothing started, when the container has no
    // such format.
    Q_INVOKABLE bool share(int format, const QString &serverId, int containerIndex, const QString &clientName);

    int getQrCodesCount() const { return int(m_qrCodes.size()); }
    bool isBusy() const { return m_busy; }
    bool isUsersBusy() const { return m_usersOperations > 0; }
    // Keeps usersBusy up until the operation's future ends (finished or
    // cancelled).
    void trackUsersOperation(const QFuture<tessaro::ErrorCode> &future);

public slots:
    void generateFullAccessConfig(const QString &serverId);
    void generateConnectionConfig(const QString &serverId, int containerIndex, const QString &clientName);
    void generateOpenVpnConfig(const QString &serverId, const QString &clientName);
    void generateWireGuardConfig(const QString &serverId, const QString &clientName);
    void generateTwgConfig(const QString &serverId, int containerIndex, const QString &clientName);
    void generateXrayConfig(const QString &serverId, const QString &clientName);
    void generateQrFromString(const QString &text);

    QString getConfig() const;
    QString getNativeConfigString() const;
    QStringList getQrCodes() const;

    bool exportConfig(const QString &fileName);
    void setConfigFromString(const QString &config, const QString &fileName);

    void updateClientManagementModel(const QString &serverId, int containerIndex);
    void revokeConfig(int row, const QString &serverId, int containerIndex);
    void renameClient(int row, const QString &clientName, const QString &serverId, int containerIndex);

signals:
    // Emitted by the share page, which handles it itself.
    void generateConfig(int type);
    void revokeConfigFinished();
    // The text form is emitted by the pages.
    void exportErrorOccurred(const QString &errorMessage);
    void exportErrorOccurred(tessaro::ErrorCode errorCode);
    void exportConfigChanged();
    // Declared for the pages; not used.
    void saveFile(const QString &fileName, const QString &data);
    void busyChanged();
    void usersBusyChanged();

private:
    // Empties the stored result and drops a running generation's result.
    void clearPreviousConfig();
    void setBusy(bool busy);
    void takeResult(const tessaro::ExportResult &result);
    // Clears, then takes the future's result when it comes, unless a later
    // call superseded it.
    void startGeneration(const QFuture<tessaro::ExportResult> &future);

    ExportController *m_exportController;
    QString m_config;
    QString m_nativeConfigString;
    QStringList m_qrCodes;
    bool m_busy = false;
    quint64 m_generation = 0;
    int m_usersOperations = 0;
};
