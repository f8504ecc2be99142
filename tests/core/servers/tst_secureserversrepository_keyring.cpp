// The servers repository with the session's real keyring: servers stored by
// one client process are read, changed and stored by a second one, and the
// first sees those changes when it starts again. The list on disk never
// shows a server's secrets. Damaged stores and keyring faults (wrong or
// unusable entries, a locked collection, a stopped daemon, a daemon killed
// during a write) never lose a stored server, and every change that was not
// stored is reported as failed.

#include "serverfixtures.h"
#include "core/settings/settingsfileformat.h"

#include "tests/support/childprocess.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTest>
#include <QTextStream>

#include <csignal>
#include <memory>
#include <sys/types.h>

using namespace fixtures;
using tessaro::ServerConfigType;

namespace {

const QString kApp = QStringLiteral("servers-keyring");
const QString kService = QStringLiteral("BsqwejfWVR-Mlcpxsev");
const QString kKeyTag = QStringLiteral("settingsKeyTag");
const QString kIvTag = QStringLiteral("settingsIvTag");
const QByteArray kKeyringPassword = QByteArrayLiteral("a-nonempty-pass");

// The real settings store: its key and IV in the session's keyring.
struct RealStore
{
    explicit RealStore(const QString &app = kApp) : settings(kOrg, app, nullptr, true), repository(&settings) {}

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

// "app=<name>" first chooses the settings file. The changes print
// "<op> <id> ok|failed" before the description.
int childMain(QStringList ops)
{
    QString app = kApp;
    if (ops.value(0).startsWith(QLatin1String("app="))) {
        app = ops.takeFirst().mid(4);
    }
    RealStore store(app);
    QTextStream out(stdout);
    auto report = [&out](const QString &op, const QString &id, bool ok) {
        out << op << ' ' << id << (ok ? " ok" : " failed") << '\n';
    };
    for (const QString &op : std::as_const(ops)) {
        const QStringList parts = op.split(QLatin1Char(':'));
        if (parts.value(0) == QLatin1String("add-shared")) {
            const QString id = store.repository.addServer(parts.value(1), userServer(parts.value(2)),
                                                          ServerConfigType::SelfHostedUser);
            report(QStringLiteral("add"), parts.value(1), id == parts.value(1));
        } else if (parts.value(0) == QLatin1String("remove")) {
            report(QStringLiteral("remove"), parts.value(1), store.repository.removeServer(parts.value(1)));
        } else if (parts.value(0) == QLatin1String("store-list")) {
            report(QStringLiteral("store-list"), QString(),
                   store.settings.setValue(kServersList, op.section(QLatin1Char(':'), 1).toUtf8()));
        } else if (parts.value(0) == QLatin1String("default")) {
            report(QStringLiteral("default"), parts.value(1), store.repository.setDefaultServer(parts.value(1)));
        }
    }
    for (const QString &line : describe(store.repository))
        out << line << '\n';
    return 0;
}

// The ids of a description (its lines before "default ...").
QStringList idsOf(const QStringList &lines)
{
    QStringList ids;
    for (const QString &line : lines) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() == 3 && words.at(1) != QLatin1String("ok") && words.at(1) != QLatin1String("failed") &&
            words.at(0) != QLatin1String("default") && words.at(2) != QLatin1String("ok") &&
            words.at(2) != QLatin1String("failed"))
            ids.append(words.at(0));
    }
    return ids;
}

// The raw stored list, read past the settings store.
QByteArray rawList(const QString &app)
{
    return QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, app).value(kServersList).toByteArray();
}

// secret-tool speaks to the keyring directly, past QtKeychain, which keeps
// binary entries in base64 under the attributes "server", "user", "type".
QByteArray keyringEntry(const QString &key)
{
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
               {QStringLiteral("lookup"), QStringLiteral("server"), kService, QStringLiteral("user"), key});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {};
    return QByteArray::fromBase64(tool.readAllStandardOutput().trimmed());
}

