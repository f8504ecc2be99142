// The settings store with the real credential store of a Linux session: the
// encrypted servers list on disk, its key and IV in gnome-keyring, reads from
// a second process, a session without a reachable keyring, lost entries,
// backup, restore and clear.

#include "core/settings/secureqsettings.h"
#include "core/settings/settingsfileformat.h"
#include "tests/support/childprocess.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTest>

namespace {

// Shared by all tests here; each test passes its own application name, so it works on a settings
// file of its own.
const QString kOrg = QStringLiteral("QuenvarTest");
const QString kServersList = QStringLiteral("Servers/serversList");
// The keyring lookups carry this service name and a tag but no application name, so all tests
// share one key entry and one IV entry. It must match the name the store uses, or keyringEntry
// finds nothing and the size checks fail.
const QString kService = QStringLiteral("BsqwejfWVR-Mlcpxsev");

// The tests compare this list byte for byte. Its password also serves as a marker:
// roundTripThroughTheKeyring looks for it in the stored bytes, so the two texts have to change
// together.
QByteArray serversListJson()
{
    const QJsonObject wireguard{{QStringLiteral("last_config"), QStringLiteral(R"({"config":"[Interface]"})")}};
    const QJsonObject container{{QStringLiteral("container"), QStringLiteral("tessaro-wireguard")},
                                {QStringLiteral("wireguard"), wireguard}};
    const QJsonObject server{
        {QStringLiteral("containers"), QJsonArray{container}},
        {QStringLiteral("defaultContainer"), QStringLiteral("tessaro-wireguard")},
        {QStringLiteral("description"), QStringLiteral("Home")},
        {QStringLiteral("hostName"), QStringLiteral("203.0.113.7")},
        {QStringLiteral("password"), QStringLiteral("s3cret-pass")},
        {QStringLiteral("port"), 22},
        {QStringLiteral("storageServerId"), QStringLiteral("6f1c2c1e-3d4b-4c55-9d7e-1b2a3c4d5e6f")},
        {QStringLiteral("userName"), QStringLiteral("root")}};
    // Indented output puts line breaks and spaces into the value, so a store that parsed and
    // reprinted the JSON in another layout would fail the comparisons.
    return QJsonDocument(QJsonArray{server}).toJson(QJsonDocument::Indented);
}

// The raw stored form, read past the settings store.
QByteArray rawValue(const QString &app, const QString &key)
{
    // A missing key gives an empty array here, so checks for the "EncData" header fail on it as
    // well.
    return QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, app).value(key).toByteArray();
}

// secret-tool speaks to the keyring directly, past QtKeychain.
QByteArray keyringEntry(const QString &key)
{
    QProcess tool;
    tool.start(QStringLiteral("secret-tool"),
               {QStringLiteral("lookup"), QStringLiteral("server"), kService, QStringLiteral("user"), key});
    // A tool that does not start, a timeout, a failing exit and a missing entry all give the same
    // empty result.
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {};
    // QtKeychain keeps binary entries in base64.
    return QByteArray::fromBase64(tool.readAllStandardOutput().trimmed());
}

bool clearKeyringEntry(const QString &key)
{
    // QProcess::execute returns a negative number when the tool cannot start or crashes, so that
    // counts as false too. Server and user together select one entry; key and IV need a call each.
    return QProcess::execute(QStringLiteral("secret-tool"), {QStringLiteral("clear"), QStringLiteral("server"),
                                                             kService, QStringLiteral("user"), key}) == 0;
}

// AES-256-CBC with the openssl tool, independent of the client's own code.
QByteArray opensslDecrypt(const QByteArray &ciphertext, const QByteArray &key, const QByteArray &iv)
{
    QProcess openssl;
    // The tool takes key and IV as hex: a 32-byte key becomes 64 digits. The stored IV has 32
    // bytes but an AES block only 16, so the first 16 are passed, as 32 digits.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("enc"), QStringLiteral("-d"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"),
                   QString::fromLatin1(key.toHex()), QStringLiteral("-iv"), QString::fromLatin1(iv.left(16).toHex())});
    openssl.write(ciphertext);
    // openssl reads its input up to the end; with the channel left open it would wait for more and
    // the call below would run into its 30 seconds.
    openssl.closeWriteChannel();
    // A wrong key nearly always leaves bad padding in the last block, which makes openssl exit
    // with an error and this function return nothing.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return {};
    return openssl.readAllStandardOutput();
}

