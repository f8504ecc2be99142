#include "ui/qml/uiresources.h"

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
    };
    for (const char *face : faces)
        QFontDatabase::addApplicationFont(QString::fromLatin1(face));
}

void addQmlImportPaths(QQmlEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/ui/qml/Modules/"));
}

} // namespace tessaro::ui