bool clearKeyringEntry(const QString &key)
{
    return QProcess::execute(QStringLiteral("secret-tool"), {QStringLiteral("clear"), QStringLiteral("server"),
                                                             kService, QStringLiteral("user"), key}) == 0;
}

// Stores the text as the entry's base64 form (any text, also one that is no
// base64 at all).
bool setKeyringText(const QString &key, const QByteArray &text)
{
    clearKeyringEntry(key);
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
               {QStringLiteral("store"), QStringLiteral("--label=") + key, QStringLiteral("server"), kService,
                QStringLiteral("user"), key, QStringLiteral("type"), QStringLiteral("base64")});
    tool.write(text);
    tool.closeWriteChannel();
    return tool.waitForFinished(30000) && tool.exitCode() == 0;
}

bool setKeyringEntry(const QString &key, const QByteArray &data)
{
    return setKeyringText(key, data.toBase64());
}

// The pid of the process that serves the Secret Service on the session bus;
// 0 when none does.
qint64 keyringPid()
{
    QProcess query;
    query.start(QStringLiteral("dbus-send"),
                {QStringLiteral("--session"), QStringLiteral("--print-reply=literal"),
                 QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                 QStringLiteral("org.freedesktop.DBus.GetConnectionUnixProcessID"),
                 QStringLiteral("string:org.freedesktop.secrets")});
    if (!query.waitForFinished(10000) || query.exitCode() != 0)
        return 0;
    return QString::fromLatin1(query.readAllStandardOutput()).simplified().section(QLatin1Char(' '), -1).toLongLong();
}

bool lockLoginCollection()
{
    return QProcess::execute(QStringLiteral("dbus-send"),
                             {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                              QStringLiteral("--dest=org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
                              QStringLiteral("org.freedesktop.Secret.Service.Lock"),
                              QStringLiteral("array:objpath:/org/freedesktop/secrets/collection/login")}) == 0;
}


} // namespace

class TestSecureServersRepositoryKeyring : public QObject
{
    Q_OBJECT

private slots:
    void sharedBetweenProcesses();
    void faultLosesNoServer_data();
    void faultLosesNoServer();
    void daemonKilledDuringTheFirstWrite();
    void cleanupTestCase();

private:
    // Stops whatever serves the Secret Service (by its pid), then runs a
    // daemon of this test in the foreground, unlocked with the password of
    // the session's login keyring.
    bool restartKeyring();
    void stopKeyring();

    std::unique_ptr<QProcess> m_keyring;
};

void TestSecureServersRepositoryKeyring::stopKeyring()
{
    for (int attempt = 0; attempt < 50; ++attempt) {
        const qint64 pid = keyringPid();
        if (pid <= 0)
            break;
        if (m_keyring && m_keyring->processId() == pid) {
            m_keyring->kill();
            m_keyring->waitForFinished(10000);
            m_keyring.reset();
        } else {
            ::kill(pid_t(pid), SIGKILL);
        }
        QTest::qWait(100);
    }
}

bool TestSecureServersRepositoryKeyring::restartKeyring()
{
    stopKeyring();
    m_keyring = std::make_unique<QProcess>();
    m_keyring->start(QStringLiteral("gnome-keyring-daemon"),
                     {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                      QStringLiteral("--components=secrets")});
    if (!m_keyring->waitForStarted(10000))
        return false;
    m_keyring->write(kKeyringPassword);
    m_keyring->closeWriteChannel();
    for (int i = 0; i < 100; ++i) {
        if (keyringPid() == m_keyring->processId())
            return true;
        QTest::qWait(100);
    }
    return false;
}

