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

bool hostsFileIs(const QByteArray &hosts)
{
    QFile file(QStringLiteral("/etc/hosts"));
    return file.open(QIODevice::ReadOnly) && file.readAll() == hosts;
}

} // namespace

bool enterPrivateHosts(int argc, char **argv, const QByteArray &hosts)
{
    if (qEnvironmentVariableIsSet(kInsideVariable))
        return hostsFileIs(hosts);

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
    file.close();

    std::error_code error;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) {
        std::fprintf(stderr, "enterPrivateHosts: cannot find the program's path\n");
        return false;
    }

    // sh -c '<script>' <hosts file> <program> <arguments...>
    std::vector<const char *> args = {
        "unshare",      "-rnm", "sh", "-c", "mount --bind \"$0\" /etc/hosts && exec \"$@\"", hostsPath.constData(),
        program.c_str()};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    qputenv(kInsideVariable, "1");
    execvp("unshare", const_cast<char *const *>(args.data()));
    std::perror("enterPrivateHosts: exec unshare");
    qunsetenv(kInsideVariable);
    return false;
}

} // namespace tessaro::test
