#pragma once

// The check of a downloaded release file's signature before it is trusted
// (the release manifest, which names the installer's version and SHA-256),
// and what it takes to start an installer. On this platform a signed file
// has a detached signature next to it (its URL + ".sig"): a signature over
// the file's SHA-256 digest, made with the private half of the update
// signing key. The public half is a build setting; with none configured
// every file is refused.

#include <QByteArray>
#include <QString>

namespace InstallerSignature {

// The PEM public key updates are checked against: the build's, unless a test
// or tool put another in place.
QByteArray trustedPublicKeyPem();
void setTrustedPublicKeyPem(const QByteArray &pem);
void resetTrustedPublicKeyPem();

// Where the detached signature of a download lives (empty when the platform
// needs none), and where it is kept next to the downloaded file.
QString signatureUrl(const QString &downloadUrl);
QString signaturePath(const QString &filePath);

// True when the file's signature verifies with the trusted key; otherwise
// false with the reason in error.
bool verify(const QString &filePath, QString *error = nullptr);

// Makes a verified file startable by its owner (and nobody else).
bool prepareToRun(const QString &filePath);

} // namespace InstallerSignature
