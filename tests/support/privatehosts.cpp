/*
 * Runs the current program again under unshare and sh, with a caller-supplied file mounted over
 * /etc/hosts and, for the stalled resolver, a second one over /etc/resolv.conf. Both public
 * functions go through enterNamespaces, which the program passes twice: the first pass writes the
 * files, sets kInsideVariable and execs, and the second finds the variable and only checks the
 * result. State crosses the exec solely through the environment, the arguments and those files.
 */
#include "tests/support/privatehosts.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace tessaro::test {

namespace {

const char kInsideVariable[] = "TESSARO_PRIVATE_HOSTS";

// Compares every byte, so a set variable alone does not count as being inside: the mounted file
// must also hold exactly these hosts.
bool hostsFileIs(const QByteArray &hosts)
{
    QFile file(QStringLiteral("/etc/hosts"));
    return file.open(QIODevice::ReadOnly) && file.readAll() == hosts;
}

} // namespace

namespace {

// An empty resolvConf leaves /etc/resolv.conf and the loopback interface untouched.
bool enterNamespaces(int argc, char **argv, const QByteArray &hosts, const QByteArray &resolvConf)
{
    if (qEnvironmentVariableIsSet(kInsideVariable))
        return hostsFileIs(hosts);

    // Tried beforehand because a successful execvp never returns, so a later unshare failure could
    // not fall back to false.
    if (std::system("unshare -rnm true >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "enterPrivateHosts: no user namespaces here; lookups use the system's files\n");
        return false;
    }

    const QByteArray tempDir = qEnvironmentVariableIsEmpty("TMPDIR") ? QByteArray("/tmp") : qgetenv("TMPDIR");
    const QByteArray hostsPath = tempDir + "/private-hosts-" + QByteArray::number(getpid());
    QFile file(QString::fromLocal8Bit(hostsPath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(hosts) != hosts.size()) {
        std::fprintf(stderr, "enterPrivateHosts: cannot write %s\n", hostsPath.constData());
        return false;
    }
    // Flushes the buffered bytes now; exec runs no destructors that would do it.
    file.close();
    const QByteArray resolvPath = tempDir + "/private-resolv-" + QByteArray::number(getpid());
    if (!resolvConf.isEmpty()) {
        QFile resolv(QString::fromLocal8Bit(resolvPath));
        if (!resolv.open(QIODevice::WriteOnly | QIODevice::Truncate) || resolv.write(resolvConf) != resolvConf.size()) {
            std::fprintf(stderr, "enterPrivateHosts: cannot write %s\n", resolvPath.constData());
            return false;
        }
    }

    std::error_code error;
    // Must be read before the exec, after which the link names another program.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) {
        std::fprintf(stderr, "enterPrivateHosts: cannot find the program's path\n");
        return false;
    }

    // sh -c '<script>' <hosts file> <program> <arguments...>; with a resolver
    // configuration also that file over /etc/resolv.conf and the loopback
    // interface up for the resolver stand-in.
    const char *script = resolvConf.isEmpty()
        ? "mount --bind \"$0\" /etc/hosts && exec \"$@\""
        : "mount --bind \"$0\" /etc/hosts && mount --bind \"$0\".resolv /etc/resolv.conf && ip link set lo up && exec \"$@\"";
    // The script knows only $0, the hosts path, and finds this file by the added suffix.
    if (!resolvConf.isEmpty() && !QFile::rename(QString::fromLocal8Bit(resolvPath),
                                                QString::fromLocal8Bit(hostsPath + ".resolv"))) {
        std::fprintf(stderr, "enterPrivateHosts: cannot place the resolver configuration\n");
        return false;
    }
    std::vector<const char *> args = {"unshare", "-rnm", "sh", "-c", script, hostsPath.constData(), program.c_str()};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    qputenv(kInsideVariable, "1");
    execvp("unshare", const_cast<char *const *>(args.data()));
    std::perror("enterPrivateHosts: exec unshare");
    // Otherwise a later call or a child process would take itself to be inside.
    qunsetenv(kInsideVariable);
    return false;
}

} // namespace

bool enterPrivateHosts(int argc, char **argv, const QByteArray &hosts)
{
    return enterNamespaces(argc, argv, hosts, {});
}

bool enterStalledResolver(int argc, char **argv, const QByteArray &hosts)
{
    return enterNamespaces(argc, argv, hosts, QByteArray("nameserver ") + kStalledResolverAddress +
                                                  "\noptions timeout:30 attempts:3\n");
}

} // namespace tessaro::test
