/*
 * Checks AES-256-CBC, random bytes, RSA encryption and PEM key loading against references that do
 * not depend on CryptoUtils: a published vector, the openssl command-line tool and direct EVP
 * calls. Slots ending in _data fill a table, and Qt Test runs the slot of the same name once per
 * row. The RSA path makes a key pair in the test, passes the public half through PEM text into
 * CryptoUtils, encrypts there and decrypts here with the private half. Failure tests expect an
 * empty or null result plus one critical log message, which must be registered before the call
 * that logs it.
 */
#include "core/utils/cryptoutils.h"
#include "tests/support/testenv.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace {

// Lets std::unique_ptr release OpenSSL keys. The tests also wrap the raw pointer from
// loadPublicKeyFromPem in it, so the caller owns that key.
struct PkeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyDeleter>;

// The CBC-AES256 example of NIST SP 800-38A (F.2.5 / F.2.6).
const QByteArray kNistKey = QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const QByteArray kNistIv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
const QByteArray kNistPlain = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172a"
                                                  "ae2d8a571e03ac9c9eb76fac45af8e51"
                                                  "30c81c46a35ce411e5fbc1191a0a52ef"
                                                  "f69f2445df4f9b17ad2b417be66c3710");
const QByteArray kNistCipher = QByteArray::fromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"
                                                   "9cfc4e967edb808d679f777bc6702c7d"
                                                   "39f23369a9d9bacfa530e26304231461"
                                                   "b2eb05e2c39be9fcda6c19078c6a9d1b");

// Pipes the input through the openssl tool and returns its standard output. A failure comes back
// as text in angle brackets rather than as an empty array, so a comparison with an empty expected
// value cannot pass by accident.
QByteArray runOpenSsl(const QStringList &args, const QByteArray &input)
{
    QProcess p;
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForStarted(10000))
        return "<openssl did not start>";
    p.write(input);
    // The enc command reads until end of file. With the channel left open it would keep waiting,
    // and the wait below would run into its 30 second limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return "<openssl failed: " + p.readAllStandardError() + ">";
    return p.readAllStandardOutput();
}

PkeyPtr generateRsaKey(int bits)
{
    // EVP_PKEY_Q_keygen is variadic and reads the RSA size as a size_t, so the int has to be
    // converted explicitly. A failed generation gives a null pointer.
    return PkeyPtr(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", size_t(bits)));
}

QByteArray publicKeyPem(EVP_PKEY *key)
{
    BIO *bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char *data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    // The data pointer refers to memory inside the BIO, so the bytes are copied into the array
    // before BIO_free releases them.
    QByteArray pem(data, int(len));
    BIO_free(bio);
    return pem;
}

// Decrypts with OpenSSL directly, so that a mistake in CryptoUtils cannot cancel itself out. The
// padding must be the one used for encryption. Any failing step leaves the result empty.
QByteArray rsaDecrypt(EVP_PKEY *key, const QByteArray &cipher, int padding)
{
    EVP_PKEY_CTX *ctx = EVP_PKEY_CTX_new(key, nullptr);
    QByteArray out;
    size_t len = 0;
    const auto *in = reinterpret_cast<const unsigned char *>(cipher.constData());
    // The order matters: the padding can only be set on a context already initialised for
    // decryption. The first decrypt call has no output buffer and only reports an upper bound, 256
    // bytes for a 2048-bit key.
    if (EVP_PKEY_decrypt_init(ctx) > 0 && EVP_PKEY_CTX_set_rsa_padding(ctx, padding) > 0 &&
        EVP_PKEY_decrypt(ctx, nullptr, &len, in, size_t(cipher.size())) > 0) {
        out.resize(qsizetype(len));
        // This call writes the data and lowers len to the real size. For a 32-byte message the
        // buffer shrinks from 256 to 32 bytes; without that resize it would carry trailing bytes.
        if (EVP_PKEY_decrypt(ctx, reinterpret_cast<unsigned char *>(out.data()), &len, in, size_t(cipher.size())) > 0)
            out.resize(qsizetype(len));
        else
            out.clear();
    }
    EVP_PKEY_CTX_free(ctx);
    return out;
}

} // namespace

