/*
 * Reads the JSON text that names an installer's version and hash, then answers whether that
 * version may replace the running one and whether given installer bytes have that hash. parse
 * gives a manifest only when both fields are well formed, so the two checks can rely on its
 * values. The signature over the text is not examined here.
 */
#include "gateway/releasemanifest.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

QString ReleaseManifest::urlFor(const QString &installerUrl)
{
    return installerUrl + QStringLiteral(".manifest");
}

std::optional<ReleaseManifest> ReleaseManifest::parse(const QByteArray &text)
{
    // The size is checked first, so an oversized text never reaches the JSON parser.
    if (text.isEmpty() || text.size() > kMaxSize)
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    ReleaseManifest manifest;
    manifest.versionText = object.value(QLatin1String("version")).toString();
    manifest.version = parseVersion(manifest.versionText);
    const QString hash = object.value(QLatin1String("sha256")).toString().trimmed();
    manifest.sha256 = QByteArray::fromHex(hash.toLatin1());
    // fromHex skips characters that are not hex digits, so the text is matched as well: 64 digits
    // with a "-" among them would still decode to 32 bytes.
    static const QRegularExpression kHex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    if (manifest.version.isNull() || !kHex.match(hash).hasMatch() || manifest.sha256.size() != 32)
        return std::nullopt;
    return manifest;
}

QVersionNumber ReleaseManifest::parseVersion(const QString &text)
{
    // The whole text must match, because fromString would read "4.8 beta" as 4.8. Nine digits keep
    // each number within an int, as 999999999 is below 2147483647.
    static const QRegularExpression kDotted(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]{1,9}(\\.[0-9]{1,9}){0,7}")));
    if (!kDotted.match(text).hasMatch())
        return {};
    return QVersionNumber::fromString(text);
}

QString ReleaseManifest::versionRefusal(const QString &runningVersion) const
{
    // Parts compare as numbers, so 4.10 is newer than 4.9. An equal version is refused.
    if (version > QVersionNumber::fromString(runningVersion))
        return {};
    return QStringLiteral("its signed version %1 is not newer than the running version %2")
        .arg(versionText, runningVersion);
}

bool ReleaseManifest::matches(const QByteArray &installer) const
{
    return QCryptographicHash::hash(installer, QCryptographicHash::Sha256) == sha256;
}
