/*
 * Replaces the running program with a second run of itself under unshare, with an environment
 * variable marking that second run so that it returns at once instead of looping.
 */
#include "tests/support/privatemounts.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace tessaro::test {

namespace {

const char kInsideVariable[] = "TESSARO_PRIVATE_MOUNTS";

} // namespace

bool enterPrivateMounts(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kInsideVariable))
        return true;
    // Tried on a throwaway command first: once the exec succeeds this process is gone, and a
    // refusal by unshare could no longer be reported as false.
    if (std::system("unshare -m --propagation private true >/dev/null 2>&1") != 0) {
        std::fprintf(stderr, "enterPrivateMounts: no mount namespaces here\n");
        return false;
    }
    std::error_code error;
    // Resolved before the exec, after which the link would name unshare.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) {
        std::fprintf(stderr, "enterPrivateMounts: cannot find the program's path\n");
        return false;
    }
    std::vector<const char *> args = {"unshare", "-m", "--propagation", "private", program.c_str()};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    qputenv(kInsideVariable, "1");
    execvp("unshare", const_cast<char *const *>(args.data()));
    std::perror("enterPrivateMounts: exec unshare");
    qunsetenv(kInsideVariable);
    return false;
}

} // namespace tessaro::test
