// Entry point of the Quenvar client. The full start-up (single instance,
// settings store, VPN thread, core controller) grows in the ui library; this
// file only hands over to it.

#include <QApplication>
#include <QCommandLineParser>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QUrl>

#include "ui/controllers/pagecontroller.h"
#include "ui/qml/uiresources.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quenvar"));
    QApplication::setOrganizationName(QStringLiteral("Quenvar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quenvar"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quenvar VPN client"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    QQuickStyle::setStyle(QStringLiteral("Basic"));
    tessaro::ui::loadInterfaceFonts();
    QQmlApplicationEngine engine;
    tessaro::ui::addQmlImportPaths(engine);
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    PageController::declareQmlPageEnum();
    engine.load(QUrl(QString::fromLatin1(tessaro::ui::mainQmlUrl)));
    // The window is made hidden on desktop; until the composition root decides
    // between the window and the tray, show it.
    const auto roots = engine.rootObjects();
    for (QObject *root : roots) {
        if (auto *window = qobject_cast<QQuickWindow *>(root))
            window->show();
    }
    return app.exec();
}