class TestCryptoUtils : public QObject
{
    Q_OBJECT

private slots:
    void aesMatchesPublishedVector();
    void aesMatchesOpenSslCommandLine_data();
    void aesMatchesOpenSslCommandLine();
    void aesRejectsBadKeyOrIvSize_data();
    void aesRejectsBadKeyOrIvSize();
    void aesUsesOnlyFirst16IvBytes();
    void aesEmptyPlaintextIsOneBlock();
    void aesDecryptFailures_data();
    void aesDecryptFailures();
    void randomBytes_data();
    void randomBytes();
    void randomBytesRejectsNonPositiveCount_data();
    void randomBytesRejectsNonPositiveCount();
    void rsaRoundTrip_data();
    void rsaRoundTrip();
    void rsaFailures();
    void loadPublicKeyRejectsBadPem_data();
    void loadPublicKeyRejectsBadPem();
};

void TestCryptoUtils::aesMatchesPublishedVector()
{
    const QByteArray cipher = CryptoUtils::encryptAes256Cbc(kNistPlain, kNistKey, kNistIv);
    // Four data blocks from the vector, then one block of PKCS#7 padding.
    QCOMPARE(cipher.size(), kNistCipher.size() + 16);
    // The 64 input bytes give 80 output bytes, but the vector has no padding block, so only the
    // first 64 are compared.
    QCOMPARE(cipher.left(kNistCipher.size()).toHex(), kNistCipher.toHex());
    QCOMPARE(CryptoUtils::decryptAes256Cbc(cipher, kNistKey, kNistIv), kNistPlain);
}

void TestCryptoUtils::aesMatchesOpenSslCommandLine_data()
{
    QTest::addColumn<int>("size");
    // The sizes cover each padding case: 1 and 15 bytes both fill up to 16, 64 bytes gain a whole
    // block and become 80, and 100003 bytes gain 13 and become 100016.
    QTest::newRow("one byte") << 1;
    QTest::newRow("block minus one") << 15;
    QTest::newRow("exact blocks") << 64;
    QTest::newRow("large") << 100003;
}

// CBC output is fixed by key, IV and plaintext, so both implementations must agree byte for byte,
// even though the inputs are random in each run.
void TestCryptoUtils::aesMatchesOpenSslCommandLine()
{
    QFETCH(int, size);
    const QByteArray key = CryptoUtils::generateRandomBytes(32);
    const QByteArray iv = CryptoUtils::generateRandomBytes(16);
    const QByteArray plain = CryptoUtils::generateRandomBytes(size);
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("openssl")).isEmpty());

    // With -K the tool takes the raw key in hex and derives nothing from a password, so its output
    // has no salt header in front of the ciphertext.
    const QStringList common = {QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"), QString::fromLatin1(key.toHex()),
                                QStringLiteral("-iv"), QString::fromLatin1(iv.toHex())};

    const QByteArray ours = CryptoUtils::encryptAes256Cbc(plain, key, iv);
    const QByteArray theirs = runOpenSsl(QStringList{QStringLiteral("enc"), QStringLiteral("-e")} + common, plain);
    QCOMPARE(ours.toHex(), theirs.toHex());

    // Each side decrypts what the other encrypted. A round trip inside one implementation would
    // miss an error made the same way in both directions.
    const QByteArray back = runOpenSsl(QStringList{QStringLiteral("enc"), QStringLiteral("-d")} + common, ours);
    QCOMPARE(back, plain);
    QCOMPARE(CryptoUtils::decryptAes256Cbc(theirs, key, iv), plain);
}

void TestCryptoUtils::aesRejectsBadKeyOrIvSize_data()
{
    QTest::addColumn<bool>("encrypt");
    QTest::addColumn<int>("keySize");
    QTest::addColumn<int>("ivSize");

    // Each row breaks one size and keeps the other valid. The key must be exactly 32 bytes, so 31
    // and 33 both fail, while the IV is only tested for being too short.
    for (const bool encrypt : {true, false}) {
        const char *dir = encrypt ? "encrypt" : "decrypt";
        QTest::addRow("%s key 31", dir) << encrypt << 31 << 16;
        QTest::addRow("%s key 33", dir) << encrypt << 33 << 16;
        QTest::addRow("%s key 0", dir) << encrypt << 0 << 16;
        QTest::addRow("%s iv 15", dir) << encrypt << 32 << 15;
        QTest::addRow("%s iv 0", dir) << encrypt << 32 << 0;
    }
}

