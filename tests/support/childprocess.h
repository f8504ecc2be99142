#pragma once

// A test program that starts itself again as a second client process: its
// main() hands the run to the child's code when the first argument is
// "--child".

#include <QProcessEnvironment>
#include <QStringList>

namespace tessaro::test {

// Runs this program with "--child" and args in env; returns the non-empty
// lines of its standard output, or {"timeout"} when it has not ended within
// a minute (it is then killed).
QStringList runChildProcess(const QStringList &args,
                            const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment());

} // namespace tessaro::test
