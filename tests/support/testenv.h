#pragma once

// Helpers every test may use: a private temporary folder per test run, and
// small waits that never depend on wall-clock assertions.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

namespace tessaro::test {

// Directory of the current test's private scratch space (created on first
// use under $TMPDIR, which the test runner already made private).
QString scratchDir();

// Spins the event loop until pred() is true or timeoutMs elapses.
bool waitFor(const std::function<bool()> &pred, int timeoutMs);

// The JSON objects of a JSON-lines file (one object per line), skipping lines
// that are not objects; empty when the file cannot be read.
QList<QJsonObject> readJsonLines(const QString &path);

} // namespace tessaro::test
