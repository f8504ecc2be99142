// Runs 50 short commands over one SSH connection with libssh::Client, and the
// same 50 commands with the OpenSSH client multiplexed over one master
// connection (ControlMaster), both against a local sshd of the test server
// kit, and prints both totals and their ratio. Not a test: it only measures.
//
// Usage: bench_ssh [--rounds N] [--commands N] [--sandbox] | grep -v DEBUG
//   --sandbox  run the server's sessions in the kit's sandbox (as the tests
//              do); by default they run directly, which measures the clients.

#include "server/ssh/sshclient.h"
#include "tests/support/sshserverkit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using tessaro::ErrorCode;
using tessaro::test::SshServerKit;

namespace {

// One run's figures, in milliseconds. commandsMs covers the whole loop of commands, not one
// command. A run that fails may leave it half filled, which main never prints because it exits
// first.
struct Timing
{
    double connectMs = 0;
    double commandsMs = 0;
};

// Both runners build their commands here, so the two sides do the same work. The number makes each
// answer distinct: for 7 the command is "echo 7" and the only accepted output is "7\n".
QString commandNumber(int i)
{
    return QStringLiteral("echo %1").arg(i);
}

bool runLibssh(SshServerKit &kit, const QString &privateKey, int commands, Timing &timing)
{
    libssh::Client client;
    QElapsedTimer timer;
    timer.start();
    if (client.connectToHost(kit.keyCredentials(privateKey)) != ErrorCode::NoError)
        return false;
    // Nanoseconds divided by 1e6 keep the fraction of a millisecond that elapsed() would drop.
    timing.connectMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    for (int i = 0; i < commands; ++i) {
        QString out;
        // Output may come in several chunks, so they are appended and compared only once the
        // command has ended.
        const auto collect = [&out](const QString &chunk, libssh::Client &) {
            out += chunk;
            return ErrorCode::NoError;
        };
        if (client.executeCommand(commandNumber(i), collect, {}) != ErrorCode::NoError ||
            out != QString::number(i) + QLatin1Char('\n'))
            return false;
    }
    // Read before the disconnect, so closing the connection is not counted.
    timing.commandsMs = timer.nsecsElapsed() / 1e6;
    client.disconnectFromHost();
    return true;
}

// Every command starts a new ssh process, so its start and exit are part of the figure; only the
// connection is shared.
bool runOpenSsh(SshServerKit &kit, const QString &controlDir, int commands, Timing &timing)
{
    // arg() fills in %1 and leaves %C, which ssh itself expands to a hash of the connection's
    // parameters. ControlPersist keeps the master alive in the background after the first command;
    // without it each later command would connect anew.
    const QStringList multiplex = {QStringLiteral("-o"), QStringLiteral("ControlMaster=auto"),
                                   QStringLiteral("-o"), QStringLiteral("ControlPath=%1/cm-%C").arg(controlDir),
                                   QStringLiteral("-o"), QStringLiteral("ControlPersist=60")};
    const auto ssh = [&](const QString &command, QByteArray *out) {
        QProcess process;
        process.start(QStringLiteral("ssh"), multiplex + kit.openSshArguments() << command);
        // waitForFinished is also false when ssh could not be started, so that case fails here
        // too.
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return false;
        if (out)
            *out = process.readAllStandardOutput();
        return true;
    };
    QElapsedTimer timer;
    timer.start();
    if (!ssh(QStringLiteral("true"), nullptr)) // sets up the master connection
        return false;
    // Unlike the libssh figure, this one includes running a command, "true".
    timing.connectMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    for (int i = 0; i < commands; ++i) {
        QByteArray out;
        if (!ssh(commandNumber(i), &out) || out != QByteArray::number(i) + '\n')
            return false;
    }
    timing.commandsMs = timer.nsecsElapsed() / 1e6;
    // The master is found through the same ControlPath. Left running, it would serve the next
    // round, whose set-up time would then measure no new connection. The result is ignored because
    // the figures are already taken.
    QProcess stopMaster;
    stopMaster.start(QStringLiteral("ssh"),
                     multiplex + QStringList{QStringLiteral("-O"), QStringLiteral("exit")} + kit.openSshArguments());
    stopMaster.waitForFinished(10000);
    return true;
}

// Takes a copy because it sorts. The list must not be empty, which the minimum of one round
// ensures. An even count gives the upper middle value: of 4 values, the third.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    // The client's known-hosts store goes to a private folder.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("bench_ssh"));

    int rounds = 5;
    int commands = 50;
    SshServerKit::Options options;
    options.sandbox = false;
    const QStringList args = app.arguments();
    // toInt() gives 0 for text that is no number, so "--rounds abc" runs one round. Unknown
    // arguments, and an option whose value is missing, are ignored.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--commands") && i + 1 < args.size())
            commands = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--sandbox"))
            options.sandbox = true;
    }

    SshServerKit kit(options);
    if (!kit.start()) {
        std::fprintf(stderr, "cannot start the test sshd: %s\n", qPrintable(kit.errorString()));
        return 1;
    }
    const SshServerKit::KeyPair key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    QTemporaryDir controlDir(QStringLiteral("/tmp/bench-ssh-XXXXXX")); // short path for the control socket

    std::vector<double> ours, theirs, oursConnect, theirsConnect;
    for (int round = 0; round < rounds; ++round) {
        Timing a, b;
        if (!runLibssh(kit, key.privateKey, commands, a)) {
            std::fprintf(stderr, "libssh::Client run failed\n");
            return 1;
        }
        if (!runOpenSsh(kit, controlDir.path(), commands, b)) {
            std::fprintf(stderr, "OpenSSH run failed\n");
            return 1;
        }
        std::printf("round %d: libssh::Client %8.1f ms (connect %6.1f ms), OpenSSH ControlMaster %8.1f ms "
                    "(master %6.1f ms)\n",
                    round + 1, a.commandsMs, a.connectMs, b.commandsMs, b.connectMs);
        ours.push_back(a.commandsMs);
        theirs.push_back(b.commandsMs);
        // Added up per round, so the last ratio compares medians of whole rounds, not sums of
        // separate medians.
        oursConnect.push_back(a.connectMs + a.commandsMs);
        theirsConnect.push_back(b.connectMs + b.commandsMs);
    }
    const double oursTotal = median(ours);
    const double theirsTotal = median(theirs);
    std::printf("\n%d commands over one connection, median of %d rounds (sessions %s):\n", commands, rounds,
                options.sandbox ? "in the kit's sandbox" : "run directly");
    std::printf("  libssh::Client:          %8.1f ms total, %6.2f ms per command\n", oursTotal, oursTotal / commands);
    std::printf("  OpenSSH (ControlMaster): %8.1f ms total, %6.2f ms per command\n", theirsTotal,
                theirsTotal / commands);
    // Below 1 means libssh::Client was faster: 50 ms against 100 ms prints 0.50.
    std::printf("  ratio libssh::Client / OpenSSH: %.2f (connection set-up included: %.2f)\n", oursTotal / theirsTotal,
                median(oursConnect) / median(theirsConnect));
    // The file's text ends with its own newline, so the format has none.
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("  load average: %s", load.readAll().constData());
    kit.stop();
    return 0;
}
