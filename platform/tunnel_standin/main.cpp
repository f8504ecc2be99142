// Stand-in for the service's WireGuard tunnel backend (a test and
// demonstration tool). It listens on the tunnel pipe and answers the client
// as tunnelbackend.h describes: scripted, or, with --netns and --interface,
// by running a real WireGuard tunnel with wireguard-go in that network
// namespace.
//
// Usage: tessaro-tunnel-standin [--pipe <path>] [--script <file.json>]
//          [--journal <file>] [--netns <name> --interface <name>]
//          [--wireguard-go <program>]
// Prints "ready" once it listens. Commands on standard input, one per line,
// each answered with "ok <command>" or "error <command>: <reason>":
//   send <base64>   write the decoded bytes to every client
//   close           close every client's connection
//   reload          read the script again
//   quit            end (so do SIGTERM and SIGINT; a running tunnel stops)

#include "platform/ipc/tunnelpipe.h"
#include "platform/service_standin/controlchannel.h"
#include "platform/tunnel_standin/tunnelbackend.h"
#include "platform/tunnel_standin/wireguardtunnel.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <sys/stat.h>

using namespace tessaro::standin;

namespace {

int fail(const QString &message)
{
    std::fprintf(stderr, "tessaro-tunnel-standin: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    ::umask(077);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tessaro-tunnel-standin"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in for the WireGuard tunnel backend (testing only)."));
    parser.addHelpOption();
    const QCommandLineOption pipeOption(QStringLiteral("pipe"), QStringLiteral("Socket path of the tunnel pipe."),
                                        QStringLiteral("path"), tessaro::platform::tunnelPipeName());
    const QCommandLineOption scriptOption(QStringLiteral("script"), QStringLiteral("JSON script of replies."),
                                          QStringLiteral("file"));
    const QCommandLineOption journalOption(QStringLiteral("journal"),
                                           QStringLiteral("File that receives one JSON line per event."),
                                           QStringLiteral("file"));
    const QCommandLineOption netnsOption(QStringLiteral("netns"),
                                         QStringLiteral("Network namespace for a real tunnel."), QStringLiteral("name"));
    const QCommandLineOption interfaceOption(QStringLiteral("interface"),
                                             QStringLiteral("WireGuard interface name for a real tunnel."),
                                             QStringLiteral("name"));
    const QCommandLineOption wireguardGoOption(QStringLiteral("wireguard-go"),
                                               QStringLiteral("The wireguard-go program."), QStringLiteral("program"),
                                               QStringLiteral("wireguard-go"));
    parser.addOptions({pipeOption, scriptOption, journalOption, netnsOption, interfaceOption, wireguardGoOption});
    parser.process(app);

    TunnelBackend backend;
    QString error;
    const QString scriptPath = parser.value(scriptOption);
    if (!backend.loadScript(scriptPath, &error) || !backend.openJournal(parser.value(journalOption), &error))
        return fail(error);

    WireGuardTunnel *tunnel = nullptr;
    if (parser.isSet(netnsOption) || parser.isSet(interfaceOption)) {
        if (parser.value(netnsOption).isEmpty() || parser.value(interfaceOption).isEmpty())
            return fail(QStringLiteral("a real tunnel needs both --netns and --interface"));
        tunnel = new WireGuardTunnel(parser.value(netnsOption), parser.value(interfaceOption),
                                     parser.value(wireguardGoOption), &backend);
        backend.setRealMode(tunnel);
    }
    if (!backend.listen(parser.value(pipeOption), &error))
        return fail(error);

    ControlChannel control;
    QObject::connect(&control, &ControlChannel::quitRequested, &app, &QCoreApplication::quit);
    QObject::connect(&control, &ControlChannel::commandReceived, &app, [&](const QByteArray &command) {
        const qsizetype space = command.indexOf(' ');
        const QByteArray verb = space < 0 ? command : command.left(space);
        if (verb == "send") {
            const auto bytes = QByteArray::fromBase64Encoding(command.mid(5), QByteArray::AbortOnBase64DecodingErrors);
            if (!bytes) {
                ControlChannel::reply("error send: not base64");
                return;
            }
            backend.sendToAll(bytes.decoded);
        } else if (verb == "close") {
            backend.closeAll();
        } else if (verb == "reload") {
            QString reloadError;
            if (!backend.loadScript(scriptPath, &reloadError)) {
                ControlChannel::reply("error reload: " + reloadError.toUtf8());
                return;
            }
        } else if (verb == "quit") {
            ControlChannel::reply("ok quit");
            QCoreApplication::quit();
            return;
        } else {
            ControlChannel::reply("error " + verb + ": unknown command");
            return;
        }
        ControlChannel::reply("ok " + verb);
    });

    ControlChannel::reply("ready");
    const int rc = app.exec();
    if (tunnel)
        tunnel->stop();
    return rc;
}
