// The settings store with an in-memory credential store standing in for a
// keyring that is locked, slow or holds something unexpected, and the parts
// of the store that do not depend on the keyring.

#include "core/settings/secureqsettings.h"
#include "core/settings/settingsfileformat.h"
#include "core/settings/settingsbackupfile.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/testenv.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFileInfo>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

using tessaro::test::MemoryCredentialStore;

namespace {

const QString kOrg = QStringLiteral("QuenvarTest");
const QString kServersList = QStringLiteral("Servers/serversList");
const QString kService = QStringLiteral("BsqwejfWVR-Mlcpxsev");
const QString kKeyTag = QStringLiteral("settingsKeyTag");
const QString kIvTag = QStringLiteral("settingsIvTag");
const QByteArray kList = QByteArrayLiteral(R"([{"hostName": "203.0.113.7", "password": "s3cret-pass"}])");

QString appName()
{
    return QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('-') +
           QString::fromLatin1(QTest::currentDataTag());
}

QVariant rawValue(const QString &key)
{
    return QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, appName()).value(key);
}

std::unique_ptr<SecureQSettings> openStore(const std::shared_ptr<MemoryCredentialStore> &keyring)
{
    return std::make_unique<SecureQSettings>(kOrg, appName(), nullptr, true, keyring);
}

} // namespace

class TestSecureQSettings : public QObject
{
    Q_OBJECT

private slots:
    void firstEncryptedWriteMakesTheSecretsOnce();
    void lockedKeyringLosesNothing();
    void migrationWaitsForAWorkingKeyring();
    void unusableKeyIsNeverUsedToOverwrite();
    void entryWithoutASecretIsReplacedOnlyWhenNothingIsEncrypted_data();
    void entryWithoutASecretIsReplacedOnlyWhenNothingIsEncrypted();
    void slowWriteIsNotRacedByANewSecret();
    void slowReadCountsAsFailure();
    void anyValueWithTheHeaderIsDecrypted();
    void readsComeFromTheCache();
    void encryptionSwitchedOffStoresPlainValues();
    void unwritableFileIsReported();
    void failedWriteKeepsTheFile();
    void encryptedFormIsTheStreamedValue_data();
    void encryptedFormIsTheStreamedValue();
    void backupLeavesOutWhatCannotBeDecrypted();
    void restoreWithoutKeyWritesNothing();
    void backupFileIsPrivate();
    void iniFileIsReadAndRewrittenAtTheFirstChange();
    void settingsFileIsPrivate();
};

void TestSecureQSettings::firstEncryptedWriteMakesTheSecretsOnce()
{
    auto keyring = std::make_shared<MemoryCredentialStore>();
    {
        auto store = openStore(keyring);
        QCOMPARE(keyring->reads() + keyring->writes(), 0); // nothing encrypted yet
        QVERIFY(store->setValue(kServersList, kList));
        QVERIFY(store->setValue(kServersList, kList));
    }
    QCOMPARE(keyring->writes(), 2);
    QCOMPARE(keyring->entry(kService, kKeyTag).size(), 32);
    QCOMPARE(keyring->entry(kService, kIvTag).size(), 32);
    QVERIFY(keyring->entry(kService, kKeyTag) != keyring->entry(kService, kIvTag));

    auto reopened = openStore(keyring);
    const int readsBefore = keyring->reads();
    QCOMPARE(reopened->value(kServersList).toByteArray(), kList);
    QCOMPARE(reopened->value(kServersList).toByteArray(), kList);
    QCOMPARE(keyring->reads() - readsBefore, 2); // key and IV, once each
    QCOMPARE(keyring->writes(), 2);
}

// A keyring that answers with an error (locked, no service, denied) is never
// taken for an empty one: no new secrets, nothing encrypted is written, the
// stored list stays as it was and is read once the keyring answers again.
void TestSecureQSettings::lockedKeyringLosesNothing()
{
    auto keyring = std::make_shared<MemoryCredentialStore>();
    QVERIFY(openStore(keyring)->setValue(kServersList, kList));
    const QVariant before = rawValue(kServersList);
    const int writesBefore = keyring->writes();

    keyring->setFailing(true);
    auto store = openStore(keyring);
    QVERIFY(!store->value(kServersList).isValid());
    QVERIFY(!store->setValue(kServersList, QByteArrayLiteral("[]")));
    QVERIFY(!store->restoreAppConfig(R"({"Servers/serversList": "[]"})"));
    QVERIFY(store->setValue(QStringLiteral("Conf/primaryDns"), QStringLiteral("9.9.9.9")));
    QCOMPARE(store->value(QStringLiteral("Conf/primaryDns")).toString(), QStringLiteral("9.9.9.9"));
    QCOMPARE(keyring->writes(), writesBefore);
    QCOMPARE(rawValue(kServersList), before);

    keyring->setFailing(false);
    QCOMPARE(store->value(kServersList).toByteArray(), kList);
}