void TestCryptoUtils::aesRejectsBadKeyOrIvSize()
{
    QFETCH(bool, encrypt);
    QFETCH(int, keySize);
    QFETCH(int, ivSize);
    const QByteArray key(keySize, 'k');
    const QByteArray iv(ivSize, 'i');
    // Two full blocks are a valid length for encryption and decryption, so the input size cannot
    // be the cause of the refusal.
    const QByteArray input(32, 'x');

    const QString expected = QStringLiteral("CryptoUtils::%1 invalid key/iv size %2 %3")
                                 .arg(encrypt ? "encryptAes256Cbc" : "decryptAes256Cbc")
                                 .arg(keySize)
                                 .arg(ivSize);
    // Qt Test fails the slot if this exact message does not appear. The first row expects
    // "CryptoUtils::encryptAes256Cbc invalid key/iv size 31 16".
    QTest::ignoreMessage(QtCriticalMsg, qPrintable(expected));
    const QByteArray out =
        encrypt ? CryptoUtils::encryptAes256Cbc(input, key, iv) : CryptoUtils::decryptAes256Cbc(input, key, iv);
    QVERIFY(out.isEmpty());
}

// An IV longer than 16 bytes is accepted and its tail has no effect. Encryption and decryption get
// different tails, so a tail that did matter would break one of the comparisons.
void TestCryptoUtils::aesUsesOnlyFirst16IvBytes()
{
    const QByteArray iv20 = kNistIv + QByteArray("TAIL");
    const QByteArray cipher = CryptoUtils::encryptAes256Cbc(kNistPlain, kNistKey, iv20);
    QCOMPARE(cipher.left(kNistCipher.size()).toHex(), kNistCipher.toHex());
    QCOMPARE(CryptoUtils::decryptAes256Cbc(cipher, kNistKey, kNistIv + QByteArray("other")), kNistPlain);
}

void TestCryptoUtils::aesEmptyPlaintextIsOneBlock()
{
    const QByteArray cipher = CryptoUtils::encryptAes256Cbc(QByteArray(), kNistKey, kNistIv);
    QCOMPARE(cipher.size(), 16);
    // PKCS#7 padding turns empty input into one block of sixteen 0x10 bytes. The tool is called
    // without -e because enc encrypts by default.
    QCOMPARE(cipher.toHex(), runOpenSsl({QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"),
                                         QString::fromLatin1(kNistKey.toHex()), QStringLiteral("-iv"),
                                         QString::fromLatin1(kNistIv.toHex())},
                                        QByteArray())
                                 .toHex());
    const QByteArray plain = CryptoUtils::decryptAes256Cbc(cipher, kNistKey, kNistIv);
    QVERIFY(plain.isEmpty());
}

void TestCryptoUtils::aesDecryptFailures_data()
{
    QTest::addColumn<QByteArray>("cipher");
    QTest::addColumn<QByteArray>("key");

    // The text has 21 bytes and encrypts to 32, so the first row below passes 31 bytes.
    const QByteArray good = CryptoUtils::encryptAes256Cbc("secret settings value", kNistKey, kNistIv);
    QByteArray wrongKey = kNistKey;
    // Flipping one bit keeps the key at 32 bytes, so it passes the size check and fails only at
    // the padding. Key, IV and text are fixed, which keeps the outcome the same in every run; a
    // random wrong key could now and then produce valid padding.
    wrongKey[0] = char(wrongKey[0] ^ 0x01);

    QTest::newRow("length not a multiple of 16") << good.left(good.size() - 1) << kNistKey;
    QTest::newRow("wrong key") << good << wrongKey;
    // The last plaintext byte of the vector is 0x10, which as padding would require the whole
    // final block to be 0x10. That block starts with 0xf6, so it is refused.
    QTest::newRow("published vector without its padding block") << kNistCipher << kNistKey;
}

void TestCryptoUtils::aesDecryptFailures()
{
    QFETCH(QByteArray, cipher);
    QFETCH(QByteArray, key);
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(
                                            "^CryptoUtils::decryptAes256Cbc EVP_DecryptFinal_ex failed: .+")));
    QVERIFY(CryptoUtils::decryptAes256Cbc(cipher, key, kNistIv).isEmpty());
}

void TestCryptoUtils::randomBytes_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("1") << 1;
    QTest::newRow("16") << 16;
    QTest::newRow("32") << 32;
    QTest::newRow("4096") << 4096;
}

void TestCryptoUtils::randomBytes()
{
    QFETCH(int, count);
    const QByteArray a = CryptoUtils::generateRandomBytes(count);
    QCOMPARE(a.size(), count);
    // Shorter draws are left out because two single bytes are equal once in 256 tries on average.
    if (count >= 16) {
        // Two draws of 128 bits or more never coincide in practice.
        QVERIFY(a != CryptoUtils::generateRandomBytes(count));
    }
}

