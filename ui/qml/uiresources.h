#pragma once

class QQmlEngine;

namespace tessaro::ui {

// The family of the interface font (the Style's fontFamily).
inline constexpr const char *interfaceFontFamily = "Inter";

// Registers the fonts shipped in the resources with the font database: the
// interface font and the faces of the scripts it lacks (Arabic script,
// Devanagari, Myanmar), which it falls back to in that order, then to the
// system's Simplified Chinese face.
void loadInterfaceFonts();

// The import path under which the documents find the Style module.
void addQmlImportPaths(QQmlEngine &engine);

// The main document.
inline constexpr const char *mainQmlUrl = "qrc:/ui/qml/main2.qml";

} // namespace tessaro::ui
