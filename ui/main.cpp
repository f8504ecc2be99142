// Entry point of the Quenvar client: the start-up order and the end of the
// process.

#include "core/controllers/migrations.h"
#include "core/logging/logger.h"
#include "ui/app/tessaroapplication.h"
#include "ui/utils/terminationsignals.h"

#include <QSysInfo>
#include <QTimer>

#include <libssh/libssh.h>

namespace {

const Logger logger(QStringLiteral("main"));

} // namespace

int main(int argc, char *argv[])
{
    // Qt's own handler would print what the call-printing categories say
    // (with QT_LOGGING_RULES) and forge lines from text with line feeds.
    Logger::installMessageHandler();
    Migrations migrations;

    TessaroApplication app(argc, argv);
    // SIGTERM and SIGINT are an outside close request: the shutdown order runs.
    tessaro::ui::installTerminationHandler([&app] { app.forceQuit(); });

    ssh_init();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&app] {
        // Only once no pool thread runs SSH any more.
        if (app.endServerWork())
            ssh_finalize();
        else
            logger.warning() << "server work still running at exit; the SSH library is left as it is";
    });

    if (TessaroApplication::isAnotherInstanceRunning()) {
        logger.warning() << "TessaroVPN is already running";
        QTimer::singleShot(TessaroApplication::kSecondInstanceQuitMs, &app, &QCoreApplication::quit);
        return app.exec();
    }

    app.startLocalServer();
    app.registerTypes();
    QCoreApplication::setApplicationName(QStringLiteral("Quenvar"));
    QCoreApplication::setOrganizationName(QStringLiteral("Quenvar"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quenvar"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARO_VERSION));
    app.loadFonts();

    if (!app.parseCommands())
        return 0;

    app.init();
    logger.info() << QStringLiteral("Started %1 version %2 %3")
                         .arg(QStringLiteral("Quenvar"), QStringLiteral(TESSARO_VERSION),
                              QStringLiteral(TESSARO_SOURCE_REVISION).left(7));
    logger.info() << QStringLiteral("%1 (%2)").arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture());
    return app.exec();
}
