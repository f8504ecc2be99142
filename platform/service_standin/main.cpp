// Stand-in for the privileged background service (a test and demonstration
// tool). It hosts IpcInterface on the local socket "local:TessaroVpnIpcInterface"
// in the service's owner-only folder "$TMPDIR/quenvar-service-<uid>", answers
// callers of its own user only, records every call in a journal, answers
// with scripted replies and runs only the programs that its configuration maps
// to program numbers. It changes nothing on the machine.
//
// Usage: Quenvar-service [--config <file.json>] [--journal <file>]
// Prints "ready" on standard output once the interface is hosted; see
// controlchannel.h for the commands it reads on standard input.

#include "core/ipc/ipccontract.h"
#include "platform/ipc/localpeer.h"
#include "platform/service_standin/checkedhost.h"
#include "platform/service_standin/controlchannel.h"
#include "platform/service_standin/responder.h"
#include "platform/service_standin/standinservice.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLocalSocket>

#include <cstdio>
#include <sys/stat.h>

using namespace tessaro::standin;

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "Quenvar-service: %s\n", qPrintable(message));
    return 2;
}

bool serviceAlreadyAnswers(const QString &socketPath)
{
    QLocalSocket probe;
    probe.connectToServer(socketPath);
    return probe.waitForConnected(200);
}

} // namespace

int main(int argc, char *argv[])
{
    // Sockets and the journal are for this user only.
    ::umask(077);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quenvar-service"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in for the privileged background service (testing only)."));
    parser.addHelpOption();
    const QCommandLineOption configOption(QStringLiteral("config"), QStringLiteral("JSON configuration file."),
                                          QStringLiteral("file"));
    const QCommandLineOption journalOption(QStringLiteral("journal"),
                                           QStringLiteral("File that receives one JSON line per call."),
                                           QStringLiteral("file"));
    parser.addOption(configOption);
    parser.addOption(journalOption);
    parser.process(app);

    tessaro::ipc::registerIpcMetaTypes();

    Responder responder;
    const QString configPath = parser.value(configOption);
    QString error;
    if (!responder.loadConfig(configPath, &error) || !responder.openJournal(parser.value(journalOption), &error))
        return fail(error);

    const QString socketName = tessaro::ipc::serviceName();
    const QString folder = tessaro::platform::serviceSocketFolder();
    if (serviceAlreadyAnswers(tessaro::platform::serviceSocketPath(socketName)))
        return fail(QStringLiteral("a service already answers on %1 in %2").arg(socketName, folder));

    StandInService service(&responder);
    CheckedHost host(socketName);
    host.onRefused = [&responder](unsigned int uid, qint64 pid) { responder.noteRefusedCaller(uid, pid); };
    QString hostError;
    if (!host.listen(&hostError) || !host.enableRemoting(&service))
        return fail(QStringLiteral("cannot host %1 in %2: %3").arg(socketName, folder, hostError));

    ControlChannel control;
    QObject::connect(&control, &ControlChannel::quitRequested, &app, &QCoreApplication::quit);
    QObject::connect(&control, &ControlChannel::commandReceived, &app, [&](const QByteArray &command) {
        if (command == "networkChanged") {
            emit service.networkChanged();
        } else if (command == "wakeup") {
            emit service.wakeup();
        } else if (command == "connectionLose") {
            emit service.connectionLose();
        } else if (command == "reload") {
            QString reloadError;
            if (!responder.loadConfig(configPath, &reloadError)) {
                ControlChannel::reply("error reload: " + reloadError.toUtf8());
                return;
            }
        } else if (command == "release") {
            responder.releaseHeldReplies();
        } else if (command == "quit") {
            ControlChannel::reply("ok quit");
            QCoreApplication::quit();
            return;
        } else {
            ControlChannel::reply("error " + command + ": unknown command");
            return;
        }
        ControlChannel::reply("ok " + command);
    });

    ControlChannel::reply("ready");
    const int rc = app.exec();
    host.disableRemoting(&service);
    return rc;
}
