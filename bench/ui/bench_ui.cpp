// Measures the client's interface start and page opens, and prints the
// figures (nothing is asserted):
//   - cold start: from starting the real client binary (offscreen) to its
//     first rendered frame, and its resident size once idle, with 0, 20 and
//     1,000 stored servers (--runs N starts per count, the median printed);
//   - page opens: in this process, the application built as the binary builds
//     it over 20 stored servers, the time from the navigation request to the
//     next rendered frame for the settings, servers list and home pages.
// It works in a private home (removed at the end) and needs a credential
// store: run it as tests/support/run-with-keyring.sh build/bench/ui/bench_ui.

#include "core/configs/apiutils.h"
#include "core/settings/secureqsettings.h"
#include "core/settings/secureserversrepository.h"
#include "ui/app/tessaroapplication.h"
#include "ui/controllers/pagecontroller.h"
#include "ui/corecontroller.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <csignal>

namespace {

constexpr int kDefaultRuns = 5;
constexpr int kStartBoundMs = 60000;
constexpr int kIdleSettleMs = 2000;

QTextStream out(stdout);

void storeServers(int count)
{
    SecureQSettings settings(QStringLiteral("Quenvar"), QStringLiteral("Quenvar"));
    SecureServersRepository servers(&settings);
    servers.clearServers();
    for (int i = 0; i < count; ++i) {
        const QJsonObject server{{"description", QStringLiteral("Server %1").arg(i)},
                                 {"hostName", QStringLiteral("198.51.%1.%2").arg(i / 250).arg(i % 250 + 1)},
                                 {"userName", "root"},
                                 {"password", "not-a-real-password"},
                                 {"port", 22}};
        servers.addServer(QString(), server, ApiUtils::getConfigType(server));
    }
}

qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

struct StartFigures
{
    qint64 firstFrameMs = -1;
    qint64 idleRssKiB = -1;
};

StartFigures startOnce(const QString &binary)
{
    StartFigures figures;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    process.start(binary, {});
    if (!process.waitForStarted(kStartBoundMs))
        return figures;
    while (timer.elapsed() < kStartBoundMs && process.state() == QProcess::Running) {
        process.waitForReadyRead(50);
        output += process.readAll();
        if (output.contains("first frame")) {
            figures.firstFrameMs = timer.elapsed();
            break;
        }
    }
    if (figures.firstFrameMs >= 0) {
        QThread::msleep(kIdleSettleMs);
        figures.idleRssKiB = residentKiB(process.processId());
    }
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    if (!process.waitForFinished(kStartBoundMs)) {
        process.kill();
        process.waitForFinished(kStartBoundMs);
    }
    return figures;
}

qint64 median(QList<qint64> values)
{
    values.removeAll(-1);
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

void measureColdStarts(const QString &binary, int runs)
{
    out << "cold start of the client (offscreen), median of " << runs << " starts\n";
    out << "  servers  first frame (ms)  idle RSS (MiB)\n";
    for (int count : {0, 20, 1000}) {
        storeServers(count);
        QList<qint64> frames;
        QList<qint64> rss;
        for (int run = 0; run < runs; ++run) {
            const StartFigures figures = startOnce(binary);
            frames << figures.firstFrameMs;
            rss << figures.idleRssKiB;
        }
        const qint64 rssKiB = median(rss);
        out << QStringLiteral("  %1  %2  %3\n")
                   .arg(count, 7)
                   .arg(median(frames), 16)
                   .arg(rssKiB < 0 ? QStringLiteral("-") : QString::number(rssKiB / 1024.0, 'f', 1), 14);
        out.flush();
    }
}

// The time from the request to the next frame rendered after it.
qint64 timePageOpen(QQuickWindow *window, const std::function<void()> &request)
{
    QElapsedTimer timer;
    qint64 elapsed = -1;
    QEventLoop loop;
    auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, &loop, [&] {
        elapsed = timer.elapsed();
        loop.quit();
    });
    QTimer::singleShot(kStartBoundMs, &loop, &QEventLoop::quit);
    timer.start();
    request();
    window->update();
    loop.exec();
    QObject::disconnect(connection);
    return elapsed;
}

void measurePageOpens(TessaroApplication &app)
{
    storeServers(20);
    app.registerTypes();
    app.loadFonts();
    if (!app.parseCommands())
        return;
    app.init();
    auto *window = qobject_cast<QQuickWindow *>(app.engine()->rootObjects().value(0));
    if (!window) {
        out << "page opens: the main window did not load\n";
        return;
    }
    // Up and drawn once before the first measurement.
    timePageOpen(window, [] {});
    PageController *pages = app.coreController()->pageController();
    out << "page opens over 20 servers (request to next frame)\n";
    const QList<std::pair<const char *, PageLoader::PageEnum>> rows = {
        {"settings", PageLoader::PageSettings},
        {"servers list", PageLoader::PageSettingsServersList},
        {"home", PageLoader::PageHome},
    };
    for (const auto &[name, page] : rows) {
        const QString path = pages->getPagePath(page).mid(3); // "qrc" off: ":/ui/qml/..."
        if (!QFile::exists(path)) {
            out << QStringLiteral("  %1: page not built yet\n").arg(QLatin1String(name));
            continue;
        }
        const qint64 ms = timePageOpen(window, [pages, page] { emit pages->goToPage(page, false); });
        out << QStringLiteral("  %1: %2 ms\n").arg(QLatin1String(name)).arg(ms);
    }
    out.flush();
}

} // namespace

int main(int argc, char *argv[])
{
    // A private home for the client's files, before anything reads the paths.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.filePath(QString::fromLatin1(variable))));
    qputenv("QT_QPA_PLATFORM", "offscreen");

    int runs = kDefaultRuns;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--runs") == 0)
            runs = std::max(1, QByteArray(argv[i + 1]).toInt());
    }
    // The application sees no option of the bench.
    int appArgc = 1;
    TessaroApplication app(appArgc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quenvar"));
    QCoreApplication::setApplicationName(QStringLiteral("Quenvar"));

    measureColdStarts(QStringLiteral(QUENVAR_BINARY), runs);
    measurePageOpens(app);
    storeServers(0);
    return 0;
}
