#pragma once

// Name lookups without the internet: the test program runs again inside its
// own user, mount and network namespaces, where /etc/hosts is replaced by a
// file the test writes. Lookups then answer from that file, and nothing can
// leave the machine.
//
//     int main(int argc, char **argv)
//     {
//         const bool privateHosts = tessaro::test::enterPrivateHosts(argc, argv, "127.0.0.9 one.example.test\n");
//         QCoreApplication app(argc, argv);
//         ...
//     }

#include <QByteArray>

namespace tessaro::test {

// Call first in main(), before any Qt object exists. Outside the namespaces it
// writes the hosts file and replaces the process with the program run inside
// them; it returns only when already inside (true) or when namespaces cannot
// be made here (false, with a warning: lookups then use the system's files).
bool enterPrivateHosts(int argc, char **argv, const QByteArray &hosts);

// As enterPrivateHosts, and names that the hosts file does not hold go to a
// resolver at kStalledResolverAddress (port 53) with a 30 s timeout per try;
// the loopback interface is up. A test that binds a UDP socket there and
// never answers has a resolver that stalls.
inline constexpr char kStalledResolverAddress[] = "127.0.0.53";
bool enterStalledResolver(int argc, char **argv, const QByteArray &hosts);

} // namespace tessaro::test