// Runs this executable as a second client process. Each operation is
// "get:<key>" (prints "<key> valid|invalid <base64 of the bytes>") or
// "set:<key>=<text>" (prints "<key> stored|refused").
QStringList runChild(const QString &app, const QStringList &ops,
                     const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
{
    // main looks for "--child" in argument 1, and childMain takes the application name from
    // argument 2 and the operations from 3 on, so the name has to lead this list.
    return tessaro::test::runChildProcess(QStringList{app} + ops, env);
}

QString childGetLine(const QString &key, const QByteArray &value, bool valid = true)
{
    return key + (valid ? QStringLiteral(" valid ") : QStringLiteral(" invalid ")) +
           QString::fromLatin1(value.toBase64());
}

int childMain(const QStringList &args)
{
    // One store serves all operations in their order, so a get after a set in the same run sees
    // that set. No credential store is passed in, unlike in the tests with the in-memory one.
    SecureQSettings settings(kOrg, args.value(2), nullptr, true);
    QTextStream out(stdout);
    for (const QString &op : args.mid(3)) {
        if (op.startsWith(QStringLiteral("get:"))) {
            const QString key = op.mid(4);
            const QVariant v = settings.value(key);
            out << childGetLine(key, v.toByteArray(), v.isValid()) << '\n';
        } else if (op.startsWith(QStringLiteral("set:"))) {
            // Only the first equals sign separates: "set:a=b=c" stores "b=c" under "a". A key can
            // therefore not contain one, but a text can.
            const QString key = op.mid(4).section(QLatin1Char('='), 0, 0);
            const QString text = op.mid(4).section(QLatin1Char('='), 1);
            // The list goes in as bytes, the type the tests store it with; other values go in as
            // text.
            const bool ok = settings.setValue(key, key == kServersList ? QVariant(text.toUtf8()) : QVariant(text));
            out << key << (ok ? " stored" : " refused") << '\n';
        }
    }
    // A refused write shows only in the printed line, never in the exit code.
    return 0;
}

} // namespace

// The slots run in the order declared and share the keyring entries.
// lostEntriesMakeNoNewOnesOverData replaces both secrets, so lists stored by the tests before it
// cannot be decrypted afterwards; a new test must not rely on them.
class TestSecureQSettingsKeyring : public QObject
{
    Q_OBJECT

private slots:
    void roundTripThroughTheKeyring();
    void plainListIsMigrated();
    void withoutKeyringNothingIsLost();
    void lostEntriesMakeNoNewOnesOverData();
    void backupHoldsOnlyBackedUpKeys();
    void restoreRefusesWhatIsNoObject_data();
    void restoreRefusesWhatIsNoObject();
    void restoreWritesOnlyTheBackedUpGroups();
    void clearEmptiesTheStoreButKeepsTheKey();
};

void TestSecureQSettingsKeyring::roundTripThroughTheKeyring()
{
    const QString app = QStringLiteral("roundTrip");
    const QByteArray list = serversListJson();
    {
        // Encryption is on and the keyring is the real one, so the first write in a fresh session
        // also makes the key and the IV.
        SecureQSettings settings(kOrg, app, nullptr, true);
        QVERIFY(settings.setValue(kServersList, list));
        QCOMPARE(settings.value(kServersList).toByteArray(), list);
    }

    const QByteArray raw = rawValue(app, kServersList);
    QVERIFY(raw.startsWith("EncData"));
    // Skips the 7 characters of "EncData"; the rest is bare ciphertext.
    const QByteArray ciphertext = raw.mid(7);
    QVERIFY(!ciphertext.isEmpty());
    // CBC with padding yields whole 16-byte blocks: 20 bytes of plaintext become 32.
    QCOMPARE(ciphertext.size() % 16, 0);
    QVERIFY(!raw.contains("s3cret-pass"));

    const QByteArray key = keyringEntry(QStringLiteral("settingsKeyTag"));
    const QByteArray iv = keyringEntry(QStringLiteral("settingsIvTag"));
    QCOMPARE(key.size(), 32);
    QCOMPARE(iv.size(), 32);

    const QByteArray plain = opensslDecrypt(ciphertext, key, iv);
    QVERIFY(!plain.isEmpty());
    QVariant decoded;
    // The plaintext is a streamed QVariant, not the bare list: 4 bytes of type, a null flag and 4
    // bytes of length come before the bytes. Comparing it with the list directly would fail.
    QDataStream in(plain);
    in >> decoded;
    // Data that ends too early would set another status here.
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(decoded, QVariant(list));

    // The child has none of this process's memory, so its answer has to come from the file and the
    // keyring.
    QCOMPARE(runChild(app, {QStringLiteral("get:") + kServersList}), QStringList{childGetLine(kServersList, list)});
}