// A plain list in an INI settings file, as earlier versions wrote it.
void TestSecureQSettings::migrationWaitsForAWorkingKeyring()
{
    QSettings(kOrg, appName()).setValue(kServersList, kList);
    auto keyring = std::make_shared<MemoryCredentialStore>();

    keyring->setFailing(true);
    openStore(keyring);
    QCOMPARE(rawValue(kServersList).toByteArray(), kList);
    QVERIFY(!rawValue(QStringLiteral("Conf/encrypted")).toBool());

    keyring->setFailing(false);
    auto store = openStore(keyring);
    QVERIFY(rawValue(kServersList).toByteArray().startsWith("EncData"));
    QVERIFY(rawValue(QStringLiteral("Conf/encrypted")).toBool());
    QCOMPARE(store->value(kServersList).toByteArray(), kList);
}

// A key of the wrong size cannot encrypt: the readable stored value stays.
void TestSecureQSettings::unusableKeyIsNeverUsedToOverwrite()
{
    // An INI settings file, as earlier versions wrote it.
    QSettings(kOrg, appName()).setValue(QStringLiteral("Conf/encrypted"), true);
    QSettings(kOrg, appName()).setValue(kServersList, kList);
    auto keyring = std::make_shared<MemoryCredentialStore>();
    keyring->setEntry(kService, kKeyTag, QByteArray(10, 'k'));
    keyring->setEntry(kService, kIvTag, QByteArray(32, 'i'));

    auto store = openStore(keyring);
    QVERIFY(!store->setValue(kServersList, QByteArrayLiteral("[]")));
    QCOMPARE(rawValue(kServersList).toByteArray(), kList);
    QCOMPARE(store->value(kServersList).toByteArray(), kList);
}

// A keyring daemon that stops during a write can leave the entry stored
// without its secret. While nothing stored is encrypted, such an entry gets
// a new secret and the write goes on; once a value is encrypted, the entry
// is left alone and the encrypted value stays as it is.
void TestSecureQSettings::entryWithoutASecretIsReplacedOnlyWhenNothingIsEncrypted_data()
{
    QTest::addColumn<QString>("emptyEntry");
    QTest::addColumn<bool>("listEncrypted");
    QTest::newRow("key, nothing encrypted") << kKeyTag << false;
    QTest::newRow("IV, nothing encrypted") << kIvTag << false;
    QTest::newRow("key, list encrypted") << kKeyTag << true;
    QTest::newRow("IV, list encrypted") << kIvTag << true;
}

void TestSecureQSettings::entryWithoutASecretIsReplacedOnlyWhenNothingIsEncrypted()
{
    QFETCH(QString, emptyEntry);
    QFETCH(bool, listEncrypted);
    auto keyring = std::make_shared<MemoryCredentialStore>();
    if (listEncrypted)
        QVERIFY(openStore(keyring)->setValue(kServersList, kList));
    else
        keyring->setEntry(kService, emptyEntry == kKeyTag ? kIvTag : kKeyTag, QByteArray(32, 's'));
    keyring->setEntry(kService, emptyEntry, QByteArray());
    const QVariant before = rawValue(kServersList);

    auto store = openStore(keyring);
    const QByteArray changed = QByteArrayLiteral("[]");
    if (listEncrypted) {
        QVERIFY(!store->setValue(kServersList, changed));
        QCOMPARE(keyring->entry(kService, emptyEntry), QByteArray());
        QCOMPARE(rawValue(kServersList), before);
        return;
    }
    QVERIFY(store->setValue(kServersList, changed));
    QCOMPARE(keyring->entry(kService, emptyEntry).size(), 32);
    QCOMPARE(openStore(keyring)->value(kServersList).toByteArray(), changed);
}

