// The strongSwan dialer without a charon: what it reads from the system
// command's IPsec parameters, which entries it takes, and how it answers
// when no charon listens. Dialling a real charon is tested end to end in
// tests/vpn/protocols/tst_ikev2tunnel.cpp.

#include "platform/ras/strongswandialer.h"
#include "tests/support/testenv.h"

#include <QTest>

using tessaro::platform::DialEntry;
using tessaro::platform::DialHandle;
using tessaro::platform::IpsecProposals;
using tessaro::platform::StrongSwanDialer;
using tessaro::platform::StrongSwanEndpoint;

namespace {

// Shared by every test here. The space in it matters to connectionName(), which has to turn it
// into an underscore.
const QString kEntry = QStringLiteral("TessaroVPN IKEv2");

// Puts the parameters into the command line that parseIpsecArguments() reads. The two-argument
// arg() fills both places in one pass, so a percent sign inside the parameters would not be taken
// for another placeholder.
QString ipsecCommand(const QString &parameters)
{
    return QStringLiteral("-command \"Set-VpnConnectionIPsecConfiguration\" -ConnectionName '%1' %2 -PassThru -Force\"")
        .arg(kEntry, parameters);
}

// Stands in for the progress callback that dial() takes. The dials in this program fail through
// their return value, so nothing has to be recorded.
void noCallback(unsigned, unsigned, unsigned) {}

} // namespace

class TestStrongSwanDialer : public QObject
{
    Q_OBJECT

private slots:
    void proposals_data();
    void proposals();
    void hosts_data();
    void hosts();
    void entries();
    void noCharonAnswering();

private:
    // Names a socket that no test here creates, so a connection to it cannot succeed. The store
    // lies in the scratch folder too, away from the user's own files.
    StrongSwanEndpoint absentCharon() const
    {
        const QString dir = tessaro::test::scratchDir();
        return {QStringLiteral("unix://") + dir + QStringLiteral("/absent.vici"), dir + QStringLiteral("/store")};
    }
};

void TestStrongSwanDialer::proposals_data()
{
    // Each row gives a parameter list and the two proposals expected from it. An empty ike and esp
    // together mean that the parser must refuse the whole list.
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QString>("ike");
    QTest::addColumn<QString>("esp");

    // EncryptionMethod, IntegrityCheckMethod and DHGroup make the IKE proposal: AES256, SHA256 and
    // Group14 give aes256-sha256-modp2048. CipherTransformConstants and PfsGroup make the ESP one.
    // GCM authenticates by itself, so aes128gcm16-modp2048 carries no hash part.
    QTest::newRow("the driver's parameters")
        << "-AuthenticationTransformConstants GCMAES128 -CipherTransformConstants GCMAES128 -EncryptionMethod AES256 "
           "-IntegrityCheckMethod SHA256 -PfsGroup PFS2048 -DHGroup Group14"
        << "aes256-sha256-modp2048"
        << "aes128gcm16-modp2048";
    // With a CBC cipher the ESP proposal needs its hash: AES256 with SHA256128 and ECP256 gives
    // aes256-sha256-ecp256. The IKE proposal keeps its own hash, here SHA384, which shows that the
    // two are not mixed up.
    QTest::newRow("CBC cipher with its integrity, order free")
        << "-DHGroup ECP256 -PfsGroup ECP256 -EncryptionMethod AES128 -IntegrityCheckMethod SHA384 "
           "-CipherTransformConstants AES256 -AuthenticationTransformConstants SHA256128"
        << "aes128-sha384-ecp256"
        << "aes256-sha256-ecp256";
    // Only the IKE group is unknown, yet the ESP proposal has to be empty as well: half a result
    // is not allowed.
    QTest::newRow("unknown group") << "-AuthenticationTransformConstants GCMAES128 -CipherTransformConstants GCMAES128 "
                                      "-EncryptionMethod AES256 -IntegrityCheckMethod SHA256 -PfsGroup PFS2048 -DHGroup Group99"
                                   << QString() << QString();
    QTest::newRow("missing parameter") << "-CipherTransformConstants GCMAES128 -EncryptionMethod AES256" << QString()
                                       << QString();
    // GCM needs GCMAES128 in both transform parameters. The contradiction is refused, not settled
    // by dropping one of the two.
    QTest::newRow("GCM cipher with a separate integrity")
        << "-AuthenticationTransformConstants SHA256128 -CipherTransformConstants GCMAES128 -EncryptionMethod AES256 "
           "-IntegrityCheckMethod SHA256 -PfsGroup PFS2048 -DHGroup Group14"
        << QString() << QString();
}

