// Figures of the first journeys through the whole client (the journey kit:
// real composition, real VPN connection through the service and tunnel
// stand-ins, the sshd kit as the user's server): the first start up to an
// installed own server at home, with and without the time spent waiting for
// the server's answers, and the time from the connect click to "Connected" on
// the local tunnel. Printed, never checked. Needs root, like the journey
// tests.

#include "tests/ui/journeys/journeykit.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <cstdio>

using tessaro::uitest::JourneyKit;

namespace {

constexpr int kSshWaitMs = 60000;
constexpr int kInstallWaitMs = 240000;
constexpr int kConnectWaitMs = 30000;

} // namespace

class BenchUiJourneys : public QObject
{
    Q_OBJECT

private slots:
    void journeys();
};

void BenchUiJourneys::journeys()
{
    JourneyKit kit;
    QString error;
    QVERIFY2(kit.start(&error), qPrintable(error));
    const auto step = [&kit](bool done) {
        if (!done)
            qWarning("%s", qPrintable(kit.user().lastError()));
        return done;
    };

    QElapsedTimer total;
    total.start();
    qint64 serverMs = 0;
    QVERIFY(step(kit.user().waitForPage(QStringLiteral("PageSetupWizardStart"))));
    QVERIFY(step(kit.user().click(QStringLiteral("startButton"))));
    QVERIFY(step(kit.user().waitForPage(QStringLiteral("PageSetupWizardConfigSource"))));
    QVERIFY(step(kit.user().click(QStringLiteral("ownServerButton"))));
    QVERIFY(step(kit.user().waitForPage(QStringLiteral("PageSetupWizardCredentials"))));
    QVERIFY(step(kit.user().typeInto(QStringLiteral("serverAddressField"),
                              QStringLiteral("%1:%2").arg(kit.server().host()).arg(kit.server().port()))));
    QVERIFY(step(kit.user().typeInto(QStringLiteral("serverLoginField"), kit.server().userName())));
    QVERIFY(step(kit.user().typeInto(QStringLiteral("serverSecretField"), kit.server().password())));
    QElapsedTimer waiting;
    waiting.start();
    QVERIFY(step(kit.user().click(QStringLiteral("credentialsContinueButton"))));
    QVERIFY(step(kit.user().waitForPage(QStringLiteral("PageSetupWizardEasy"), kSshWaitMs)));
    serverMs += waiting.elapsed();
    QTRY_VERIFY(kit.app().find(QStringLiteral("easySetupItem0")));
    waiting.restart();
    QVERIFY(step(kit.user().click(QStringLiteral("easyContinueButton"))));
    QVERIFY(step(kit.user().waitForPage(QStringLiteral("PageHome"), kInstallWaitMs)));
    serverMs += waiting.elapsed();
    const qint64 journeyMs = total.elapsed();

    // The install's message goes before the user reaches for the button.
    QTRY_VERIFY_WITH_TIMEOUT(kit.user().notification().isEmpty(), 10000);
    QVERIFY(step(kit.user().click(QStringLiteral("plusTabButton"))));
    QVERIFY(step(kit.user().waitForPage(QStringLiteral("PageSetupWizardConfigSource"))));
    QVERIFY(step(kit.user().click(QStringLiteral("connectionKeyButton"))));
    QVERIFY(step(kit.user().waitForPage(QStringLiteral("PageSetupWizardTextKey"))));
    QVERIFY(step(kit.user().pasteInto(QStringLiteral("textKeyField"), kit.tunnelPeerConfigText())));
    QVERIFY(step(kit.user().click(QStringLiteral("textKeyContinueButton"))));
    QVERIFY(step(kit.user().waitForPage(QStringLiteral("PageSetupWizardViewConfig"))));
    QVERIFY(step(kit.user().click(QStringLiteral("viewConfigConnectButton"))));
    QVERIFY(step(kit.user().waitForPage(QStringLiteral("PageHome"))));

    QElapsedTimer connecting;
    connecting.start();
    QVERIFY(step(kit.user().click(QStringLiteral("connectButton"))));
    QTRY_COMPARE_WITH_TIMEOUT(kit.user().textOf(QStringLiteral("connectButton")), QStringLiteral("Connected"), kConnectWaitMs);
    const qint64 connectMs = connecting.elapsed();
    QVERIFY(step(kit.user().click(QStringLiteral("connectButton"))));
    QTRY_COMPARE_WITH_TIMEOUT(kit.user().textOf(QStringLiteral("connectButton")), QStringLiteral("Connect"), kConnectWaitMs);

    std::printf("first start to an installed own server at home: %lld ms, of which waiting for the server "
                "(login check, install) %lld ms; the client's own part %lld ms\n",
                static_cast<long long>(journeyMs), static_cast<long long>(serverMs),
                static_cast<long long>(journeyMs - serverMs));
    std::printf("connect click to \"Connected\" on the local tunnel: %lld ms\n", static_cast<long long>(connectMs));
}

// Run by hand, outside the tests' isolation: the client's files (settings,
// the autostart entry a first start makes) go to a private home that ends
// with the bench, never to the user's own.
int main(int argc, char *argv[])
{
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    for (const char *variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.filePath(QString::fromLatin1(variable))));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TessaroApplication app(argc, argv);
    tessaro::uitest::prepareCompositionApplication(app);
    BenchUiJourneys bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_ui_journeys.moc"
