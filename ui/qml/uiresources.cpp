#include "ui/qml/uiresources.h"

#include <QFont>
#include <QFontDatabase>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QString>

// The sort-and-filter types (import SortFilterProxyModel 0.2), linked in.
Q_IMPORT_QML_PLUGIN(SortFilterProxyModelPlugin)

namespace tessaro::ui {

// Each translation tells the application its writing direction: "RTL" for
// Persian, Arabic and Urdu, "LTR" for the others.
[[maybe_unused]] static const char *const layoutDirectionKey =
    QT_TRANSLATE_NOOP("QGuiApplication", "QT_LAYOUT_DIRECTION");

void loadInterfaceFonts()
{
    static const char *const faces[] = {
        ":/fonts/Inter-Regular.otf",
        ":/fonts/Inter-Medium.otf",
        ":/fonts/Inter-SemiBold.otf",
        ":/fonts/Inter-Bold.otf",
        ":/fonts/NotoSansArabicUI-Regular.ttf",
        ":/fonts/NotoSansArabicUI-Bold.ttf",
        ":/fonts/NotoSansDevanagari-Regular.ttf",
        ":/fonts/NotoSansDevanagari-Bold.ttf",
        ":/fonts/NotoSansMyanmar-Regular.ttf",
        ":/fonts/NotoSansMyanmar-Bold.ttf",
    };
    for (const char *face : faces)
        QFontDatabase::addApplicationFont(QString::fromLatin1(face));

    // A character Inter has no glyph for is drawn with the first of these
    // that has one, before the system's own choice: left to the system,
    // Arabic letters come from a Latin face with a few Arabic glyphs and Han
    // characters from the Japanese face. The Chinese face is the system's
    // (fonts-noto-cjk); without it the system picks another.
    QFont::insertSubstitutions(QString::fromLatin1(interfaceFontFamily),
                               {QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("Noto Sans Devanagari"),
                                QStringLiteral("Noto Sans Myanmar"), QStringLiteral("Noto Sans CJK SC")});
}

void addQmlImportPaths(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/ui/qml/Modules/"));
}

} // namespace tessaro::ui