void TestSecureQSettingsKeyring::plainListIsMigrated()
{
    const QString app = QStringLiteral("migration");
    const QByteArray list = serversListJson();
    {
        // An INI settings file, as earlier versions wrote it.
        QSettings old(kOrg, app);
        old.setValue(kServersList, list);
        old.setValue(QStringLiteral("Conf/primaryDns"), QStringLiteral("9.9.9.9"));
    }

    // Construction alone must migrate, as no call on the store comes before the raw checks. It has
    // to follow the block above, whose end makes QSettings write the INI file out.
    SecureQSettings settings(kOrg, app, nullptr, true);

    QSettings raw(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, app);
    QVERIFY(raw.value(kServersList).toByteArray().startsWith("EncData"));
    QCOMPARE(raw.value(QStringLiteral("Conf/encrypted")).toBool(), true);
    QCOMPARE(raw.value(QStringLiteral("Conf/primaryDns")).toString(), QStringLiteral("9.9.9.9"));
    QCOMPARE(settings.value(kServersList).toByteArray(), list);
    QCOMPARE(runChild(app, {QStringLiteral("get:") + kServersList}), QStringList{childGetLine(kServersList, list)});
}

// A session whose keyring cannot be reached: the encrypted list is neither
// read nor replaced, plain settings keep working, and a later session with
// the keyring reads the list as before.
void TestSecureQSettingsKeyring::withoutKeyringNothingIsLost()
{
    const QString app = QStringLiteral("noKeyring");
    const QByteArray list = serversListJson();
    {
        SecureQSettings settings(kOrg, app, nullptr, true);
        QVERIFY(settings.setValue(kServersList, list));
    }
    const QByteArray before = rawValue(app, kServersList);

    QProcessEnvironment deadBus = QProcessEnvironment::systemEnvironment();
    // Nothing listens at this path, so the child cannot connect to the session bus. Only the child
    // gets this environment; this process and the later child keep the working one.
    deadBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    const QStringList lines =
        runChild(app,
                 {QStringLiteral("get:") + kServersList, QStringLiteral("set:") + kServersList + QStringLiteral("=[]"),
                  QStringLiteral("set:Conf/primaryDns=9.9.9.9"), QStringLiteral("get:Conf/primaryDns")},
                 deadBus);
    QCOMPARE(lines, (QStringList{childGetLine(kServersList, {}, false), kServersList + QStringLiteral(" refused"),
                                 QStringLiteral("Conf/primaryDns stored"),
                                 childGetLine(QStringLiteral("Conf/primaryDns"), "9.9.9.9")}));

    // Compares stored bytes, so even a replacement that decrypts to the same list in another form
    // would be noticed.
    QCOMPARE(rawValue(app, kServersList), before);
    QCOMPARE(runChild(app, {QStringLiteral("get:") + kServersList}), QStringList{childGetLine(kServersList, list)});
}

