// The servers repository over a real settings store (credential store kept in
// memory): loading stored lists with odd ids and defaults, the signals of
// every change in their order, kind checks, free names, persistence through
// reload and restart, a stored list that could not be read at start, the
// stored form of the list (JSON text of earlier versions read and rewritten,
// backups in JSON text), and reads from another thread.

#include "serverfixtures.h"
#include "core/settings/settingsfileformat.h"

#include "core/configs/apiutils.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace fixtures;
using tessaro::ServerConfigType;

// The data tables keep their values by meta type, so the enum has to be declared as one before
// wrongKindIsRefused_data can have a column of it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(ServerConfigType)

namespace {

// Anchored at both ends and lower case only, so an id in braces, in capitals or with blanks around
// it does not pass for a new one.
const QRegularExpression kUuid(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));

// Gives "servers-1", "servers-2" and so on. Every store in this program gets a name of its own, so
// the rows of a data table and the tests after them start without the settings of earlier ones.
QString uniqueApp()
{
    static int n = 0;
    return QStringLiteral("servers-%1").arg(++n);
}

// Every signal of the repository in the order it came, with the ids in the
// stored list at that moment.
struct Recorder
{
    // The connections have the member context as receiver, so they end together with the recorder
    // and no signal reaches a lambda whose captured this is gone. They belong to the one
    // repository passed in: after a reopen the new repository is not recorded.
    Recorder(SecureServersRepository &repository, Store &store)
    {
        QObject::connect(&repository, &SecureServersRepository::serverAdded, &context,
                         [this](const QString &id) { record(QStringLiteral("added:") + id); });
        QObject::connect(&repository, &SecureServersRepository::serverEdited, &context,
                         [this](const QString &id) { record(QStringLiteral("edited:") + id); });
        QObject::connect(
            &repository, &SecureServersRepository::serverRemoved, &context,
            [this](const QString &id, int index) { record(QStringLiteral("removed:%1:%2").arg(id).arg(index)); });
        QObject::connect(&repository, &SecureServersRepository::defaultServerChanged, &context,
                         [this](const QString &id) { record(QStringLiteral("default:") + id); });
        // Keeps a reference to the store, which therefore has to outlive the recorder. It is set
        // after the connections, which is early enough because nothing emits during construction.
        storedIds = [&store] { return store.storedIds(); };
    }

    // Runs inside the emit, since sender and receiver live in the same thread. The two lists grow
    // in step: storedAt.at(i) is what the settings held when events.at(i) came, which shows
    // whether a change was saved before it was announced.
    void record(const QString &event)
    {
        events.append(event);
        storedAt.append(storedIds());
    }

    QObject context;
    std::function<QStringList()> storedIds;
    QStringList events;
    QList<QStringList> storedAt;
};

// Adds servers with the preferred ids S1, S2, ... and makes one the default.
void addNumbered(Store &store, int count, int defaultIndex)
{
    // Ids count from 1 and defaultIndex from 0, so addNumbered(store, 3, 1) stores S1, S2 and S3
    // named "Host 1" to "Host 3" and makes S2 the default. The first addition already makes S1 the
    // default, so with index 0 the last call changes nothing.
    for (int i = 1; i <= count; ++i)
        store.repository->addServer(QStringLiteral("S%1").arg(i), adminServer(QStringLiteral("Host %1").arg(i)),
                                    ServerConfigType::SelfHostedAdmin);
    store.repository->setDefaultServer(QStringLiteral("S%1").arg(defaultIndex + 1));
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. Each test builds its own Store under a fresh name, so the tests do not depend on their
// order. Most of them compare three views of one change: the repository's answers, the recorded
// signals and the text in the settings.
class TestSecureServersRepository : public QObject
{
    Q_OBJECT

private slots:
    void loadsStoredList_data();
    void loadsStoredList();
    void addingSetsTheFirstDefault();
    void removalSignals_data();
    void removalSignals();
    void removingTheOnlyServer();
    void setDefaultServer();
    void wrongKindIsRefused_data();
    void wrongKindIsRefused();
    void editChangesKindOnlyWhenExpected();
    void nextAvailableServerName_data();
    void nextAvailableServerName();
    void namesFollowEveryChange();
    void nameIsTheRecordsDisplayName_data();
    void nameIsTheRecordsDisplayName();
    void typedGettersAndStorageId();
    void persistsThroughReloadAndRestart();
    void clearServers();
    void unreadableListIsTakenBack();
    void failedChangesAreReported();
    void startWritesNothingUnchanged();
    void readsFromAnotherThread();
    void olderJsonListIsRewrittenAtFirstChange();
    void backupCarriesTheListAsJsonText();
    void storedFormKeepsEveryValue_data();
    void storedFormKeepsEveryValue();
};

// Columns: the stored list text, the stored "Servers/defaultServerId" and
// "Servers/defaultServerIndex" (invalid: absent), the expected ids ("*": a
// new UUID), and the list index of the expected default (-1: none).
void TestSecureServersRepository::loadsStoredList_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QVariant>("defaultId");
    QTest::addColumn<QVariant>("defaultIndex");
    QTest::addColumn<QStringList>("expectedIds");
    QTest::addColumn<int>("expectedDefault");

    const QJsonObject a = userServer(QStringLiteral("A"));
    const QJsonObject b = userServer(QStringLiteral("B"));
    const QJsonObject c = userServer(QStringLiteral("C"));
    const QJsonArray three{withId(a, QStringLiteral("id-a")), withId(b, QStringLiteral("id-b")),
                           withId(c, QStringLiteral("id-c"))};

    QTest::newRow("ids and default kept") << listText(three) << QVariant(QStringLiteral("id-c")) << QVariant()
                                          << QStringList{"id-a", "id-b", "id-c"} << 2;
    // The first holder keeps the id and the later one is changed, so anything that referred to
    // "dup" still finds the server at index 0.
    QTest::newRow("same id twice: the second gets a new one")
        << listText({withId(a, QStringLiteral("dup")), withId(b, QStringLiteral("dup"))}) << QVariant() << QVariant()
        << QStringList{"dup", "*"} << 0;
    QTest::newRow("missing and blank ids") << listText({a, withId(b, QStringLiteral("   ")), withId(c, QString())})
                                           << QVariant() << QVariant() << QStringList{"*", "*", "*"} << 0;
    QTest::newRow("padded id is trimmed") << listText({withId(a, QStringLiteral("  id-a \t"))})
                                          << QVariant(QStringLiteral("id-a")) << QVariant() << QStringList{"id-a"} << 0;
    // Ids are trimmed before they are checked for repeats: " id-a " becomes "id-a", which the
    // first server holds, so the second gets a new id. Checking first would let two servers end up
    // with the same id.
    QTest::newRow("padded id that repeats another")
        << listText({withId(a, QStringLiteral("id-a")), withId(b, QStringLiteral(" id-a "))}) << QVariant()
        << QVariant() << QStringList{"id-a", "*"} << 0;
    QTest::newRow("no default id, legacy index in range")
        << listText(three) << QVariant() << QVariant(1) << QStringList{"id-a", "id-b", "id-c"} << 1;
    QTest::newRow("no default id, legacy index out of range")
        << listText(three) << QVariant() << QVariant(7) << QStringList{"id-a", "id-b", "id-c"} << 0;
    QTest::newRow("no default id, negative legacy index")
        << listText(three) << QVariant() << QVariant(-1) << QStringList{"id-a", "id-b", "id-c"} << 0;
    // The default is looked for in three steps: the stored id if a server has it, then the legacy
    // index if it is in range, then the first server. Here "gone" matches nothing, so index 2
    // decides and the default is "id-c". With index 7 or -1 the last step gives index 0.
    QTest::newRow("unknown default id falls to the legacy index")
        << listText(three) << QVariant(QStringLiteral("gone")) << QVariant(2) << QStringList{"id-a", "id-b", "id-c"}
        << 2;
    QTest::newRow("default id differing in case is unknown") << listText(three) << QVariant(QStringLiteral("ID-B"))
                                                             << QVariant() << QStringList{"id-a", "id-b", "id-c"} << 0;
    // The number 42 keeps its place in the list instead of being dropped, so "id-a" stays at index
    // 1. As neither a default id nor an index is stored, the default is the first entry, the one
    // with the new id.
    QTest::newRow("element that is no object") << listText({42, withId(a, QStringLiteral("id-a"))}) << QVariant()
                                               << QVariant() << QStringList{"*", "id-a"} << 0;
    // This is valid JSON with an object at the top instead of an array. It counts as unreadable,
    // not as an empty list, and the difference shows in the stored default, which stays "id-a"
    // here and is emptied in the next row.
    QTest::newRow("text that is no array") << QByteArray(R"({"description": "A"})") << QVariant(QStringLiteral("id-a"))
                                           << QVariant(0) << QStringList{} << -1;
    QTest::newRow("empty list") << QByteArray("[]") << QVariant(QStringLiteral("id-a")) << QVariant(0) << QStringList{}
                                << -1;
    // The list as this version stores it.
    using tessaro::ServersListEncoding::encode;
    QTest::newRow("stored form: ids and default kept") << encode(three) << QVariant(QStringLiteral("id-b"))
                                                       << QVariant() << QStringList{"id-a", "id-b", "id-c"} << 1;
    // Losing the last 7 bytes makes the whole list unreadable. The servers whose bytes are still
    // complete are not loaded, since the next save would then store a shortened list.
    QTest::newRow("stored form cut short") << encode(three).chopped(7) << QVariant(QStringLiteral("id-a"))
                                           << QVariant(0) << QStringList{} << -1;
    // Keeps the first three bytes of a real encoding, puts another byte fourth and drops the rest.
    // The row expects the same outcome as the list cut short: no servers, and the stored default
    // left as it was.
    QTest::newRow("stored form of no array")
        << QByteArray(encode(three)).replace(3, 1, QByteArray(1, char(0xa0))).left(4)
        << QVariant(QStringLiteral("id-a")) << QVariant(0) << QStringList{} << -1;
}

