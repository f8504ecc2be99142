// The certificate-import tool that the privileged service runs for the IKEv2
// driver (program 4):
//
//   tessaro-cert-import -f -importpfx -p <password file> <bundle file> NoExport
//
// It opens the PKCS#12 bundle with the password read from the password file
// (never from the command line) and puts its certificate, private key and
// CA certificates into the strongSwan store of the IKEv2 connection
// (platform/ras/strongswanendpoint.h): x509/client.pem, private/client.pem
// and x509ca/ca-<n>.pem, replacing an earlier import. Folders are owner-only,
// files are written whole or not at all. The key is kept only there
// ("NoExport"). Exit codes: 0 imported, 2 wrong arguments, 3 a file cannot be
// read, 4 the bundle does not open with that password, 5 the store cannot be
// written. Nothing secret is printed.

#include "platform/ras/strongswanendpoint.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>

namespace {

constexpr qint64 kMaxBundle = 1 << 20;
constexpr qint64 kMaxPassword = 4096;

enum Exit { Imported = 0, WrongArguments = 2, Unreadable = 3, NotOpened = 4, NotWritten = 5 };

bool readBounded(const QString &path, qint64 limit, QByteArray *data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *data = file.read(limit + 1);
    return data->size() <= limit;
}

QByteArray pem(int (*write)(BIO *, void *), void *object)
{
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || write(bio.get(), object) != 1)
        return {};
    char *data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return QByteArray(data, int(size));
}

int writeCertificate(BIO *bio, void *certificate)
{
    return PEM_write_bio_X509(bio, static_cast<X509 *>(certificate));
}

int writeKey(BIO *bio, void *key)
{
    return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY *>(key), nullptr, nullptr, 0, nullptr, nullptr);
}

bool ownerOnlyFolder(const QString &dir)
{
    return QDir().mkpath(dir) &&
           QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool writeOwnerOnly(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (content.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file.write(content) == content.size() && file.commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() != 6 || args[0] != QLatin1String("-f") || args[1] != QLatin1String("-importpfx") ||
        args[2] != QLatin1String("-p") || args[5] != QLatin1String("NoExport")) {
        std::fputs("usage: tessaro-cert-import -f -importpfx -p <password file> <bundle file> NoExport\n", stderr);
        return WrongArguments;
    }
    QByteArray password;
    QByteArray bundle;
    if (!readBounded(args[3], kMaxPassword, &password) || !readBounded(args[4], kMaxBundle, &bundle)) {
        std::fputs("tessaro-cert-import: cannot read the password or the bundle file\n", stderr);
        return Unreadable;
    }

    // Bundles made by older tools use algorithms of OpenSSL's legacy
    // provider.
    OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER_load(nullptr, "default");

    const unsigned char *cursor = reinterpret_cast<const unsigned char *>(bundle.constData());
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> p12(d2i_PKCS12(nullptr, &cursor, long(bundle.size())),
                                                         &PKCS12_free);
    EVP_PKEY *key = nullptr;
    X509 *certificate = nullptr;
    STACK_OF(X509) *cas = nullptr;
    if (!p12 || PKCS12_parse(p12.get(), password.constData(), &key, &certificate, &cas) != 1 || !key ||
        !certificate) {
        std::fputs("tessaro-cert-import: the bundle does not open with this password or holds no certificate\n",
                   stderr);
        EVP_PKEY_free(key);
        X509_free(certificate);
        sk_X509_pop_free(cas, X509_free);
        return NotOpened;
    }
    password.fill('\0');

    const tessaro::platform::StrongSwanEndpoint store = tessaro::platform::StrongSwanEndpoint::fromEnvironment();
    QList<QByteArray> caTexts;
    for (int i = 0; i < sk_X509_num(cas); ++i)
        caTexts << pem(&writeCertificate, sk_X509_value(cas, i));
    const QByteArray keyText = pem(&writeKey, key);
    const QByteArray certificateText = pem(&writeCertificate, certificate);
    EVP_PKEY_free(key);
    X509_free(certificate);
    sk_X509_pop_free(cas, X509_free);

    const QString caFolder = store.caFolder();
    bool written = ownerOnlyFolder(store.storeDir) && ownerOnlyFolder(QFileInfo(store.privateKeyFile()).path()) &&
                   ownerOnlyFolder(QFileInfo(store.certificateFile()).path()) && ownerOnlyFolder(caFolder) &&
                   writeOwnerOnly(store.privateKeyFile(), keyText) &&
                   writeOwnerOnly(store.certificateFile(), certificateText);
    if (written) {
        // The CAs of an earlier bundle no longer vouch for the server.
        for (const QString &old : QDir(caFolder).entryList({QStringLiteral("ca-*.pem")}, QDir::Files))
            QFile::remove(caFolder + QLatin1Char('/') + old);
        for (int i = 0; i < caTexts.size() && written; ++i)
            written = writeOwnerOnly(caFolder + QStringLiteral("/ca-%1.pem").arg(i), caTexts[i]);
    }
    if (!written) {
        std::fputs("tessaro-cert-import: cannot write the certificate store\n", stderr);
        return NotWritten;
    }
    return Imported;
}
