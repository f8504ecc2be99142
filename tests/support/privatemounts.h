#pragma once

// Mounts that stay inside the test: the test program runs again in a mount
// namespace of its own (private propagation), so whatever it mounts is seen
// by nobody else and goes when it ends.
//
//     int main(int argc, char **argv)
//     {
//         const bool privateMounts = tessaro::test::enterPrivateMounts(argc, argv);
//         QCoreApplication app(argc, argv);
//         ...
//     }

namespace tessaro::test {

// Call first in main(), before any Qt object exists. Returns true inside the
// namespace; false (with a warning) when none can be made here.
bool enterPrivateMounts(int argc, char **argv);

} // namespace tessaro::test
