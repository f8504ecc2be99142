// The client management model over a clients table read by the users
// controller from the sshd kit's stand-in Xray container, including rows
// that lack parts or carry values of other types, and the rename mirror.

#include "ui/models/clientmanagementmodel.h"

#include "core/configs/serverconfig.h"
#include "core/settings/secureserversrepository.h"
#include "server/users/userscontroller.h"
#include "tests/support/onworker.h"
#include "tests/support/settingsstorefixture.h"
#include "tests/support/sshserverkit.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

using namespace tessaro;
using tessaro::test::SshServerKit;

namespace {

// Both tests read this one array. initTestCase writes it as the clientsTable file of the kit's
// container and stores the server's credentials; showsTheServersTable then has UsersController
// fetch it, and clientsUpdated carries it to the model. renames skips the server and gives the
// model the same bytes parsed directly. The kit, the store and serverId are set up once and
// shared. The tests count on the order here: row 0 is complete, row 1 has no userData, row 2 holds
// a number and a bool where texts belong.
const QByteArray kTable = R"([
  {"clientId": "id-alice", "userData": {"clientName": "Alice", "creationDate": "Mon Dec 14 10:00:00 2026",
    "latestHandshake": "1 minute ago", "dataReceived": "1.2 MiB", "dataSent": "300 KiB",
    "allowed_ips": "10.8.1.2/32"}},
  {"clientId": "id-no-user-data"},
  {"clientId": "id-numbers", "userData": {"clientName": "Numbers", "dataReceived": 123456, "dataSent": true}}
])";

// Finds the role's number by its name. An invalid value also becomes an empty string here, so
// checks that must tell "no value" from "empty text" call data() and isValid() themselves.
QString roleText(const ClientManagementModel &model, int row, const QByteArray &role)
{
    return model.data(model.index(row), model.roleNames().key(role)).toString();
}

} // namespace

class TestClientManagementModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsTheServersTable();
    void renames();

private:
    SshServerKit kit;
    // A pointer, since the store is made in initTestCase and has to go before the kit stops.
    std::unique_ptr<tessaro::test::SettingsStoreFixture<SecureServersRepository>> store;
    QString serverId;
};

