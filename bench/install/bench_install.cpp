// Installs the SFTP container on new credentials with the install controller
// against a local sshd of the test server kit, and prints the wall time, the
// CPU time of this process (our code, libssh and its crypto together: an
// upper bound of the time spent in our own code), their ratio, and the
// number of SSH commands and file copies sent. Not a test: it only measures.
//
// Usage: bench_install [--rounds N] [--list] 2>/dev/null
// (--list prints the commands and copies of each round in their order)

#include "core/logging/logger.h"
#include "core/settings/secureappsettingsrepository.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "server/install/installcontroller.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/sshserverkit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>

#include <cstdio>

#include <sys/resource.h>
#include <unistd.h>

using namespace tessaro;
using tessaro::test::SshServerKit;

namespace {

// Sends this process's standard output (where the log lines go) to a file
// while it lives, and counts the SSH commands that the log shows.
class LogCapture
{
public:
    LogCapture()
    {
        std::fflush(stdout);
        m_file.open();
        m_saved = dup(STDOUT_FILENO);
        dup2(m_file.handle(), STDOUT_FILENO);
    }
    struct Counts
    {
        int commands = 0;
        int copies = 0;
        // The commands in their order, as the log shows them (masked).
        QStringList lines;
    };
    Counts finish()
    {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
        QFile log(m_file.fileName());
        log.open(QIODevice::ReadOnly);
        Counts counts;
        QString previous;
        for (const QByteArray &raw : log.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw);
            if (line.contains(QLatin1String("SSH chanel opened"))) {
                ++counts.commands;
                counts.lines.append(previous.section(QStringLiteral("SshSession : "), 1));
            } else if (line.contains(QLatin1String("SCP copy to"))) {
                ++counts.copies;
                counts.lines.append(QStringLiteral("(copy) ") + line.section(QStringLiteral("SCP copy to "), 1));
            }
            if (line.contains(QLatin1String("SshSession : ")))
                previous = line;
        }
        return counts;
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int rounds = 1;
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--rounds"));
    if (at >= 0 && at + 1 < args.size())
        rounds = std::max(1, args.at(at + 1).toInt());
    const bool list = args.contains(QStringLiteral("--list"));

    SshServerKit kit;
    if (!kit.start()) {
        std::fprintf(stderr, "sshd kit: %s\n", qPrintable(kit.errorString()));
        return 1;
    }
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    const ServerCredentials credentials = kit.keyCredentials(key.privateKey);

    auto keyring = std::make_shared<tessaro::test::MemoryCredentialStore>();
    // A settings file of this run only, removed at the end.
    const QString settingsName = QStringLiteral("bench_install-%1").arg(QCoreApplication::applicationPid());
    SecureQSettings settings(QStringLiteral("QuenvarTest"), settingsName, nullptr, true, keyring);
    SecureServersRepository servers(&settings);
    SecureAppSettingsRepository appSettings(&settings);

    int status = 0;
    for (int round = 0; round < rounds; ++round) {
        servers.clearServers();
        kit.runCommand(QStringLiteral("sudo docker rm -f tessaro-sftp"));
        InstallController controller(&servers, &appSettings);
        LogCapture capture;
        const double cpuBefore = processCpuMs();
        QElapsedTimer timer;
        timer.start();
        bool wasInstalled = false;
        const ErrorCode result =
            controller.installServer(credentials, DockerContainer::Sftp, 2222, TransportProto::Tcp, wasInstalled);
        const double wallMs = timer.nsecsElapsed() / 1e6;
        const double cpuMs = processCpuMs() - cpuBefore;
        const LogCapture::Counts counts = capture.finish();
        std::printf("round %d: result %d, wall %.0f ms, process CPU %.0f ms (%.2f %%), SSH commands %d, copies %d\n",
                    round + 1, int(result), wallMs, cpuMs, wallMs > 0 ? 100.0 * cpuMs / wallMs : 0.0,
                    counts.commands, counts.copies);
        if (list) {
            for (const QString &line : counts.lines)
                std::printf("  %s\n", qPrintable(line.left(160)));
        }
        if (result != ErrorCode::NoError)
            status = 1;
    }
    servers.clearServers();
    QFile::remove(settings.fileName());
    kit.stop();
    return status;
}
