#pragma once

// The small signed text that ties a release's installer to its version: a
// JSON object {"version": "4.8.2.0", "sha256": "<hex of the installer>"}
// kept next to the installer (its URL + ".manifest") with a detached
// signature of its own (InstallerSignature). The client starts an installer
// only when the signature checks out, the signed version is newer than the
// running one and the installer's SHA-256 is the signed one: a newer
// "VERSION" cannot be paired with an older signed installer.

#include <QByteArray>
#include <QString>
#include <QVersionNumber>

#include <optional>

struct ReleaseManifest
{
    QString versionText;
    QVersionNumber version;
    QByteArray sha256; // 32 bytes

    // Where the manifest of an installer lives.
    static QString urlFor(const QString &installerUrl);
    // A manifest read from its text; nothing when it is malformed or larger
    // than kMaxSize.
    static std::optional<ReleaseManifest> parse(const QByteArray &text);
    static constexpr int kMaxSize = 4096;

    // A version text of plain dotted numbers ("4.8.2.0", at most eight
    // numbers of at most nine digits); null for anything else ("4.8 beta",
    // "v4.8", " 4.8").
    static QVersionNumber parseVersion(const QString &text);

    // Why this release must not replace the running version (it is not
    // newer); empty when it may.
    QString versionRefusal(const QString &runningVersion) const;
    // Whether installer is the one the manifest was signed for.
    bool matches(const QByteArray &installer) const;
};