void TestCryptoUtils::randomBytesRejectsNonPositiveCount_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("0") << 0;
    QTest::newRow("-5") << -5;
}

void TestCryptoUtils::randomBytesRejectsNonPositiveCount()
{
    QFETCH(int, count);
    QTest::ignoreMessage(QtCriticalMsg,
                         qPrintable(QStringLiteral("CryptoUtils::generateRandomBytes invalid size %1").arg(count)));
    QVERIFY(CryptoUtils::generateRandomBytes(count).isEmpty());
}

void TestCryptoUtils::rsaRoundTrip_data()
{
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("dataSize");
    // 2048-bit key: 256 bytes; PKCS#1 v1.5 carries at most 256 - 11 bytes.
    QTest::newRow("pkcs1 short") << int(RSA_PKCS1_PADDING) << 32;
    QTest::newRow("pkcs1 largest") << int(RSA_PKCS1_PADDING) << 245;
    // OAEP with OpenSSL's default SHA-1 leaves room for 256 - 42 = 214 bytes, so 64 fit.
    // rsaDecrypt sets no digest, so the encrypting side has to use the default too.
    QTest::newRow("oaep") << int(RSA_PKCS1_OAEP_PADDING) << 64;
}

void TestCryptoUtils::rsaRoundTrip()
{
    QFETCH(int, padding);
    QFETCH(int, dataSize);
    PkeyPtr pair = generateRsaKey(2048);
    QVERIFY(pair);

    PkeyPtr pub(CryptoUtils::loadPublicKeyFromPem(publicKeyPem(pair.get())));
    QVERIFY(pub);

    const QByteArray data = CryptoUtils::generateRandomBytes(dataSize);
    const QByteArray cipher = CryptoUtils::rsaEncrypt(data, pub.get(), padding);
    // RSA output has the size of the modulus, 2048 / 8 = 256 bytes, whatever the length of the
    // data.
    QCOMPARE(cipher.size(), 256);
    QCOMPARE(rsaDecrypt(pair.get(), cipher, padding), data);
}

void TestCryptoUtils::rsaFailures()
{
    QTest::ignoreMessage(QtCriticalMsg, "CryptoUtils::rsaEncrypt public key is null");
    QVERIFY(CryptoUtils::rsaEncrypt("data", nullptr, RSA_PKCS1_PADDING).isEmpty());

    PkeyPtr pair = generateRsaKey(2048);
    PkeyPtr pub(CryptoUtils::loadPublicKeyFromPem(publicKeyPem(pair.get())));
    QVERIFY(pub);
    // The 246 bytes below are one more than PKCS#1 v1.5 can carry with this key. The pattern
    // allows the refusal to come from the length query or from the encryption itself.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral("^CryptoUtils::rsaEncrypt (EVP_PKEY_encrypt failed|couldn't "
                                                           "determine buffer length): .+")));
    QVERIFY(CryptoUtils::rsaEncrypt(QByteArray(246, 'x'), pub.get(), RSA_PKCS1_PADDING).isEmpty());

    // OpenSSL refuses an unknown padding mode either when it is set or at
    // the first encryption call.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral("^CryptoUtils::rsaEncrypt .+ failed: .+")));
    QVERIFY(CryptoUtils::rsaEncrypt("data", pub.get(), 12345).isEmpty());
}

void TestCryptoUtils::loadPublicKeyRejectsBadPem_data()
{
    QTest::addColumn<QByteArray>("pem");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("not a key at all");
    // The header and footer lines are valid here, so the failure has to come from the body between
    // them.
    QTest::newRow("damaged body") << QByteArray("-----BEGIN PUBLIC KEY-----\nAAAA!!!!\n-----END PUBLIC KEY-----\n");
}

void TestCryptoUtils::loadPublicKeyRejectsBadPem()
{
    QFETCH(QByteArray, pem);
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression(QStringLiteral(
                             "^CryptoUtils::loadPublicKeyFromPem (PEM_read_bio_PUBKEY|BIO_new_mem_buf) failed: ")));
    // Owning the result even though null is expected means a key that loads by mistake is still
    // freed.
    PkeyPtr key(CryptoUtils::loadPublicKeyFromPem(pem));
    QVERIFY(!key);
}

QTEST_GUILESS_MAIN(TestCryptoUtils)
#include "tst_cryptoutils.moc"