void TestStrongSwanDialer::proposals()
{
    QFETCH(QString, parameters);
    QFETCH(QString, ike);
    QFETCH(QString, esp);
    const IpsecProposals proposals = StrongSwanDialer::parseIpsecArguments(ipsecCommand(parameters));
    QCOMPARE(proposals.ike, ike);
    QCOMPARE(proposals.esp, esp);
    // The rows set ike and esp both or neither, so a filled ike is enough to tell whether the pair
    // must be valid.
    QCOMPARE(proposals.isValid(), !ike.isEmpty());
}

void TestStrongSwanDialer::hosts_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("taken");

    QTest::newRow("address") << "203.0.113.7" << true;
    QTest::newRow("name") << "vpn.example-host.test" << true;
    QTest::newRow("IPv6 address") << "2001:db8::7" << true;
    // The host goes into the connection's configuration file.
    QTest::newRow("new line") << "203.0.113.7\n    remote_addrs = 198.51.100.1" << false;
    QTest::newRow("brace") << "host }" << false;
    // strongSwan reads a comma in remote_addrs as a list, so one host text could otherwise name
    // two servers.
    QTest::newRow("comma list") << "203.0.113.7,198.51.100.1" << false;
    QTest::newRow("empty") << "" << false;
    // 129 characters, one more than the longest host the row's name allows.
    QTest::newRow("longer than 128") << QString(129, QLatin1Char('a')) << false;
}

void TestStrongSwanDialer::hosts()
{
    QFETCH(QString, host);
    QFETCH(bool, taken);
    // A new dialer for each row. The refused rows count on it holding no entry from an accepted
    // row before them.
    StrongSwanDialer dialer(absentCharon());
    DialEntry entry;
    entry.localPhoneNumber = host;
    // Compared as a bool, so a refused host may give any error code other than success.
    QCOMPARE(dialer.setEntryProperties(kEntry, entry) == tessaro::platform::kErrorSuccess, taken);
    // A refused host must also leave nothing stored: the name may be reported as existing only
    // when the entry was taken.
    QCOMPARE(dialer.validateEntryName(kEntry) == tessaro::platform::kErrorAlreadyExists, taken);
}

void TestStrongSwanDialer::entries()
{
    StrongSwanDialer dialer(absentCharon());
    QCOMPARE(dialer.validateEntryName(QStringLiteral("  ")), tessaro::platform::kErrorInvalidName);
    // Success from validateEntryName() means that the name is well formed and still free. The same
    // call answers "already exists" once the entry is set, and success again after it is deleted.
    QCOMPARE(dialer.validateEntryName(kEntry), tessaro::platform::kErrorSuccess);
    QCOMPARE(dialer.deleteEntry(kEntry), tessaro::platform::kErrorCannotFindPhonebookEntry);

    DialEntry entry;
    entry.localPhoneNumber = QStringLiteral("203.0.113.7");
    QCOMPARE(dialer.setEntryProperties(kEntry, entry), tessaro::platform::kErrorSuccess);
    QCOMPARE(dialer.validateEntryName(kEntry), tessaro::platform::kErrorAlreadyExists);
    QCOMPARE(dialer.deleteEntry(kEntry), tessaro::platform::kErrorSuccess);
    QCOMPARE(dialer.validateEntryName(kEntry), tessaro::platform::kErrorSuccess);
    QCOMPARE(StrongSwanDialer::connectionName(kEntry), QStringLiteral("TessaroVPN_IKEv2"));
}

void TestStrongSwanDialer::noCharonAnswering()
{
    StrongSwanDialer dialer(absentCharon());
    QVERIFY(!dialer.canDial());
    DialHandle handle = 0;
    // The entry is looked up before charon is tried: with no entry set the answer is the missing
    // entry, not the missing daemon.
    QCOMPARE(dialer.dial(kEntry, &noCallback, &handle), tessaro::platform::kErrorCannotFindPhonebookEntry);
    DialEntry entry;
    entry.localPhoneNumber = QStringLiteral("203.0.113.7");
    QCOMPARE(dialer.setEntryProperties(kEntry, entry), tessaro::platform::kErrorSuccess);
    // Now the entry exists, so the dial gets as far as the absent charon and ends in "not
    // supported".
    QCOMPARE(dialer.dial(kEntry, &noCallback, &handle), tessaro::platform::kErrorNotSupported);
    // A failed dial must leave the handle at zero, so that a caller has nothing to hang up.
    QCOMPARE(handle, DialHandle(0));
    // 7 is a handle that no dial gave out. Hanging up something unknown counts as done.
    QCOMPARE(dialer.hangUp(7), tessaro::platform::kErrorSuccess);
}

QTEST_GUILESS_MAIN(TestStrongSwanDialer)
#include "tst_strongswandialer.moc"