// Entries lost while the settings hold an encrypted list: no new secrets are
// made (they could never read the stored list), the list stays as it is, and
// once the settings are cleared new secrets are made for new data.
void TestSecureQSettingsKeyring::lostEntriesMakeNoNewOnesOverData()
{
    const QString app = QStringLiteral("lostEntries");
    {
        SecureQSettings settings(kOrg, app, nullptr, true);
        QVERIFY(settings.setValue(kServersList, serversListJson()));
    }
    // Kept to show later that the key made after clearing is a new one and not the lost one
    // written back.
    const QByteArray oldKey = keyringEntry(QStringLiteral("settingsKeyTag"));
    const QByteArray before = rawValue(app, kServersList);
    QVERIFY(clearKeyringEntry(QStringLiteral("settingsKeyTag")));
    QVERIFY(clearKeyringEntry(QStringLiteral("settingsIvTag")));
    QVERIFY(keyringEntry(QStringLiteral("settingsKeyTag")).isEmpty());

    // Opened after the entries are gone and the first store has ended, so it cannot hold the old
    // key in memory.
    SecureQSettings settings(kOrg, app, nullptr, true);
    QVERIFY(!settings.value(kServersList).isValid());
    QVERIFY(!settings.setValue(kServersList, QByteArrayLiteral("[]")));
    QVERIFY(keyringEntry(QStringLiteral("settingsKeyTag")).isEmpty());
    QVERIFY(keyringEntry(QStringLiteral("settingsIvTag")).isEmpty());
    QCOMPARE(rawValue(app, kServersList), before);

    // Cleared on purpose: new secrets for new data, readable by another process.
    settings.clearSettings();
    // With the encrypted list cleared, no stored value depends on the old key any more, so the
    // same store object may now make secrets.
    const QByteArray list = QByteArrayLiteral("[]");
    QVERIFY(settings.setValue(kServersList, list));
    const QByteArray newKey = keyringEntry(QStringLiteral("settingsKeyTag"));
    QCOMPARE(newKey.size(), 32);
    QVERIFY(newKey != oldKey);
    QCOMPARE(keyringEntry(QStringLiteral("settingsIvTag")).size(), 32);
    QCOMPARE(runChild(app, {QStringLiteral("get:") + kServersList}), QStringList{childGetLine(kServersList, list)});
}

void TestSecureQSettingsKeyring::backupHoldsOnlyBackedUpKeys()
{
    const QString app = QStringLiteral("backup");
    const QByteArray list = serversListJson();
    {
        QSettings raw(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, app);
        // Written past the store. The group differs from "Conf" only in case, and the expected
        // keys below show that it is not taken for it.
        raw.setValue(QStringLiteral("conf/lowerCase"), 1);
    }
    SecureQSettings settings(kOrg, app, nullptr, true);
    settings.setValue(QStringLiteral("Conf/installationUuid"), QStringLiteral("0d0c6a38-8f7e-4f11-9a51-7c3d4a5b6c7d"));
    settings.setValue(QStringLiteral("Conf/routeMode"), 2);
    settings.setValue(QStringLiteral("News/readIds"), QStringList{QStringLiteral("n1")});
    settings.setValue(QStringLiteral("Xray/savedConfigs"), QByteArrayLiteral("{}"));
    QVERIFY(settings.setValue(kServersList, list));

    QJsonObject backup = QJsonDocument::fromJson(settings.backupAppConfig()).object();
    backup.remove(QStringLiteral("Conf/encrypted")); // the store's own migration flag
    // QJsonObject returns its keys sorted, hence this order. The installation id is left out
    // although it lies in the Conf group, and the News and Xray groups are left out whole.
    QCOMPARE(backup.keys(), (QStringList{QStringLiteral("Conf/routeMode"), kServersList}));
    QCOMPARE(backup.value(QStringLiteral("Conf/routeMode")).toInt(), 2);
    // The backup carries the list decrypted, password included, so its bytes need the same care as
    // the list itself.
    QCOMPARE(backup.value(kServersList).toString().toUtf8(), list);
}

void TestSecureQSettingsKeyring::restoreRefusesWhatIsNoObject_data()
{
    // The rows cover an object without keys, JSON of another type, text that is not JSON, and no
    // data.
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty object") << QByteArray("{}");
    QTest::newRow("array") << QByteArray(R"([{"Conf/routeMode": 1}])");
    QTest::newRow("not json") << QByteArray("Conf/routeMode=1");
    QTest::newRow("nothing") << QByteArray();
}

