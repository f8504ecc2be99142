#!/usr/bin/env bash
# Checks the QML documents of ui/qml and the translations:
#  - every document is formatted as qmlformat formats it;
#  - qmllint finds no warning in our documents. The controllers reach the
#    documents as context properties (unqualified names by design), and the
#    page identities' module is registered by the application at run time,
#    so those two kinds are reported without failing; the tests that load
#    the documents fail on any warning the engine gives;
#  - every translation file holds every text of the program, finished,
#    with the placeholders of its source (scripts/check-translations.py).
# Usage: scripts/check-qml.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${1:-${BUILD_DIR:-build}}"
QT_BIN="${QT_BIN:-/usr/lib/qt6/bin}"
failed=0

mapfile -t documents < <(find ui/qml -name '*.qml' | sort)

for f in "${documents[@]}"; do
  if ! "$QT_BIN/qmlformat" "$f" | diff -u "$f" - >/dev/null; then
    echo "not formatted (run $QT_BIN/qmlformat -i $f):"
    "$QT_BIN/qmlformat" "$f" | diff -u "$f" - || true
    failed=1
  fi
done

if ! "$QT_BIN/qmllint" -I ui/qml/Modules -I "$BUILD_DIR/qml" \
    --unqualified disable --import info --deferred-property-id info \
    "${documents[@]}"; then
  echo "qmllint found warnings"
  failed=1
fi

if ! python3 scripts/check-translations.py "$QT_BIN/lupdate"; then
  failed=1
fi

if [ "$failed" = 0 ]; then
  echo "1 passed, 0 failed"
fi
exit "$failed"