void TestSecureServersRepository::loadsStoredList()
{
    QFETCH(QByteArray, stored);
    QFETCH(QVariant, defaultId);
    QFETCH(QVariant, defaultIndex);
    QFETCH(QStringList, expectedIds);
    QFETCH(int, expectedDefault);

    Store store(uniqueApp());
    store.store(stored, defaultId, defaultIndex);
    const SecureServersRepository &repository = *store.repository;

    const QStringList ids = repository.serverIds();
    QCOMPARE(ids.size(), expectedIds.size());
    for (int i = 0; i < ids.size(); ++i) {
        if (expectedIds.at(i) == QLatin1String("*"))
            QVERIFY2(kUuid.match(ids.at(i)).hasMatch(), qPrintable(ids.at(i)));
        else
            QCOMPARE(ids.at(i), expectedIds.at(i));
        // Position and id have to agree in both directions, also for ids that were made up during
        // loading.
        QCOMPARE(repository.indexOfServer(ids.at(i)), i);
    }
    // The "*" entries are checked for their shape only, so this is what shows that the new ids
    // differ from each other and from the kept ones.
    QCOMPARE(QSet<QString>(ids.cbegin(), ids.cend()).size(), ids.size());

    // QList::value gives an empty string for an index out of range, so -1 stands for an empty
    // default id without a branch of its own.
    const QString expectedDefaultId = ids.value(expectedDefault);
    QCOMPARE(repository.defaultServerId(), expectedDefaultId);
    // With no servers the index is 0, not -1. The index alone therefore does not tell whether
    // there is a default; the id does.
    QCOMPARE(repository.defaultServerIndex(), std::max(0, expectedDefault));
    // The constructor settles and writes the default; the legacy index stays.
    // A stored list that cannot be read is not written over, nor its default.
    const bool unreadable = QByteArrayList{"text that is no array", "stored form cut short", "stored form of no array"}
                                .contains(QTest::currentDataTag());
    // The row "empty list" is the counterpart to the unreadable ones: its text can be read and
    // holds no servers, so the stored "id-a" is replaced by an empty id.
    QCOMPARE(store.storedDefaultId(), unreadable ? defaultId.toString() : expectedDefaultId);
    const QVariant storedIndex = store.settings->value(kDefaultServerIndex);
    // An invalid variant also converts to 0, so comparing the numbers alone would miss an index 0
    // that was removed or newly written.
    QCOMPARE(storedIndex.isValid(), defaultIndex.isValid());
    QCOMPARE(storedIndex.toInt(), defaultIndex.toInt());
    // An element that is no object is kept as an empty server, whose kind is
    // that of an object without credentials.
    for (const QString &id : ids)
        QVERIFY(repository.serverKind(id) == ServerConfigType::SelfHostedUser);
}

void TestSecureServersRepository::addingSetsTheFirstDefault()
{
    Store store(uniqueApp());
    SecureServersRepository &repository = *store.repository;
    Recorder recorder(repository, store);

    const QString first =
        repository.addServer(QString(), adminServer(QStringLiteral("One")), ServerConfigType::SelfHostedAdmin);
    QVERIFY2(kUuid.match(first).hasMatch(), qPrintable(first));
    QCOMPARE(repository.defaultServerId(), first);

    // The blanks around a preferred id are cut off before it is used, by the same rule as for ids
    // in a loaded list.
    const QString second = repository.addServer(QStringLiteral("  mine  "), userServer(QStringLiteral("Two")),
                                                ServerConfigType::SelfHostedUser);
    QCOMPARE(second, QStringLiteral("mine"));
    // A preferred id already in use is replaced by a new one.
    const QString third = repository.addServer(QStringLiteral("mine"), userServer(QStringLiteral("Three")),
                                               ServerConfigType::SelfHostedUser);
    QVERIFY2(kUuid.match(third).hasMatch(), qPrintable(third));

    QCOMPARE(repository.serverIds(), (QStringList{first, second, third}));
    QCOMPARE(repository.defaultServerId(), first);
    // The first addition also set the default, yet there is no "default:" event. A listener that
    // follows the default has to look at it again when a server is added.
    QCOMPARE(recorder.events, (QStringList{QStringLiteral("added:") + first, QStringLiteral("added:mine"),
                                           QStringLiteral("added:") + third}));
    // Each addition was stored before it was announced.
    QCOMPARE(recorder.storedAt.last(), (QStringList{first, second, third}));
    // Taken at the first signal, when the other two servers did not exist yet; the list then held
    // just the one being announced.
    QCOMPARE(recorder.storedAt.first(), QStringList{first});
    QCOMPARE(store.storedDefaultId(), first);

    // The new object carries no id of its own. The server keeps its id and its place in the list,
    // and the name is taken from the new object.
    QVERIFY(repository.editServer(second, userServer(QStringLiteral("Two bis")), ServerConfigType::SelfHostedUser));
    QCOMPARE(recorder.events.last(), QStringLiteral("edited:mine"));
    QCOMPARE(repository.serverIds(), (QStringList{first, second, third}));
    QCOMPARE(repository.serverName(second), QStringLiteral("Two bis"));
}

