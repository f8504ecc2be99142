// reboot of the test server (tools/reboot): only notes the call, under the
// name of the file that was run (the path given to execve, as the kernel
// hands a script's to its interpreter, whatever argv[0] says).

#include "kitprogram.h"

#include <sys/auxv.h>

int main(int argc, char **argv)
{
    const kit::Kit kit(kit::programFolder());
    const auto *file = reinterpret_cast<const char *>(::getauxval(AT_EXECFN));
    kit.journal(kit::baseName(file ? file : "reboot"), std::vector<std::string>(argv + 1, argv + argc));
    return 0;
}
