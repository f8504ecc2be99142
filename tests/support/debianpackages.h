#pragma once

// The Debian packages behind the programs and plugins the test kits run, for
// the kits' messages when one is missing: a kit that cannot start names the
// package to install (scripts/install-deps.sh installs every one of them).

#include <QByteArray>
#include <QString>

namespace tessaro::test {

// The package that brings the program (a name found on PATH, or a full
// path); empty when the program is not one the kits know.
QString debianPackageOfProgram(const QString &program);

// "<program> is not installed (Debian package <package>; scripts/install-deps.sh
// installs it)", for a program the kits run.
QString missingProgramMessage(const QString &program);

// What the output of charon or swanctl says about strongSwan plugins that
// could not be loaded: the plugins and the packages that bring them; empty
// when every plugin loaded.
QString strongSwanPluginsMessage(const QByteArray &output);

} // namespace tessaro::test