// The server that moves into the removed one's place becomes the default, or the new last one if
// there is none. With S2 as default at index 1, removing S2 moves S3 to index 1; with S3 as
// default at index 2, removing S3 leaves S2 as the last. The index in "removed:" is the place the
// server had before the removal, and the default is announced first.
void TestSecureServersRepository::removalSignals_data()
{
    QTest::addColumn<int>("defaultIndex");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QStringList>("expectedEvents");
    QTest::addColumn<QString>("expectedDefault");

    // The default keeps its id, but its index falls from 2 to 1, and it is announced again. In the
    // row "below the default" neither id nor index changes, so only the removal is announced.
    QTest::newRow("above the default: same default announced")
        << 2 << "S1" << QStringList{"default:S3", "removed:S1:0"} << "S3";
    QTest::newRow("the last, which is the default") << 2 << "S3" << QStringList{"default:S2", "removed:S3:2"} << "S2";
    QTest::newRow("the default in the middle") << 1 << "S2" << QStringList{"default:S3", "removed:S2:1"} << "S3";
    QTest::newRow("the first, which is the default") << 0 << "S1" << QStringList{"default:S2", "removed:S1:0"} << "S2";
    QTest::newRow("below the default") << 0 << "S3" << QStringList{"removed:S3:2"} << "S1";
    QTest::newRow("unknown id") << 2 << "S4" << QStringList{} << "S3";
    // Ids are compared exactly, so "s1" is as unknown as "S4" and nothing happens.
    QTest::newRow("id in other case") << 2 << "s1" << QStringList{} << "S3";
}

void TestSecureServersRepository::removalSignals()
{
    QFETCH(int, defaultIndex);
    QFETCH(QString, removed);
    QFETCH(QStringList, expectedEvents);
    QFETCH(QString, expectedDefault);

    Store store(uniqueApp());
    // Comes before the recorder is made, so the signals of the setup are not among the recorded
    // events.
    addNumbered(store, 3, defaultIndex);
    const QByteArray before = store.storedText();
    Recorder recorder(*store.repository, store);

    store.repository->removeServer(removed);

    QCOMPARE(recorder.events, expectedEvents);
    QCOMPARE(store.repository->defaultServerId(), expectedDefault);
    QCOMPARE(store.storedDefaultId(), expectedDefault);
    if (expectedEvents.isEmpty()) {
        // An unknown id must not lead to a save; comparing the text byte by byte would show one
        // that encodes the list differently.
        QCOMPARE(store.storedText(), before);
        return;
    }
    QStringList remaining{"S1", "S2", "S3"};
    remaining.removeOne(removed);
    QCOMPARE(store.repository->serverIds(), remaining);
    // Both are announced once the change is stored.
    QCOMPARE(recorder.storedAt.last(), remaining);
    // Where two events came, the first is the change of default. A listener to it already finds
    // the removed server gone from the settings.
    QCOMPARE(recorder.storedAt.first(), remaining);
}

void TestSecureServersRepository::removingTheOnlyServer()
{
    Store store(uniqueApp());
    addNumbered(store, 1, 0);
    Recorder recorder(*store.repository, store);

    store.repository->removeServer(QStringLiteral("S1"));

    // The empty id tells listeners that there is no default any more. As with other removals it
    // comes before the removal itself.
    QCOMPARE(recorder.events, (QStringList{"default:", "removed:S1:0"}));
    QCOMPARE(store.repository->serversCount(), 0);
    QCOMPARE(store.repository->defaultServerId(), QString());
    QCOMPARE(store.repository->defaultServerIndex(), 0);
    QCOMPARE(store.storedArray(), QJsonArray());
    // The key stays, with an empty value. storedDefaultId gives an empty string for a missing key
    // too, so the presence is checked on its own.
    QVERIFY(store.settings->value(kDefaultServerId).isValid());
    QCOMPARE(store.storedDefaultId(), QString());
}

void TestSecureServersRepository::setDefaultServer()
{
    Store store(uniqueApp());
    addNumbered(store, 3, 0);
    const QByteArray list = store.storedText();
    Recorder recorder(*store.repository, store);
    QSignalSpy spy(store.repository.get(), &SecureServersRepository::defaultServerChanged);

    store.repository->setDefaultServer(QStringLiteral("S2"));
    store.repository->setDefaultServer(QStringLiteral("S2")); // already the default
    store.repository->setDefaultServer(QStringLiteral("S9")); // unknown
    // An empty id counts as unknown, so the default cannot be unset this way while there are
    // servers.
    store.repository->setDefaultServer(QString());

    QCOMPARE(recorder.events, QStringList{"default:S2"});
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.first().first().toString(), QStringLiteral("S2"));
    QCOMPARE(store.repository->defaultServerIndex(), 1);
    QCOMPARE(store.storedDefaultId(), QStringLiteral("S2"));
    QCOMPARE(store.storedText(), list); // the list itself is not written

    // A new repository has to find S2 in the settings, so the change was saved and not just kept
    // in memory.
    store.reopen();
    QCOMPARE(store.repository->defaultServerId(), QStringLiteral("S2"));
}

// The expected kind is the caller's claim about the object. In each row it differs from the kind
// that the fields give, and the claim must be refused both when adding and when editing.
void TestSecureServersRepository::wrongKindIsRefused_data()
{
    QTest::addColumn<QJsonObject>("server");
    QTest::addColumn<ServerConfigType>("expected");

    QTest::newRow("admin as shared") << adminServer(QStringLiteral("A")) << ServerConfigType::SelfHostedUser;
    QTest::newRow("shared as admin") << userServer(QStringLiteral("U")) << ServerConfigType::SelfHostedAdmin;
    QTest::newRow("native as admin") << nativeServer(QStringLiteral("N")) << ServerConfigType::SelfHostedAdmin;
    QTest::newRow("free as premium") << gatewayServer(QStringLiteral("tessaro-free"), QStringLiteral("Free"), QString())
                                     << ServerConfigType::PremiumApi;
    QTest::newRow("legacy as free") << legacyServer(QStringLiteral("Old")) << ServerConfigType::FreeApi;
    // Invalid is not a wildcard: an object of a proper kind does not match it and is refused like
    // any other mismatch.
    QTest::newRow("anything as invalid") << adminServer(QStringLiteral("A")) << ServerConfigType::Invalid;
}

