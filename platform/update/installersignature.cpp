/*
 * Checks a downloaded file against a detached signature stored beside it. verify stops at the
 * first failure: it obtains the public key, parses it, loads the signature, then streams the file
 * through a SHA-256 signature check, with fail turning a refusal into false plus an optional
 * reason. The key comes from a process-wide override when one is set, otherwise from the build, so
 * setting or resetting it affects later verify calls.
 */
#include "platform/update/installersignature.h"

#include "updatesigningkey.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <optional>

namespace {

std::optional<QByteArray> &replacement()
{
    static std::optional<QByteArray> pem;
    return pem;
}

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

QByteArray InstallerSignature::trustedPublicKeyPem()
{
    // An override set to an empty array still counts as set: value_or returns it instead of the
    // build's key, and verify then refuses the file.
    return replacement().value_or(QByteArray(tessaro::update_build::kSigningKeyPem).trimmed());
}

void InstallerSignature::setTrustedPublicKeyPem(const QByteArray &pem)
{
    replacement() = pem;
}

void InstallerSignature::resetTrustedPublicKeyPem()
{
    replacement().reset();
}

QString InstallerSignature::signatureUrl(const QString &downloadUrl)
{
    return downloadUrl.isEmpty() ? QString() : downloadUrl + QStringLiteral(".sig");
}

QString InstallerSignature::signaturePath(const QString &filePath)
{
    return filePath + QStringLiteral(".sig");
}

bool InstallerSignature::verify(const QString &filePath, QString *error)
{
    const QByteArray pem = trustedPublicKeyPem();
    if (pem.isEmpty())
        return fail(error, QStringLiteral("no update signing key is configured"));

    // The memory BIO reads pem's buffer without copying it, so pem must outlive bio; declaring it
    // first ensures that.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())), BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, EVP_PKEY_free);
    if (!key)
        return fail(error, QStringLiteral("the update signing key cannot be read"));

    QFile signatureFile(signaturePath(filePath));
    if (!signatureFile.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("no signature file"));
    const QByteArray signature = signatureFile.readAll();
    if (signature.isEmpty())
        return fail(error, QStringLiteral("empty signature file"));

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot read the file: ") + file.errorString());

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1)
        return fail(error, QStringLiteral("the signature check cannot start"));
    // Reading 64 KiB at a time keeps memory use flat: a 150000-byte file takes reads of 65536,
    // 65536 and 18928 bytes.
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 16);
        // An empty chunk alone doesn't tell a failed read from the end of the file, so the error
        // state decides.
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            return fail(error, QStringLiteral("cannot read the file: ") + file.errorString());
        if (EVP_DigestVerifyUpdate(ctx.get(), chunk.constData(), size_t(chunk.size())) != 1)
            return fail(error, QStringLiteral("the signature check failed"));
    }
    // Only 1 means a match; 0 and negative results are both refused.
    if (EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                              size_t(signature.size())) != 1)
        return fail(error, QStringLiteral("the signature does not match"));
    return true;
}

bool InstallerSignature::prepareToRun(const QString &filePath)
{
    return QFile::setPermissions(filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
