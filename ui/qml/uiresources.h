#pragma once

class QQmlEngine;

namespace tessaro::ui {

// Registers the interface font shipped in the resources with the font
// database. Scripts it lacks (Arabic, Persian, Urdu, Hindi, Burmese,
// Chinese) fall back to the system's fonts.
void loadInterfaceFonts();

// The import path under which the documents find the Style module.
void addQmlImportPaths(QQmlEngine &engine);

// The main document.
inline constexpr const char *mainQmlUrl = "qrc:/ui/qml/main2.qml";

} // namespace tessaro::ui