void TestSecureServersRepositoryKeyring::cleanupTestCase()
{
    if (m_keyring) {
        m_keyring->kill();
        m_keyring->waitForFinished(10000);
    }
}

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
    const QByteArray raw = QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, kApp).value(kServersList).toByteArray();
    QVERIFY(raw.startsWith("EncData"));
    QVERIFY(!raw.contains("s3cret-pass"));
    QVERIFY(!raw.contains("Home"));

    // A second process decrypts with the key in the keyring and changes the list.
    QCOMPARE(runChild({}), first);
    QCOMPARE(runChild({"add-shared:friend:Friend", "remove:gw"}),
             (QStringList{"add friend ok", "remove gw ok", "admin 8 Home", "friend 9 Friend", "default friend"}));

    RealStore again;
    QCOMPARE(describe(again.repository), (QStringList{"admin 8 Home", "friend 9 Friend", "default friend"}));
    QCOMPARE(again.repository.selfHostedAdminServerConfig(QStringLiteral("admin"))->password,
             QStringLiteral("s3cret-pass"));
}

// Two servers are stored, then the row's fault is applied and a client tries
// to add a server and remove one. Then the fault is undone (the right entries
// back, the keyring unlocked or running again) and a client starts again:
// every stored server is still there, except what a change reported as done
// removed, and a change reported as failed changed nothing. A fault in the
// stored value itself cannot be undone: the value is then never written over.
void TestSecureServersRepositoryKeyring::faultLosesNoServer_data()
{
    QTest::addColumn<QString>("fault");
    for (const char *fault : {"wrong key", "wrong IV", "empty key entry", "key entry that is no base64",
                              "short key entry", "key entry missing", "both entries missing", "locked collection",
                              "stopped daemon", "damaged ciphertext", "truncated ciphertext", "list that is no JSON"})
        QTest::newRow(fault) << QString::fromLatin1(fault);
}

void TestSecureServersRepositoryKeyring::faultLosesNoServer()
{
    QFETCH(QString, fault);
    const QString app = QStringLiteral("fault-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    const QString appArg = QStringLiteral("app=") + app;
    clearKeyringEntry(kKeyTag);
    clearKeyringEntry(kIvTag);

    QCOMPARE(runChild({appArg, "add-shared:A:Alpha", "add-shared:B:Beta"}),
             (QStringList{"add A ok", "add B ok", "A 9 Alpha", "B 9 Beta", "default A"}));
    const QByteArray rightKey = keyringEntry(kKeyTag);
    const QByteArray rightIv = keyringEntry(kIvTag);
    QCOMPARE(rightKey.size(), 32);
    QCOMPARE(rightIv.size(), 32);

    const bool valueFault = fault.contains(QLatin1String("ciphertext")) || fault.contains(QLatin1String("JSON"));
    QByteArray stored = rawList(app);
    QByteArray random(32, '\0');
    for (char &c : random)
        c = char(QRandomGenerator::global()->bounded(256));

    if (fault == QLatin1String("wrong key")) {
        QVERIFY(setKeyringEntry(kKeyTag, random));
    } else if (fault == QLatin1String("wrong IV")) {
        QVERIFY(setKeyringEntry(kIvTag, random));
    } else if (fault == QLatin1String("empty key entry")) {
        QVERIFY(setKeyringText(kKeyTag, QByteArray()));
    } else if (fault == QLatin1String("key entry that is no base64")) {
        QVERIFY(setKeyringText(kKeyTag, "%%% not base64 at all %%%"));
    } else if (fault == QLatin1String("short key entry")) {
        QVERIFY(setKeyringEntry(kKeyTag, random.left(16)));
    } else if (fault == QLatin1String("key entry missing")) {
        QVERIFY(clearKeyringEntry(kKeyTag));
    } else if (fault == QLatin1String("both entries missing")) {
        QVERIFY(clearKeyringEntry(kKeyTag));
        QVERIFY(clearKeyringEntry(kIvTag));
    } else if (fault == QLatin1String("locked collection")) {
        QVERIFY(lockLoginCollection());
    } else if (fault == QLatin1String("stopped daemon")) {
        stopKeyring();
    } else if (fault == QLatin1String("damaged ciphertext")) {
        for (int i = 40; i < 60; ++i)
            stored[i] = char(stored.at(i) ^ 0x5a);
        QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, app).setValue(kServersList, stored);
    } else if (fault == QLatin1String("truncated ciphertext")) {
        stored.chop(16);
        QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, app).setValue(kServersList, stored);
    } else if (fault == QLatin1String("list that is no JSON")) {
        QVERIFY(runChild({appArg, QStringLiteral("store-list:[{\"hostName\": \"198.51")})
                    .contains(QStringLiteral("store-list  ok")));
        stored = rawList(app);
    }

    const QStringList during = runChild({appArg, "add-shared:C:Gamma", "remove:A"});
    QVERIFY2(during.size() >= 2, qPrintable(during.join(QLatin1Char('|'))));
    const bool added = during.contains(QStringLiteral("add C ok"));
    const bool removed = during.contains(QStringLiteral("remove A ok"));
    QVERIFY(added || during.contains(QStringLiteral("add C failed")));
    QVERIFY(removed || during.contains(QStringLiteral("remove A failed")));

    // Undo the fault; the stored value's own damage stays.
    if (fault.contains(QLatin1String("entr")) || fault.contains(QLatin1String("wrong"))) {
        QVERIFY(setKeyringEntry(kKeyTag, rightKey));
        QVERIFY(setKeyringEntry(kIvTag, rightIv));
    }
    QVERIFY(restartKeyring());
    QCOMPARE(keyringEntry(kKeyTag), rightKey);
    QCOMPARE(keyringEntry(kIvTag), rightIv);

    const QStringList after = runChild({appArg});
    if (valueFault) {
        QVERIFY(!added);
        QVERIFY(!removed);
        QCOMPARE(rawList(app), stored);
        QCOMPARE(idsOf(after), QStringList());
        return;
    }
    QStringList expected{"A", "B"};
    if (removed)
        expected.removeOne(QStringLiteral("A"));
    if (added)
        expected.append(QStringLiteral("C"));
    QCOMPARE(idsOf(after), expected);
    // These faults all leave the secrets out of reach: nothing may be stored.
    QVERIFY(!added);
    QVERIFY(!removed);
}