void TestSecureServersRepository::wrongKindIsRefused()
{
    QFETCH(QJsonObject, server);
    QFETCH(ServerConfigType, expected);

    Store store(uniqueApp());
    addNumbered(store, 1, 0);
    const QByteArray before = store.storedText();
    Recorder recorder(*store.repository, store);

    // A returned id is no proof that the server was stored. After a refusal for its kind the
    // chosen id comes back although the list has no such server; after a failed write the result
    // is empty. indexOfServer or serverKind tells whether the server exists.
    const QString id = store.repository->addServer(QStringLiteral("new"), server, expected);
    QCOMPARE(id, QStringLiteral("new")); // the id is still chosen and returned
    QVERIFY(!store.repository->editServer(QStringLiteral("S1"), server, expected));

    QCOMPARE(recorder.events, QStringList());
    QCOMPARE(store.repository->serverIds(), QStringList{"S1"});
    QCOMPARE(store.repository->indexOfServer(id), -1);
    QCOMPARE(store.repository->serverKind(id), ServerConfigType::Invalid);
    QCOMPARE(store.repository->serverKind(QStringLiteral("S1")), ServerConfigType::SelfHostedAdmin);
    // The record's JSON equals the object that was added, without "storageServerId": the id
    // belongs to the stored list and not to the record. It also shows that the refused edit left
    // no field behind.
    QCOMPARE(store.repository->selfHostedAdminServerConfig(QStringLiteral("S1"))->toJson(),
             adminServer(QStringLiteral("Host 1")));
    QCOMPARE(store.storedText(), before);
}

void TestSecureServersRepository::editChangesKindOnlyWhenExpected()
{
    Store store(uniqueApp());
    SecureServersRepository &repository = *store.repository;
    const QString id =
        repository.addServer(QString(), userServer(QStringLiteral("Shared")), ServerConfigType::SelfHostedUser);
    QSignalSpy edited(&repository, &SecureServersRepository::serverEdited);

    // The kind check looks at the new object only: passing the new kind turns
    // a shared server into an admin one.
    QVERIFY(repository.editServer(id, adminServer(QStringLiteral("Shared")), ServerConfigType::SelfHostedAdmin));
    QCOMPARE(edited.size(), 1);
    QCOMPARE(edited.first().first().toString(), id);
    QCOMPARE(repository.serverKind(id), ServerConfigType::SelfHostedAdmin);
    QVERIFY(repository.selfHostedAdminServerConfig(id).has_value());
    // A server answers to one typed getter at a time, so after the change of kind the getter that
    // used to work gives nothing.
    QVERIFY(!repository.selfHostedUserServerConfig(id).has_value());

    // Editing an unknown id fails even though object and kind agree. It does not add the server,
    // and it is not announced.
    QVERIFY(!repository.editServer(QStringLiteral("unknown"), userServer(QStringLiteral("X")),
                                   ServerConfigType::SelfHostedUser));
    QCOMPARE(edited.size(), 1);
    QCOMPARE(repository.serversCount(), 1);
}

void TestSecureServersRepository::nextAvailableServerName_data()
{
    QTest::addColumn<QList<QJsonObject>>("servers");
    QTest::addColumn<QString>("expected");

    const auto named = [](const char *name) { return userServer(QString::fromUtf8(name)); };
    // The plain "Server" is taken if it is free, otherwise the lowest number from 2 up that is
    // free. "Server" and "Server 3" give "Server 2", while "Server 2" alone leaves the plain name
    // free.
    QTest::newRow("no servers") << QList<QJsonObject>{} << "Server";
    QTest::newRow("base taken") << QList<QJsonObject>{named("Server")} << "Server 2";
    QTest::newRow("base and 2 taken") << QList<QJsonObject>{named("Server 2"), named("Server")} << "Server 3";
    QTest::newRow("only 2 taken") << QList<QJsonObject>{named("Server 2")} << "Server";
    QTest::newRow("gap is filled") << QList<QJsonObject>{named("Server"), named("Server 3")} << "Server 2";
    QTest::newRow("other case is another name") << QList<QJsonObject>{named("server")} << "Server";
    // Taken names are display names, not descriptions: here the host is "Server" and there is no
    // description, so the name counts as taken. The same holds for the "name" of a gateway in the
    // next row.
    QTest::newRow("without description the host names it")
        << QList<QJsonObject>{userServer(QString(), QStringLiteral("Server"))} << "Server 2";
    QTest::newRow("gateway display name")
        << QList<QJsonObject>{gatewayServer(QStringLiteral("tessaro-free"), QStringLiteral("Server"), QString())}
        << "Server 2";
}

void TestSecureServersRepository::nextAvailableServerName()
{
    QFETCH(QList<QJsonObject>, servers);
    QFETCH(QString, expected);

    Store store(uniqueApp());
    // The rows mix kinds, so the kind is worked out from each object; a wrong one would be refused
    // by the kind check.
    for (const QJsonObject &server : servers)
        store.repository->addServer(QString(), server, ApiUtils::getConfigType(server));
    // Without this check a row that expects the plain "Server" would also pass if no server had
    // been stored at all.
    QCOMPARE(store.repository->serversCount(), servers.size());
    const QByteArray before = store.storedText();

    QCOMPARE(store.repository->nextAvailableServerName(), expected);
    // Asking for a name neither saves nor reserves anything, so asking twice gives the same answer
    // until the servers change.
    QCOMPARE(store.storedText(), before);
}

