// The servers repository with the session's real keyring: servers stored by
// one client process are read, changed and stored by a second one, and the
// first sees those changes when it starts again. The list on disk never
// shows a server's secrets.

#include "serverfixtures.h"

#include "tests/support/childprocess.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTest>
#include <QTextStream>

using namespace fixtures;
using tessaro::ServerConfigType;

namespace {

const QString kApp = QStringLiteral("servers-keyring");

// The real settings store: its key and IV in the session's keyring.
struct RealStore
{
    RealStore() : settings(kOrg, kApp, nullptr, true), repository(&settings) {}

    SecureQSettings settings;
    SecureServersRepository repository;
};

// One line per server: "<id> <kind> <name>", then "default <id>".
QStringList describe(const SecureServersRepository &repository)
{
    QStringList lines;
    const QStringList ids = repository.serverIds();
    for (const QString &id : ids)
        lines.append(
            QStringLiteral("%1 %2 %3").arg(id).arg(int(repository.serverKind(id))).arg(repository.serverName(id)));
    lines.append(QStringLiteral("default ") + repository.defaultServerId());
    return lines;
}

// Runs this executable as a second client process with the given operations:
// "add-shared:<id>:<name>", "remove:<id>", "default:<id>", then prints the
// servers as describe() does.
QStringList runChild(const QStringList &ops)
{
    return tessaro::test::runChildProcess(ops);
}

int childMain(const QStringList &ops)
{
    RealStore store;
    for (const QString &op : ops) {
        const QStringList parts = op.split(QLatin1Char(':'));
        if (parts.value(0) == QLatin1String("add-shared"))
            store.repository.addServer(parts.value(1), userServer(parts.value(2)), ServerConfigType::SelfHostedUser);
        else if (parts.value(0) == QLatin1String("remove"))
            store.repository.removeServer(parts.value(1));
        else if (parts.value(0) == QLatin1String("default"))
            store.repository.setDefaultServer(parts.value(1));
    }
    QTextStream out(stdout);
    for (const QString &line : describe(store.repository))
        out << line << '\n';
    return 0;
}

} // namespace

class TestSecureServersRepositoryKeyring : public QObject
{
    Q_OBJECT

private slots:
    void sharedBetweenProcesses();
};

void TestSecureServersRepositoryKeyring::sharedBetweenProcesses()
{
    QStringList first;
    {
        RealStore store;
        QCOMPARE(store.repository.serversCount(), 0);
        store.repository.addServer(QStringLiteral("admin"), adminServer(QStringLiteral("Home")),
                                   ServerConfigType::SelfHostedAdmin);
        store.repository.addServer(
            QStringLiteral("gw"),
            gatewayServer(QStringLiteral("tessaro-premium"), QStringLiteral("Premium"), QString()),
            ServerConfigType::PremiumApi);
        store.repository.setDefaultServer(QStringLiteral("gw"));
        first = describe(store.repository);
    }
    QCOMPARE(first, (QStringList{"admin 8 Home", "gw 3 Premium", "default gw"}));

    // The list is encrypted on disk: neither names nor secrets are readable.
    const QByteArray raw = QSettings(kOrg, kApp).value(kServersList).toByteArray();
    QVERIFY(raw.startsWith("EncData"));
    QVERIFY(!raw.contains("s3cret-pass"));
    QVERIFY(!raw.contains("Home"));

    // A second process decrypts with the key in the keyring and changes the list.
    QCOMPARE(runChild({}), first);
    QCOMPARE(runChild({"add-shared:friend:Friend", "remove:gw"}),
             (QStringList{"admin 8 Home", "friend 9 Friend", "default friend"}));

    RealStore again;
    QCOMPARE(describe(again.repository), (QStringList{"admin 8 Home", "friend 9 Friend", "default friend"}));
    QCOMPARE(again.repository.selfHostedAdminServerConfig(QStringLiteral("admin"))->password,
             QStringLiteral("s3cret-pass"));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("--child"))
        return childMain(app.arguments().mid(2));
    TestSecureServersRepositoryKeyring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_secureserversrepository_keyring.moc"