// The keyring daemon dies while the first server is added, which creates the
// key and the IV, at several moments of that write. Whatever the moment, a
// server reported as added is there after a restart, and one reported as
// failed is not.
void TestSecureServersRepositoryKeyring::daemonKilledDuringTheFirstWrite()
{
    for (const int delayMs : {0, 20, 40, 70, 100, 150, 250, 400}) {
        const QString app = QStringLiteral("killed-%1").arg(delayMs);
        QVERIFY(restartKeyring());
        clearKeyringEntry(kKeyTag);
        clearKeyringEntry(kIvTag);

        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QStringLiteral("app=") + app, QStringLiteral("add-shared:K:Kilo")});
        QVERIFY(child.waitForStarted(10000));
        QTest::qWait(delayMs);
        stopKeyring();
        if (child.state() != QProcess::NotRunning && !child.waitForFinished(60000)) {
            child.kill();
            child.waitForFinished();
            qWarning().noquote() << child.readAllStandardError();
            QFAIL(qPrintable(QStringLiteral("the client hung when the keyring was killed after %1 ms").arg(delayMs)));
        }
        const QStringList during =
            QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const bool added = during.contains(QStringLiteral("add K ok"));
        QVERIFY2(added || during.contains(QStringLiteral("add K failed")), qPrintable(during.join('|')));

        QVERIFY(restartKeyring());
        const QStringList after = runChild({QStringLiteral("app=") + app});
        QCOMPARE(idsOf(after), added ? QStringList{"K"} : QStringList());
        // A client after the restart can always store servers again.
        QCOMPARE(runChild({QStringLiteral("app=") + app, "add-shared:L:Lima"}).value(0), QStringLiteral("add L ok"));
    }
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