void TestSecureQSettingsKeyring::restoreRefusesWhatIsNoObject()
{
    QFETCH(QByteArray, data);
    const QString app = QStringLiteral("restoreInvalid");
    SecureQSettings settings(kOrg, app, nullptr, true);
    // All rows use the same application name; writing both values anew gives each row the same
    // start.
    QVERIFY(settings.setValue(kServersList, serversListJson()));
    settings.setValue(QStringLiteral("Conf/routeMode"), 2);
    // The backup records the readable values, the raw form the encrypted bytes; a refused restore
    // must change neither.
    const QByteArray before = settings.backupAppConfig();
    const QByteArray rawBefore = rawValue(app, kServersList);

    QVERIFY(!settings.restoreAppConfig(data));

    QCOMPARE(settings.backupAppConfig(), before);
    QCOMPARE(rawValue(app, kServersList), rawBefore);
}

// Only the backed-up groups are taken from a backup: not the installation id
// and not keys such as "AppPlatform" that describe the backup itself.
void TestSecureQSettingsKeyring::restoreWritesOnlyTheBackedUpGroups()
{
    const QString app = QStringLiteral("restore");
    const QByteArray list = serversListJson();
    QJsonObject backup{
        {QStringLiteral("Conf/installationUuid"), QStringLiteral("ffffffff-0000-0000-0000-000000000000")},
        {QStringLiteral("Conf/autoConnect"), false},
        {QStringLiteral("AppPlatform"), QStringLiteral("Windows")},
        {kServersList, QString::fromUtf8(list)}};
    {
        SecureQSettings settings(kOrg, app, nullptr, true);
        // Entries that are skipped do not make the restore fail: two of these four are dropped and
        // it still returns true.
        QVERIFY(settings.restoreAppConfig(QJsonDocument(backup).toJson()));
        QVERIFY(!settings.value(QStringLiteral("Conf/installationUuid")).isValid());
    }

    // The list is plain text in the backup and has to be encrypted again on its way into the file.
    QVERIFY(rawValue(app, kServersList).startsWith("EncData"));
    // A second store has to load from the file, so what it returns does not come from the first
    // one's cache.
    SecureQSettings reopened(kOrg, app, nullptr, true);
    QCOMPARE(reopened.value(kServersList).toByteArray(), list);
    QCOMPARE(reopened.value(QStringLiteral("Conf/autoConnect")).toBool(), false);
    QVERIFY(!QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, app).contains(QStringLiteral("AppPlatform")));
    QVERIFY(!QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, app).contains(QStringLiteral("Conf/installationUuid")));
}

void TestSecureQSettingsKeyring::clearEmptiesTheStoreButKeepsTheKey()
{
    const QString app = QStringLiteral("clear");
    SecureQSettings settings(kOrg, app, nullptr, true);
    QVERIFY(settings.setValue(kServersList, serversListJson()));
    settings.setValue(QStringLiteral("Conf/primaryDns"), QStringLiteral("9.9.9.9"));
    const QByteArray key = keyringEntry(QStringLiteral("settingsKeyTag"));

    settings.clearSettings();

    // Getting the default back shows that the value has left the store's cache as well as the
    // file.
    QCOMPARE(settings.value(QStringLiteral("Conf/primaryDns"), QStringLiteral("1.1.1.1")).toString(),
             QStringLiteral("1.1.1.1"));
    QCOMPARE(settings.value(kServersList, QByteArray()).toByteArray(), QByteArray());
    // No key at all may remain, which includes the "Conf/encrypted" flag.
    QVERIFY(QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, app).allKeys().isEmpty());
    QVERIFY(settings.setValue(kServersList, QByteArrayLiteral("[]")));
    // Clearing leaves the keyring alone, so the write above uses the existing key. In
    // lostEntriesMakeNoNewOnesOverData a new key appears only because the entry was removed first.
    QCOMPARE(keyringEntry(QStringLiteral("settingsKeyTag")), key);
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Checked before QtTest sees the arguments, since it would reject this option. Without
    // arguments value(1) is an empty string and the tests run.
    if (app.arguments().value(1) == QLatin1String("--child"))
        return childMain(app.arguments());
    TestSecureQSettingsKeyring test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_secureqsettings_keyring.moc"