// A write that outlives its wait counts as failed, yet it may still land: no
// second secret is made while it runs, and the one that landed is used.
void TestSecureQSettings::slowWriteIsNotRacedByANewSecret()
{
    auto keyring = std::make_shared<MemoryCredentialStore>();
    keyring->setDelays(0, 400);
    auto store = openStore(keyring);
    store->setCredentialTimeouts(SecureQSettings::defaultReadTimeoutMs, 50);

    QVERIFY(!store->setValue(kServersList, kList));
    QVERIFY(!store->setValue(kServersList, kList));
    QCOMPARE(keyring->writes(), 1);

    keyring->setDelays(0, 0);
    QVERIFY(tessaro::test::waitFor([&] { return !keyring->entry(kService, kKeyTag).isEmpty(); }, 10000));
    const QByteArray landedKey = keyring->entry(kService, kKeyTag);
    QVERIFY(store->setValue(kServersList, kList));
    QCOMPARE(keyring->writes(), 2); // the late key, then the IV
    QCOMPARE(store->getEncKey(), landedKey);
    QCOMPARE(openStore(keyring)->value(kServersList).toByteArray(), kList);
}

void TestSecureQSettings::slowReadCountsAsFailure()
{
    auto keyring = std::make_shared<MemoryCredentialStore>();
    QVERIFY(openStore(keyring)->setValue(kServersList, kList));
    const QVariant before = rawValue(kServersList);
    const int writesBefore = keyring->writes();

    keyring->setDelays(300, 0);
    {
        auto store = openStore(keyring);
        store->setCredentialTimeouts(50, SecureQSettings::defaultWriteTimeoutMs);
        QVERIFY(!store->value(kServersList).isValid());
        QVERIFY(!store->setValue(kServersList, QByteArrayLiteral("[]")));
    }
    // The store is gone; the late answers must find their jobs still alive.
    QTest::qWait(500);
    QCOMPARE(keyring->writes(), writesBefore);
    QCOMPARE(rawValue(kServersList), before);
}

void TestSecureQSettings::anyValueWithTheHeaderIsDecrypted()
{
    auto keyring = std::make_shared<MemoryCredentialStore>();
    auto store = openStore(keyring);
    QByteArray plain;
    {
        QDataStream out(&plain, QIODevice::WriteOnly);
        out << QVariant(QStringLiteral("hidden"));
    }
    QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, appName())
        .setValue(QStringLiteral("Conf/other"), QByteArray("EncData" + store->encryptText(plain)));

    QCOMPARE(openStore(keyring)->value(QStringLiteral("Conf/other")), QVariant(QStringLiteral("hidden")));
}

void TestSecureQSettings::readsComeFromTheCache()
{
    auto store = openStore(std::make_shared<MemoryCredentialStore>());
    QCOMPARE(store->value(QStringLiteral("Conf/primaryDns"), QStringLiteral("1.1.1.1")).toString(),
             QStringLiteral("1.1.1.1"));
    QVERIFY(!QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, appName()).contains(QStringLiteral("Conf/primaryDns")));

    QVERIFY(store->setValue(QStringLiteral("Conf/primaryDns"), QStringLiteral("9.9.9.9")));
    QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, appName()).setValue(QStringLiteral("Conf/primaryDns"), QStringLiteral("8.8.8.8"));
    QCOMPARE(store->value(QStringLiteral("Conf/primaryDns"), QStringLiteral("1.1.1.1")).toString(),
             QStringLiteral("9.9.9.9"));
}

void TestSecureQSettings::encryptionSwitchedOffStoresPlainValues()
{
    auto keyring = std::make_shared<MemoryCredentialStore>();
    SecureQSettings store(kOrg, appName(), nullptr, false, keyring);
    QVERIFY(store.setValue(kServersList, kList));
    QCOMPARE(rawValue(kServersList).toByteArray(), kList);
    QCOMPARE(keyring->reads() + keyring->writes(), 0);
}

void TestSecureQSettings::unwritableFileIsReported()
{
    auto store = openStore(std::make_shared<MemoryCredentialStore>());
    // A folder where the settings file should be cannot be replaced by it.
    const QString path = QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, appName()).fileName();
    QFile::remove(path);
    QVERIFY(QDir().mkpath(path));
    QVERIFY(!store->setValue(kServersList, kList));
}