// The names are kept with the list: every change, a refused or failed one,
// a restored backup and a restart leave them as the stored servers have them.
void TestSecureServersRepository::namesFollowEveryChange()
{
    Store store(uniqueApp());
    SecureServersRepository &repository = *store.repository;
    const auto next = [&repository] { return repository.nextAvailableServerName(); };

    // Names need not be unique, and both servers are called "Server". The bookkeeping has to know
    // how many bear a name: if removing one simply forgot the name, "Server" would be offered
    // while b still has it.
    const QString a = repository.addServer(QString(), userServer(QStringLiteral("Server")), ServerConfigType::SelfHostedUser);
    const QString b = repository.addServer(QString(), adminServer(QStringLiteral("Server")), ServerConfigType::SelfHostedAdmin);
    QCOMPARE(next(), QStringLiteral("Server 2"));
    QVERIFY(repository.removeServer(a)); // b still bears the name
    QCOMPARE(next(), QStringLiteral("Server 2"));
    QCOMPARE(repository.serverName(a), QString());

    // Renaming b has to give up the old name and take the new one. "Server" is then free again,
    // and it is the first choice.
    QVERIFY(repository.editServer(b, adminServer(QStringLiteral("Server 2")), ServerConfigType::SelfHostedAdmin));
    QCOMPARE(next(), QStringLiteral("Server"));
    QCOMPARE(repository.serverName(b), QStringLiteral("Server 2"));
    // Refused for its kind: nothing changes.
    QVERIFY(!repository.editServer(b, adminServer(QStringLiteral("Server")), ServerConfigType::SelfHostedUser));
    QCOMPARE(next(), QStringLiteral("Server"));
    // At this point the list holds b alone, named "Server 2". That is the state expected after the
    // restore further down.
    const QByteArray backup = store.settings->backupAppConfig();

    // A change the store cannot write is undone, names included.
    const QString path = store.settings->fileName();
    // A directory takes over the name of the settings file, so that saving fails from here until
    // it is removed.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    QVERIFY(repository.addServer(QString(), userServer(QStringLiteral("Server")), ServerConfigType::SelfHostedUser)
                .isEmpty());
    // Object and kind agree, so the false comes from the failed save. If the new name were kept
    // after that, the next call would give "Server 2" instead of "Server".
    QVERIFY(!repository.editServer(b, adminServer(QStringLiteral("Server")), ServerConfigType::SelfHostedAdmin));
    QCOMPARE(next(), QStringLiteral("Server"));
    QCOMPARE(repository.serverName(b), QStringLiteral("Server 2"));
    // Saving works again from here, and the same repository goes on with the servers it kept in
    // memory.
    QVERIFY(QDir(path).removeRecursively());

    QVERIFY(repository.addServer(QStringLiteral("C"), userServer(QStringLiteral("Server")),
                                 ServerConfigType::SelfHostedUser) == QStringLiteral("C"));
    // "Server 2" is b and "Server" is C, so 3 is the lowest free number. The failed addition has
    // left no trace, neither in the list nor in the names.
    QCOMPARE(next(), QStringLiteral("Server 3"));

    // The backup taken before "C" came, restored and taken in.
    QVERIFY(store.settings->restoreAppConfig(backup));
    // The restore changes the settings; reload is what brings the list in memory and its names in
    // line with them.
    repository.reload();
    QCOMPARE(repository.serverIds(), QStringList{b});
    QCOMPARE(next(), QStringLiteral("Server"));
    QCOMPARE(repository.serverName(QStringLiteral("C")), QString());

    store.reopen();
    // The reopen puts a new repository in place, so from here it is reached through the store and
    // no longer through the reference taken at the top.
    QCOMPARE(store.repository->serverName(b), QStringLiteral("Server 2"));
    QCOMPARE(store.repository->nextAvailableServerName(), QStringLiteral("Server"));
    QVERIFY(store.repository->clearServers());
    QCOMPARE(store.repository->serverName(b), QString());
}

// The name kept for a server is the display name its record gives.
void TestSecureServersRepository::nameIsTheRecordsDisplayName_data()
{
    QTest::addColumn<QJsonObject>("server");
    QTest::addColumn<QString>("expected");
    QTest::newRow("admin") << adminServer(QStringLiteral("Admin")) << "Admin";
    QTest::newRow("admin without description") << adminServer(QString(), QStringLiteral("203.0.113.9"))
                                               << "203.0.113.9";
    QTest::newRow("shared") << userServer(QStringLiteral("Shared")) << "Shared";
    QTest::newRow("native without description") << nativeServer(QString(), QStringLiteral("192.0.2.1"))
                                                << "192.0.2.1";
    // For a gateway the "name" comes before the description, which serves only when there is no
    // name, as in the next row.
    QTest::newRow("gateway by its name")
        << gatewayServer(QStringLiteral("tessaro-premium"), QStringLiteral("Premium"), QStringLiteral("Described"))
        << "Premium";
    QTest::newRow("gateway without a name")
        << gatewayServer(QStringLiteral("tessaro-free"), QString(), QStringLiteral("Described")) << "Described";
    // Having an "api_config" is not enough: with a service type that is not known the object is
    // not treated as a gateway. Its "name" is then ignored, and without a description the host is
    // used.
    QTest::newRow("gateway of an unknown service") // an own server by its fields
        << gatewayServer(QStringLiteral("other"), QStringLiteral("Named"), QString()) << "gw.example.net";
    QTest::newRow("legacy") << legacyServer(QStringLiteral("Legacy")) << "Legacy";
}

void TestSecureServersRepository::nameIsTheRecordsDisplayName()
{
    QFETCH(QJsonObject, server);
    QFETCH(QString, expected);
    Store store(uniqueApp());
    SecureServersRepository &repository = *store.repository;
    const QString id = repository.addServer(QString(), server, ApiUtils::getConfigType(server));
    QCOMPARE(repository.serverName(id), expected);

    // A server has a record from just one of these getters, so the order of the chain does not
    // matter. If none answered, the name would stay empty and the comparison below would fail,
    // since no row expects an empty name.
    QString recordName;
    if (auto r = repository.apiV2ServerConfig(id))
        recordName = r->displayName;
    else if (auto r = repository.legacyApiServerConfig(id))
        recordName = r->displayName;
    else if (auto r = repository.selfHostedAdminServerConfig(id))
        recordName = r->displayName;
    else if (auto r = repository.selfHostedUserServerConfig(id))
        recordName = r->displayName;
    else if (auto r = repository.nativeServerConfig(id))
        recordName = r->displayName;
    QCOMPARE(recordName, expected);
}

void TestSecureServersRepository::typedGettersAndStorageId()
{
    Store store(uniqueApp());
    SecureServersRepository &repository = *store.repository;
    struct Case
    {
        QJsonObject server;
        ServerConfigType kind;
    };
    // One server for each typed getter. The position in this list is also the position in ids, and
    // the checks below pick their server by it.
    const QList<Case> cases{
        {adminServer(QStringLiteral("Admin")), ServerConfigType::SelfHostedAdmin},
        {userServer(QStringLiteral("Shared")), ServerConfigType::SelfHostedUser},
        {nativeServer(QStringLiteral("Native")), ServerConfigType::Native},
        {gatewayServer(QStringLiteral("tessaro-premium"), QStringLiteral("Premium"), QString()),
         ServerConfigType::PremiumApi},
        {legacyServer(QStringLiteral("Legacy")), ServerConfigType::LegacyApiA},
    };
    QStringList ids;
    for (const Case &c : cases) {
        // A "storageServerId" given with the object is replaced by the id chosen.
        ids.append(repository.addServer(QString(), withId(c.server, QStringLiteral("forged")), c.kind));
        QVERIFY(ids.last() != QLatin1String("forged"));
    }
    QCOMPARE(repository.serversCount(), cases.size());

    for (int i = 0; i < cases.size(); ++i) {
        const QString &id = ids.at(i);
        const ServerConfigType kind = cases.at(i).kind;
        QCOMPARE(repository.serverKind(id), kind);
        // Each getter must answer for its own kind and for no other. The close pair is Native and
        // SelfHostedUser, whose objects differ only in a flag inside the container section.
        QCOMPARE(repository.selfHostedAdminServerConfig(id).has_value(), kind == ServerConfigType::SelfHostedAdmin);
        QCOMPARE(repository.selfHostedUserServerConfig(id).has_value(), kind == ServerConfigType::SelfHostedUser);
        QCOMPARE(repository.nativeServerConfig(id).has_value(), kind == ServerConfigType::Native);
        QCOMPARE(repository.apiV2ServerConfig(id).has_value(), kind == ServerConfigType::PremiumApi);
        QCOMPARE(repository.legacyApiServerConfig(id).has_value(), kind == ServerConfigType::LegacyApiA);
    }
    // The object went in with the id "forged", yet the record gives back the plain object: neither
    // the given id nor the chosen one shows up in it.
    QCOMPARE(repository.selfHostedAdminServerConfig(ids.at(0))->toJson(), cases.at(0).server);
    QCOMPARE(repository.apiV2ServerConfig(ids.at(3))->name, QStringLiteral("Premium"));
    QCOMPARE(repository.serverName(ids.at(4)), QStringLiteral("Legacy"));

    QCOMPARE(repository.serverKind(QStringLiteral("unknown")), ServerConfigType::Invalid);
    QVERIFY(!repository.selfHostedAdminServerConfig(QStringLiteral("unknown")).has_value());
    QCOMPARE(repository.serverName(QStringLiteral("unknown")), QString());
    QCOMPARE(repository.indexOfServer(QStringLiteral("unknown")), -1);
    // Out of range on either side gives an empty id. The -1 that indexOfServer returns for an
    // unknown server can thus be passed on without a check.
    QCOMPARE(repository.serverIdAt(-1), QString());
    QCOMPARE(repository.serverIdAt(cases.size()), QString());

    // The list is stored in its compact form and every stored object carries
    // its id.
    const QByteArray text = store.storedText();
    QVERIFY(tessaro::ServersListEncoding::isEncoded(text));
    // Same ids in the same order as they were returned, so the list on disk follows the order of
    // the additions.
    QCOMPARE(store.storedIds(), ids);
    QVERIFY(!text.contains("forged"));
}