// A failed check returns at once, and Qt Test then runs none of the test functions.
void TestClientManagementModel::initTestCase()
{
    QVERIFY2(kit.start(), qPrintable(kit.errorString()));
    const auto key = kit.makeKeyPair(SshServerKit::KeyType::Ed25519, SshServerKit::KeyFormat::OpenSsh);
    const ServerCredentials credentials = kit.keyCredentials(key.privateKey);
    store = std::make_unique<tessaro::test::SettingsStoreFixture<SecureServersRepository>>(
        QStringLiteral("tst_clientmanagementmodel"));
    // Starts from an empty settings file, so servers saved under this name by an earlier run do
    // not carry over.
    QFile::remove(store->settings->fileName());
    store->reopen();

    const QString name = ContainerProps::containerToString(DockerContainer::Xray);
    // The semicolon lets docker run go ahead whatever the pull returned; the exit code checked
    // below is that of docker run alone.
    const auto run = kit.runCommand(
        QStringLiteral("sudo docker pull alpine:3.15 >/dev/null; sudo docker run -d --name %1 alpine:3.15").arg(name));
    QVERIFY2(run.exitCode == 0, run.err.constData());
    const QString folder = kit.containerPath(name, QStringLiteral("/opt/tessaro/xray"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(kit.giveToLoginUser(kit.containerPath(name, QStringLiteral("/opt/tessaro"))));
    QVERIFY(kit.giveToLoginUser(folder));
    QFile table(folder + QStringLiteral("/clientsTable"));
    QVERIFY(table.open(QIODevice::WriteOnly));
    table.write(kTable);
    // Closing writes out the buffered bytes, so the table is whole on disk before the file changes
    // owner and is read.
    table.close();
    QVERIFY(kit.giveToLoginUser(table.fileName()));

    SelfHostedAdminServerConfig server;
    server.hostName = credentials.hostName;
    server.userName = credentials.userName;
    // The login is by key: secretData comes from keyCredentials(key.privateKey) and travels in the
    // password field.
    server.password = credentials.secretData;
    server.port = credentials.port;
    serverId = store->repository->addServer(QString(), server.toJson(), ServerConfigType::SelfHostedAdmin);
    QVERIFY(!serverId.isEmpty());
}

// Undoes initTestCase in reverse: the store first, then the server its entry points to.
void TestClientManagementModel::cleanupTestCase()
{
    store.reset();
    kit.stop();
}

void TestClientManagementModel::showsTheServersTable()
{
    ClientManagementModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    UsersController users(store->repository.get());
    // Connected before the update starts, so the signal cannot be missed.
    connect(&users, &UsersController::clientsUpdated, &model, &ClientManagementModel::updateModel);

    const auto result = tessaro::test::runOnWorker(
        [&users, this]() { return users.updateClients(serverId, DockerContainer::Xray); });
    QVERIFY(result.has_value());
    QCOMPARE(*result, ErrorCode::NoError);
    // A signal sent from the worker thread is queued to the model's thread, so the rows may come
    // after the result; the wait runs the event loop until they do.
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, 10000);

    QCOMPARE(roleText(model, 0, "clientId"), QStringLiteral("id-alice"));
    QCOMPARE(roleText(model, 0, "clientName"), QStringLiteral("Alice"));
    QCOMPARE(roleText(model, 0, "creationDate"), QStringLiteral("Mon Dec 14 10:00:00 2026"));
    QCOMPARE(roleText(model, 0, "latestHandshake"), QStringLiteral("1 minute ago"));
    QCOMPARE(roleText(model, 0, "dataReceived"), QStringLiteral("1.2 MiB"));
    QCOMPARE(roleText(model, 0, "dataSent"), QStringLiteral("300 KiB"));
    QCOMPARE(roleText(model, 0, "allowedIps"), QStringLiteral("10.8.1.2/32"));

    // A row without user data shows its id and empty texts.
    QCOMPARE(roleText(model, 1, "clientId"), QStringLiteral("id-no-user-data"));
    for (const char *role : {"clientName", "creationDate", "latestHandshake", "dataReceived", "allowedIps"})
        QCOMPARE(roleText(model, 1, role), QString());
    // Values that are not texts show as empty texts.
    QCOMPARE(roleText(model, 2, "clientName"), QStringLiteral("Numbers"));
    // As a number, 123456 would turn into the text "123456" in roleText, so the empty result shows
    // that the model itself held it back. The same goes for true in dataSent.
    QCOMPARE(roleText(model, 2, "dataReceived"), QString());
    QCOMPARE(roleText(model, 2, "dataSent"), QString());

    // The table has rows 0 to 2, so 3 is the first row past the end.
    QVERIFY(!model.data(model.index(3), model.roleNames().key("clientId")).isValid());
    QVERIFY(!model.data(model.index(-1), model.roleNames().key("clientId")).isValid());
    QVERIFY(!model.data(model.index(0), Qt::DisplayRole).isValid());
    // Role ids count up from Qt::UserRole + 1, which is 257; allowedIps is the seventh, 263.
    QCOMPARE(model.roleNames().value(257), QByteArray("clientId"));
    QCOMPARE(model.roleNames().value(263), QByteArray("allowedIps"));
}

void TestClientManagementModel::renames()
{
    ClientManagementModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.updateModel(QJsonDocument::fromJson(kTable).array());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    // One row before the first and one past the last: neither may change anything or send a
    // signal.
    model.updateClientName(-1, QStringLiteral("Nobody"));
    model.updateClientName(3, QStringLiteral("Nobody"));
    QCOMPARE(changed.count(), 0);

    // Row 1 came without userData, so the rename must also work where there is no earlier name to
    // replace.
    model.updateClientName(1, QStringLiteral("Bob"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 1);
    // The third argument of dataChanged lists the changed roles; naming only clientName spares
    // views from reading the rest again.
    QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{model.roleNames().key("clientName")});
    QCOMPARE(roleText(model, 1, "clientName"), QStringLiteral("Bob"));
    QCOMPARE(roleText(model, 1, "clientId"), QStringLiteral("id-no-user-data"));

    model.updateClientName(0, QStringLiteral("Alice B."));
    QCOMPARE(roleText(model, 0, "clientName"), QStringLiteral("Alice B."));
    QCOMPARE(roleText(model, 0, "allowedIps"), QStringLiteral("10.8.1.2/32")); // the rest of the row stays
}

QTEST_GUILESS_MAIN(TestClientManagementModel)
#include "tst_clientmanagementmodel.moc"