// A write that the file system refuses halfway (here: past the file size
// limit) leaves the file as it was, and the store keeps reading it.
void TestSecureQSettings::failedWriteKeepsTheFile()
{
    auto keyring = std::make_shared<MemoryCredentialStore>();
    const QString path = QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, appName()).fileName();
    const QByteArray big(512 * 1024, 'x');
    QByteArray before;
    {
        auto store = openStore(keyring);
        QVERIFY(store->setValue(kServersList, kList));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        before = file.readAll();

        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit limited = old;
        limited.rlim_cur = 64 * 1024;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        const bool written = store->setValue(kServersList, big);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QVERIFY(!written);
        QCOMPARE(store->value(kServersList).toByteArray(), kList);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    QCOMPARE(openStore(keyring)->value(kServersList).toByteArray(), kList);
    // No half-written copy is left beside it.
    QCOMPARE(QDir(QFileInfo(path).absolutePath())
                 .entryList({QFileInfo(path).fileName() + QLatin1Char('*')}, QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(path).fileName()});
}

// What is stored is header + AES-256-CBC of the value as QDataStream writes
// it, byte for byte, whatever the value and its size against the cipher's
// blocks; and such a value is read back.
void TestSecureQSettings::encryptedFormIsTheStreamedValue_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("empty bytes") << QVariant(QByteArray(""));
    QTest::newRow("null bytes") << QVariant(QByteArray());
    QTest::newRow("7 bytes: prefix and value fill a block") << QVariant(QByteArray(7, 'a'));
    QTest::newRow("8 bytes") << QVariant(QByteArray(8, 'b'));
    QTest::newRow("list") << QVariant(kList);
    QTest::newRow("100 KB") << QVariant(QByteArray(100 * 1024 + 3, 'c'));
    QTest::newRow("bytes that start like a prefix")
        << QVariant(QByteArray::fromHex("0000000c0000000005") + QByteArray(5, 'd'));
    QTest::newRow("text") << QVariant(QString::fromUtf8(kList));
    QTest::newRow("map") << QVariant(QVariantMap{{QStringLiteral("a"), 1}});
}

void TestSecureQSettings::encryptedFormIsTheStreamedValue()
{
    QFETCH(QVariant, value);
    auto keyring = std::make_shared<MemoryCredentialStore>();
    auto store = openStore(keyring);
    QVERIFY(store->setValue(kServersList, value));

    QByteArray plain;
    {
        QDataStream out(&plain, QIODevice::WriteOnly);
        out << value;
    }
    const QByteArray expected = "EncData" + store->encryptText(plain);
    QCOMPARE(rawValue(kServersList).toByteArray(), expected);

    // Written by the stream as earlier versions did, read by a new store.
    QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, appName())
        .setValue(QStringLiteral("Conf/other"), expected);
    const QVariant read = openStore(keyring)->value(QStringLiteral("Conf/other"));
    QCOMPARE(read.typeId(), value.typeId());
    QCOMPARE(read, value);
}

// A backup made while the list cannot be decrypted must not carry a null
// that would wipe the list when restored.
void TestSecureQSettings::backupLeavesOutWhatCannotBeDecrypted()
{
    auto keyring = std::make_shared<MemoryCredentialStore>();
    auto writer = openStore(keyring);
    QVERIFY(writer->setValue(kServersList, kList));
    QVERIFY(writer->setValue(QStringLiteral("Conf/routeMode"), 1));

    keyring->setFailing(true);
    const QJsonObject backup = QJsonDocument::fromJson(openStore(keyring)->backupAppConfig()).object();
    QVERIFY(!backup.contains(kServersList));
    QCOMPARE(backup.value(QStringLiteral("Conf/routeMode")).toVariant().toInt(), 1);
}

void TestSecureQSettings::restoreWithoutKeyWritesNothing()
{
    auto keyring = std::make_shared<MemoryCredentialStore>();
    keyring->setFailing(true);
    auto store = openStore(keyring);

    QVERIFY(!store->restoreAppConfig(R"({"Conf/routeMode": 2, "Servers/serversList": "[]"})"));
    QVERIFY(QSettings(tessaro::settingsFileFormat(), QSettings::UserScope, kOrg, appName()).allKeys().filter(QStringLiteral("routeMode")).isEmpty());

    QVERIFY(store->restoreAppConfig(R"({"Conf/routeMode": 2})"));
    QCOMPARE(store->value(QStringLiteral("Conf/routeMode")).toInt(), 2);
}