void TestSecureServersRepository::persistsThroughReloadAndRestart()
{
    Store store(uniqueApp());
    addNumbered(store, 3, 1);
    store.repository->editServer(QStringLiteral("S3"), userServer(QStringLiteral("Shared now")),
                                 ServerConfigType::SelfHostedUser);

    // A second repository on the same store changes the stored list; the
    // first one takes it in with reload, silently.
    SecureServersRepository other(store.settings.get());
    // Shows that the edit of S3 was saved without moving it: a repository that starts now sees the
    // same order and default as the first one.
    QCOMPARE(other.serverIds(), (QStringList{"S1", "S2", "S3"}));
    QCOMPARE(other.defaultServerId(), QStringLiteral("S2"));
    // S2 stays the default but moves from index 1 to 0. The first repository still holds S1 in
    // memory and does not know S4 until it reloads.
    other.removeServer(QStringLiteral("S1"));
    other.addServer(QStringLiteral("S4"), nativeServer(QStringLiteral("Native")), ServerConfigType::Native);

    Recorder recorder(*store.repository, store);
    // Taken before the reload, so that a reload which saves the list again would be noticed.
    const QByteArray stored = store.storedText();
    store.repository->reload();
    // reload announces nothing even though S1 went and S4 came. Whoever shows the servers has to
    // read them again after calling it.
    QCOMPARE(recorder.events, QStringList());
    QCOMPARE(store.storedText(), stored);
    QCOMPARE(store.repository->serverIds(), (QStringList{"S2", "S3", "S4"}));
    QCOMPARE(store.repository->defaultServerId(), QStringLiteral("S2"));

    // And after a restart of store and repository.
    store.reopen();
    // Bound after the reopen, because a reference taken earlier would still name the repository
    // that was replaced.
    const SecureServersRepository &repository = *store.repository;
    QCOMPARE(repository.serverIds(), (QStringList{"S2", "S3", "S4"}));
    QCOMPARE(repository.defaultServerId(), QStringLiteral("S2"));
    QCOMPARE(repository.serverKind(QStringLiteral("S3")), ServerConfigType::SelfHostedUser);
    QCOMPARE(repository.serverName(QStringLiteral("S3")), QStringLiteral("Shared now"));
    QCOMPARE(repository.serverKind(QStringLiteral("S4")), ServerConfigType::Native);
    // The credentials have to survive the restart unchanged, though they are not readable in the
    // file.
    QCOMPARE(repository.selfHostedAdminServerConfig(QStringLiteral("S2"))->password, QStringLiteral("s3cret-pass"));
    // The list is stored encrypted: no server text is readable on disk.
    QVERIFY(!QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, store.app).value(kServersList).toByteArray().contains("s3cret-pass"));
}

void TestSecureServersRepository::clearServers()
{
    Store store(uniqueApp());
    addNumbered(store, 2, 1);
    Recorder recorder(*store.repository, store);

    store.repository->clearServers();

    // Clearing is silent, unlike removing the servers one by one, which announces each removal.
    // The caller has to tell its own listeners.
    QCOMPARE(recorder.events, QStringList());
    QCOMPARE(store.repository->serversCount(), 0);
    QCOMPARE(store.repository->defaultServerId(), QString());
    QCOMPARE(store.storedArray(), QJsonArray());
    // The default goes together with the list; an id left behind would name a server that no
    // longer exists.
    QCOMPARE(store.storedDefaultId(), QString());
    store.reopen();
    QCOMPARE(store.repository->serversCount(), 0);
}

// The credential store does not answer when the client starts, so the stored
// list cannot be decrypted and the repository starts empty. Changes are then
// refused and reported (a save would write over the stored servers). Once
// the credential store answers, the next change takes the stored servers
// back first.
void TestSecureServersRepository::unreadableListIsTakenBack()
{
    Store store(uniqueApp());
    addNumbered(store, 2, 1);
    const QByteArray stored = store.storedText();

    // Set before the reopen, because the list is read when the repository is built. The store was
    // filled while the credential store still answered.
    store.keyring->setFailing(true);
    store.reopen();
    SecureServersRepository &repository = *store.repository;
    QCOMPARE(repository.serversCount(), 0);
    // The default id can be read even now, while the list cannot. It has to stay S2, or the choice
    // would be lost by the time the servers come back.
    QCOMPARE(store.storedDefaultId(), QStringLiteral("S2")); // not written over

    Recorder recorder(repository, store);
    QCOMPARE(repository.addServer(QString(), userServer(QStringLiteral("While locked")),
                                  ServerConfigType::SelfHostedUser),
             QString());
    // S1 is in the settings but not in memory. The call is refused like the addition above, and
    // the stored default is not touched.
    QVERIFY(!repository.setDefaultServer(QStringLiteral("S1")));
    QVERIFY(!repository.removeServer(QStringLiteral("S1")));
    QCOMPARE(repository.serverIds(), QStringList());
    QCOMPARE(recorder.events, QStringList());
    QCOMPARE(store.storedDefaultId(), QStringLiteral("S2"));

    // No reopen follows: the same repository object has to recover by itself, at the next change
    // that is asked of it.
    store.keyring->setFailing(false);
    const QString added =
        repository.addServer(QString(), userServer(QStringLiteral("Back")), ServerConfigType::SelfHostedUser);
    QVERIFY(!added.isEmpty());

    QCOMPARE(repository.serverIds(), (QStringList{"S1", "S2", added}));
    QCOMPARE(repository.defaultServerId(), QStringLiteral("S2"));
    // Listeners saw an empty list so far, so the servers taken back are announced as additions,
    // followed by their default. The server that was asked for comes last and is appended after
    // them, which keeps S1 and S2 at their old places.
    QCOMPARE(recorder.events, (QStringList{"added:S1", "added:S2", "default:S2", QStringLiteral("added:") + added}));
    QCOMPARE(store.storedIds(), (QStringList{"S1", "S2", added}));

    // The save made after the recovery has to hold all three servers, not just the one added while
    // the list in memory was still empty.
    store.reopen();
    QCOMPARE(store.repository->serverIds(), (QStringList{"S1", "S2", added}));
    QCOMPARE(store.repository->defaultServerId(), QStringLiteral("S2"));
}

