#pragma once

// Helpers every test may use: a private temporary folder per test run, and
// small waits that never depend on wall-clock assertions.

#include <QString>
#include <functional>

namespace tessaro::test {

// Directory of the current test's private scratch space (created on first
// use under $TMPDIR, which the test runner already made private).
QString scratchDir();

// Spins the event loop until pred() is true or timeoutMs elapses.
bool waitFor(const std::function<bool()> &pred, int timeoutMs);

} // namespace tessaro::test