void TestSecureQSettings::backupFileIsPrivate()
{
    const QString path = tessaro::test::scratchDir() + QStringLiteral("/settings.backup");
    {
        QFile open(path);
        QVERIFY(open.open(QIODevice::WriteOnly));
        open.write("old");
        open.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther |
                            QFileDevice::ReadGroup);
    }

    QVERIFY(tessaro::writeSettingsBackupFile(path, kList));

    QFile file(path);
    QCOMPARE(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), kList);
    QVERIFY(
        !tessaro::writeSettingsBackupFile(tessaro::test::scratchDir() + QStringLiteral("/missing/x.backup"), kList));
}

QTEST_GUILESS_MAIN(TestSecureQSettings)
#include "tst_secureqsettings.moc"

// A settings file in the INI format of earlier versions is read as it is;
// starting writes nothing, and the first change writes the file anew in the
// current format, with every key and value kept.
void TestSecureQSettings::iniFileIsReadAndRewrittenAtTheFirstChange()
{
    auto keyring = std::make_shared<MemoryCredentialStore>();
    QByteArray encrypted;
    {
        SecureQSettings other(kOrg, appName() + QStringLiteral("-key"), nullptr, true, keyring);
        QVERIFY(other.setValue(kServersList, kList)); // makes the secrets
        QByteArray plain;
        QDataStream out(&plain, QIODevice::WriteOnly);
        out << QVariant(kList);
        encrypted = "EncData" + other.encryptText(plain);
    }
    const QString path = QSettings(kOrg, appName()).fileName();
    {
        QSettings ini(kOrg, appName());
        ini.setValue(kServersList, encrypted);
        ini.setValue(QStringLiteral("Conf/encrypted"), true);
        ini.setValue(QStringLiteral("Conf/primaryDns"), QStringLiteral("9.9.9.9"));
        ini.setValue(QStringLiteral("Conf/AllSites"), QVariantMap{{QStringLiteral("example.com"), QString()}});
    }
    auto fileContent = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray iniText = fileContent();
    QVERIFY(iniText.contains("[Conf]"));

    {
        auto store = openStore(keyring);
        QCOMPARE(store->value(kServersList).toByteArray(), kList);
        QCOMPARE(store->value(QStringLiteral("Conf/primaryDns")).toString(), QStringLiteral("9.9.9.9"));
        QCoreApplication::processEvents();
    }
    QCOMPARE(fileContent(), iniText);

    QVERIFY(openStore(keyring)->setValue(QStringLiteral("Conf/secondaryDns"), QStringLiteral("8.8.4.4")));
    QVERIFY(!fileContent().contains("[Conf]"));
    auto store = openStore(keyring);
    QCOMPARE(store->value(kServersList).toByteArray(), kList);
    QCOMPARE(store->value(QStringLiteral("Conf/primaryDns")).toString(), QStringLiteral("9.9.9.9"));
    QCOMPARE(store->value(QStringLiteral("Conf/secondaryDns")).toString(), QStringLiteral("8.8.4.4"));
    QCOMPARE(store->value(QStringLiteral("Conf/AllSites")).toMap(),
             (QVariantMap{{QStringLiteral("example.com"), QString()}}));
    QCOMPARE(rawValue(kServersList).toByteArray(), encrypted);
}

// Settings file and folder are the owner's only, also when they were made
// with looser modes (umask 022).
void TestSecureQSettings::settingsFileIsPrivate()
{
    const QString path = QSettings(kOrg, appName()).fileName();
    const QString folder = QFileInfo(path).absolutePath();
    QVERIFY(QDir().mkpath(folder));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
    }
    const auto loose = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(path, loose));
    QVERIFY(QFile::setPermissions(folder, loose | QFileDevice::ExeOwner | QFileDevice::ExeGroup |
                                              QFileDevice::ExeOther));

    auto store = openStore(std::make_shared<MemoryCredentialStore>());
    QVERIFY(store->setValue(kServersList, kList));
    store.reset();
    QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                           QFileDevice::WriteUser);
    QCOMPARE(QFile::permissions(folder) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                            QFileDevice::ExeGroup | QFileDevice::ExeOther),
             QFileDevice::Permissions());

    // A new store in a new folder is private from the start.
    const QString other = QSettings(kOrg + QStringLiteral("Fresh"), appName()).fileName();
    {
        SecureQSettings fresh(kOrg + QStringLiteral("Fresh"), appName(), nullptr, true,
                              std::make_shared<MemoryCredentialStore>());
        QVERIFY(fresh.setValue(QStringLiteral("Conf/primaryDns"), QStringLiteral("9.9.9.9")));
    }
    QCOMPARE(QFile::permissions(other) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(QFileInfo(other).absolutePath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());
}