// A change the store could not write is reported, announces nothing and
// leaves the servers in memory as they are in the store.
void TestSecureServersRepository::failedChangesAreReported()
{
    {
        // First way to fail: the credential store refuses, so a new store cannot save its first
        // server. The second half below uses a store that already holds servers and makes the file
        // itself impossible to write.
        Store fresh(uniqueApp());
        fresh.keyring->setFailing(true);
        Recorder recorder(*fresh.repository, fresh);
        QCOMPARE(fresh.repository->addServer(QStringLiteral("S1"), adminServer(QStringLiteral("Host 1")),
                                             ServerConfigType::SelfHostedAdmin),
                 QString());
        QCOMPARE(fresh.repository->serverIds(), QStringList());
        // A first addition also sets the default, so undoing it has to undo that as well.
        QCOMPARE(fresh.repository->defaultServerId(), QString());
        QCOMPARE(recorder.events, QStringList());
    }

    Store store(uniqueApp());
    addNumbered(store, 2, 0);
    // A folder where the settings file should be cannot be replaced by it.
    const QString path = QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, store.app).fileName();
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkpath(path));
    Recorder recorder(*store.repository, store);

    QCOMPARE(store.repository->addServer(QStringLiteral("S3"), adminServer(QStringLiteral("Host 3")),
                                         ServerConfigType::SelfHostedAdmin),
             QString());
    // S1 exists and the kind fits, so only the save can have failed.
    QVERIFY(!store.repository->editServer(QStringLiteral("S1"), adminServer(QStringLiteral("Renamed")),
                                          ServerConfigType::SelfHostedAdmin));
    // S1 is the default, so this removal would also have moved the default to S2. The list and the
    // default both have to go back, as the checks below show.
    QVERIFY(!store.repository->removeServer(QStringLiteral("S1")));

    QCOMPARE(recorder.events, QStringList());
    QCOMPARE(store.repository->serverIds(), (QStringList{"S1", "S2"}));
    QCOMPARE(store.repository->defaultServerId(), QStringLiteral("S1"));
    QCOMPARE(store.repository->serverName(QStringLiteral("S1")), QStringLiteral("Host 1"));
    // Clears the directory away, so that it does not stay behind among the settings files.
    QVERIFY(QDir(path).removeRecursively());
}

// Starting writes nothing when nothing changed: the settings file is left
// alone (its default id is already stored).
void TestSecureServersRepository::startWritesNothingUnchanged()
{
    Store store(uniqueApp());
    addNumbered(store, 3, 1);
    store.settings.reset();
    store.repository.reset();
    const QString path = QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, store.app).fileName();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read once settings and repository are gone, so that nothing of the first run can still
    // change the file.
    const QByteArray before = file.readAll();
    file.close();
    const QDateTime modified = QFileInfo(path).lastModified();
    // Lets some time pass, so that a rewrite would get a later modification time than the one just
    // noted.
    QTest::qWait(20);

    store.reopen();
    QCoreApplication::processEvents(); // a pending write would happen here
    // The settings object goes before the file is compared, so that anything it still writes at
    // its end counts as well.
    store.settings.reset();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The bytes alone would not show a save that wrote the same content again; the modification
    // time does.
    QCOMPARE(QFileInfo(path).lastModified(), modified);
    store.reopen();
    QCOMPARE(store.repository->defaultServerId(), QStringLiteral("S2"));
}

// The VPN thread reads the default server while the GUI thread changes the
// list: every read sees a whole state.
void TestSecureServersRepository::readsFromAnotherThread()
{
    Store store(uniqueApp());
    SecureServersRepository &repository = *store.repository;
    // Added first, "keep" gets index 0 and becomes the default. The loop below appends its servers
    // behind it and removes just those, so what the reader checks about it holds at every moment.
    repository.addServer(QStringLiteral("keep"), adminServer(QStringLiteral("Kept")),
                         ServerConfigType::SelfHostedAdmin);

    // Both threads touch these values. The reader counts its failures instead of using QVERIFY,
    // which would merely return from the lambda.
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<int> inconsistent{0};
    // The lambda captures by reference, so the repository and the counters have to live until the
    // thread has ended.
    QThread *reader = QThread::create([&] {
        // Each read is of one whole state: "keep" is always stored and
        // always the default or next to it.
        while (!stop.load()) {
            // These are five separate calls, and the list may change between them. Each therefore
            // asks for something that is true in every state by itself; comparing the answer of
            // one call with that of another could fail without any error.
            const bool whole = !repository.defaultServerId().isEmpty() &&
                               repository.serverIds().contains(QStringLiteral("keep")) &&
                               repository.serverKind(QStringLiteral("keep")) == ServerConfigType::SelfHostedAdmin &&
                               repository.selfHostedAdminServerConfig(QStringLiteral("keep")).has_value() &&
                               repository.indexOfServer(QStringLiteral("keep")) == 0;
            if (!whole)
                ++inconsistent;
            ++reads;
        }
    });
    reader->start();

    // Each turn adds a server at index 1, makes it the default, edits it, gives the default back
    // to "keep" and removes it. The default id thus changes twice a turn and the list grows and
    // shrinks, but it never becomes empty.
    for (int i = 0; i < 200; ++i) {
        const QString id = repository.addServer(QString(), adminServer(QStringLiteral("Turn %1").arg(i)),
                                                ServerConfigType::SelfHostedAdmin);
        repository.setDefaultServer(id);
        repository.editServer(id, adminServer(QStringLiteral("Edited %1").arg(i)), ServerConfigType::SelfHostedAdmin);
        repository.setDefaultServer(QStringLiteral("keep"));
        repository.removeServer(id);
    }
    // Without at least one pass of the reader, a count of 0 failures would prove nothing.
    QVERIFY(tessaro::test::waitFor([&] { return reads.load() > 0; }, 10000));
    stop = true;
    // The thread has to end before its object is deleted, and the failures are read only after
    // that.
    reader->wait();
    delete reader;

    QCOMPARE(inconsistent.load(), 0);
    QCOMPARE(repository.serverIds(), QStringList{"keep"});
}


// A list stored by an earlier version is JSON text: it is read as it is, left
// alone while nothing changes, and stored in the compact form at the first
// change, every server kept.
void TestSecureServersRepository::olderJsonListIsRewrittenAtFirstChange()
{
    Store store(uniqueApp());
    // Both servers have clean, different ids, and the default stored below is one of them. Loading
    // thus has nothing to repair and no reason to save.
    const QByteArray older = listText({withId(userServer(QStringLiteral("Shared")), QStringLiteral("id-a")),
                                       withId(adminServer(QStringLiteral("Own")), QStringLiteral("id-b"))});
    store.store(older, QVariant(QStringLiteral("id-b")));
    store.reopen();
    // Two starts have passed, one inside store and one in the reopen, and the text is still the
    // same byte for byte.
    QCOMPARE(store.storedText(), older);
    QCOMPARE(store.repository->serverIds(), (QStringList{"id-a", "id-b"}));
    QCOMPARE(store.repository->serverName(QStringLiteral("id-a")), QStringLiteral("Shared"));

    QCOMPARE(store.repository->addServer(QStringLiteral("id-c"), nativeServer(QStringLiteral("Native")),
                                         ServerConfigType::Native),
             QStringLiteral("id-c"));
    store.reopen();
    // The whole list changes its form with the first save, not just the added server. The check
    // comes after a reopen, so the new form has also been read back.
    QVERIFY(tessaro::ServersListEncoding::isEncoded(store.storedText()));
    QCOMPARE(store.storedIds(), (QStringList{"id-a", "id-b", "id-c"}));
    const SecureServersRepository &repository = *store.repository;
    QCOMPARE(repository.serverIds(), (QStringList{"id-a", "id-b", "id-c"}));
    QCOMPARE(repository.defaultServerId(), QStringLiteral("id-b"));
    QCOMPARE(repository.serverKind(QStringLiteral("id-a")), ServerConfigType::SelfHostedUser);
    // The password came from the JSON text and went through the rewrite into the compact form, so
    // no field was lost on the way.
    QCOMPARE(repository.selfHostedAdminServerConfig(QStringLiteral("id-b"))->password, QStringLiteral("s3cret-pass"));
    QCOMPARE(repository.serverName(QStringLiteral("id-c")), QStringLiteral("Native"));
}

// A backup carries the list as the indented JSON text of its servers, as
// before, and restoring it into another store gives the same servers.
void TestSecureServersRepository::backupCarriesTheListAsJsonText()
{
    Store store(uniqueApp());
    addNumbered(store, 3, 1);
    store.reopen();
    const QByteArray backup = store.settings->backupAppConfig();
    // The backup is JSON in which the list is a string under its settings key, not a nested array,
    // so it has to be parsed twice: first the backup, then the text inside.
    const QByteArray text = QJsonDocument::fromJson(backup).object().value(kServersList).toString().toUtf8();
    // Parsing and printing again gives the same bytes only if the text already is in the indented
    // form. Text that cannot be parsed is caught by the next comparison, as the stored array is
    // not empty.
    QCOMPARE(QJsonDocument::fromJson(text).toJson(QJsonDocument::Indented), text);
    QCOMPARE(QJsonDocument::fromJson(text).array(), store.storedArray());

    Store other(uniqueApp());
    QVERIFY(other.settings->restoreAppConfig(backup));
    // The other store was open with an empty list when the backup came in, so the repository has
    // to reload to see the servers.
    other.repository->reload();
    QCOMPARE(other.repository->serverIds(), (QStringList{"S1", "S2", "S3"}));
    QCOMPARE(other.repository->defaultServerId(), QStringLiteral("S2"));
    QCOMPARE(other.repository->selfHostedAdminServerConfig(QStringLiteral("S3"))->description,
             QStringLiteral("Host 3"));
}

// Every kind of JSON value a server may hold comes back from the stored
// form after a restart as it was added.
void TestSecureServersRepository::storedFormKeepsEveryValue_data()
{
    QTest::addColumn<QJsonValue>("value");
    // Quotes, backslashes, line breaks and brackets have a meaning of their own in JSON text, so
    // they have to be escaped in the backup and restored when it is read.
    QTest::newRow("text with quotes, escapes and lines") << QJsonValue(QStringLiteral("a \"b\"\\\n[c]\t{}"));
    QTest::newRow("text beyond ASCII") << QJsonValue(QStringLiteral("Сервер 🚀 ü"));
    QTest::newRow("empty text") << QJsonValue(QString());
    // This is 2^53 - 1, which a double still holds exactly, so the value can be expected back
    // unchanged even where numbers are kept as doubles.
    QTest::newRow("large integer") << QJsonValue(qint64(9007199254740991));
    QTest::newRow("negative integer") << QJsonValue(-51820);
    // -0.125 is -1/8, which is exact in binary, so plain equality can be asked for.
    QTest::newRow("fraction") << QJsonValue(-0.125);
    QTest::newRow("true") << QJsonValue(true);
    QTest::newRow("false") << QJsonValue(false);
    // A null has to stay a member with the value null. If the key were dropped, reading it would
    // give an undefined value, which is not equal to null.
    QTest::newRow("null") << QJsonValue(QJsonValue::Null);
    QTest::newRow("empty array and object") << QJsonValue(QJsonArray{QJsonArray(), QJsonObject()});
    QTest::newRow("nested") << QJsonValue(QJsonObject{
        {QStringLiteral("list"), QJsonArray{1, QStringLiteral("two"), QJsonObject{{QStringLiteral("three"), 3.5}}}},
        {QStringLiteral("flag"), false}});
}

void TestSecureServersRepository::storedFormKeepsEveryValue()
{
    QFETCH(QJsonValue, value);
    Store store(uniqueApp());
    QJsonObject server = userServer(QStringLiteral("Values"));
    // The value sits under a key that none of the fixtures use. The kind still follows from the
    // other fields, so the server is accepted as SelfHostedUser whatever the value is.
    server.insert(QStringLiteral("extra"), value);
    QCOMPARE(store.repository->addServer(QStringLiteral("V"), server, ServerConfigType::SelfHostedUser),
             QStringLiteral("V"));

    store.reopen();
    // Compares the whole object: the storage id is the one field that may be added, and "extra"
    // has to come back with both its type and its value.
    QCOMPARE(store.storedArray(), QJsonArray{withId(server, QStringLiteral("V"))});
    QCOMPARE(store.repository->serverName(QStringLiteral("V")), QStringLiteral("Values"));
    const QByteArray backup = store.settings->backupAppConfig();
    const QByteArray text = QJsonDocument::fromJson(backup).object().value(kServersList).toString().toUtf8();
    // The same value by the second way out, through the JSON text of the backup instead of the
    // compact form.
    QCOMPARE(QJsonDocument::fromJson(text).array().at(0).toObject().value(QStringLiteral("extra")), value);
}

// Runs the tests under a QCoreApplication, so qWait and processEvents have an event loop although
// no display is needed.
QTEST_GUILESS_MAIN(TestSecureServersRepository)
#include "tst_secureserversrepository.moc"
