/*
 * Turns the name of a missing program, or the output of a strongSwan program, into a message that
 * names the Debian package to install. Two lookup tables back this, one from program to package
 * and one from plugin to package; each is built on its first use and only read afterwards. A
 * program is looked up by its bare file name, while plugin names are first picked out of the
 * output by two patterns and then looked up. Nothing here tests whether a program exists, so a
 * caller asks for the message once it knows the program is missing.
 */
#include "tests/support/debianpackages.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

namespace tessaro::test {

namespace {

// Stands inside the parentheses that both kinds of message open and close, so it carries no
// bracket or full stop of its own.
const QString kInstaller = QStringLiteral("scripts/install-deps.sh installs it");

// Debian 12's packages of the programs the test kits start.
const QHash<QString, QString> &programPackages()
{
    // Keys are bare file names and match with case ("Xvfb", not "xvfb"). A key with a folder in it
    // would never be found, because the lookup strips the folder first.
    static const QHash<QString, QString> packages{
        {QStringLiteral("ip"), QStringLiteral("iproute2")},
        {QStringLiteral("ping"), QStringLiteral("iputils-ping")},
        {QStringLiteral("unshare"), QStringLiteral("util-linux")},
        {QStringLiteral("setpriv"), QStringLiteral("util-linux")},
        {QStringLiteral("python3"), QStringLiteral("python3")},
        {QStringLiteral("openssl"), QStringLiteral("openssl")},
        {QStringLiteral("certutil"), QStringLiteral("libnss3-tools")},
        {QStringLiteral("pk12util"), QStringLiteral("libnss3-tools")},
        {QStringLiteral("charon"), QStringLiteral("strongswan-charon")},
        {QStringLiteral("swanctl"), QStringLiteral("strongswan-swanctl")},
        {QStringLiteral("wg"), QStringLiteral("wireguard-tools")},
        {QStringLiteral("wg-quick"), QStringLiteral("wireguard-tools")},
        {QStringLiteral("wireguard-go"), QStringLiteral("wireguard-go")},
        {QStringLiteral("openvpn"), QStringLiteral("openvpn")},
        {QStringLiteral("v2ray"), QStringLiteral("v2ray")},
        {QStringLiteral("curl"), QStringLiteral("curl")},
        {QStringLiteral("strace"), QStringLiteral("strace")},
        {QStringLiteral("sshd"), QStringLiteral("openssh-server")},
        {QStringLiteral("sftp-server"), QStringLiteral("openssh-sftp-server")},
        {QStringLiteral("ssh"), QStringLiteral("openssh-client")},
        {QStringLiteral("sshfs"), QStringLiteral("sshfs")},
        {QStringLiteral("fusermount3"), QStringLiteral("fuse3")},
        {QStringLiteral("bwrap"), QStringLiteral("bubblewrap")},
        {QStringLiteral("dbus-run-session"), QStringLiteral("dbus-daemon")},
        {QStringLiteral("gnome-keyring-daemon"), QStringLiteral("gnome-keyring")},
        {QStringLiteral("secret-tool"), QStringLiteral("libsecret-tools")},
        {QStringLiteral("Xvfb"), QStringLiteral("xvfb")},
        {QStringLiteral("zbarimg"), QStringLiteral("zbar-tools")},
        {QStringLiteral("jq"), QStringLiteral("jq")},
        {QStringLiteral("xxd"), QStringLiteral("xxd")},
        {QStringLiteral("easyrsa"), QStringLiteral("easy-rsa")},
        {QStringLiteral("shellcheck"), QStringLiteral("shellcheck")},
        {QStringLiteral("rsvg-convert"), QStringLiteral("librsvg2-bin")},
    };
    return packages;
}

// Debian 12's packages of strongSwan's plugins (the part of the file name
// after "libstrongswan-").
const QHash<QString, QString> &pluginPackages()
{
    // The lists are written package by package, which is easier to maintain, but the lookup goes
    // from plugin to package. The lambda turns them round once, when the static is initialised.
    static const QHash<QString, QString> packages = [] {
        const QMap<QString, QString> lists{
            {QStringLiteral("libstrongswan"),
             QStringLiteral("aes attr constraints dnskey drbg fips-prf gmp hmac kdf kernel-netlink md5 mgf1 nonce pem "
                            "pgp pkcs1 pkcs12 pkcs7 pkcs8 pubkey random rc2 resolve revocation sha1 sha2 sshkey x509 "
                            "xcbc")},
            {QStringLiteral("libstrongswan-standard-plugins"), QStringLiteral("aesni agent connmark gcm openssl")},
            {QStringLiteral("libstrongswan-extra-plugins"),
             QStringLiteral("af-alg ccm chapoly cmac ctr curl curve25519 gcrypt ldap pkcs11 rdrand test-vectors tpm")},
            {QStringLiteral("libcharon-extra-plugins"),
             QStringLiteral("addrblock certexpire dhcp eap-aka eap-gtc eap-identity eap-md5 eap-radius eap-tls eap-tnc "
                            "eap-ttls error-notify farp forecast ha kernel-libipsec led lookip tnc-tnccs unity "
                            "xauth-eap xauth-pam")},
            {QStringLiteral("libcharon-extauth-plugins"), QStringLiteral("eap-mschapv2 xauth-generic")},
            {QStringLiteral("strongswan-libcharon"), QStringLiteral("bypass-lan counters socket-default updown")},
            {QStringLiteral("strongswan-swanctl"), QStringLiteral("vici")},
            {QStringLiteral("strongswan-starter"), QStringLiteral("stroke")},
        };
        QHash<QString, QString> byPlugin;
        for (auto it = lists.begin(); it != lists.end(); ++it) {
            // Splitting keeps empty parts, so names must stand exactly one blank apart, also where
            // a literal continues on the next row; a doubled blank would enter an empty plugin
            // name. A plugin named in two lists would end up with the package that sorts last, as
            // insert replaces the earlier entry.
            for (const QString &plugin : it.value().split(QLatin1Char(' ')))
                byPlugin.insert(plugin, it.key());
        }
        return byPlugin;
    }();
    return packages;
}

} // namespace

QString debianPackageOfProgram(const QString &program)
{
    // "/usr/sbin/sshd" is looked up as "sshd" and gives "openssh-server". An unknown name gives
    // the default, an empty string, which missingProgramMessage takes as its sign to name no
    // package.
    return programPackages().value(QFileInfo(program).fileName());
}

QString missingProgramMessage(const QString &program)
{
    const QString package = debianPackageOfProgram(program);
    if (package.isEmpty())
        return QStringLiteral("%1 is not installed").arg(program);
    // The program appears as the caller gave it, path included. Passing all three texts in one
    // call matters: a "%2" inside the program's name is not replaced in turn, as it would be with
    // chained calls.
    return QStringLiteral("%1 is not installed (Debian package %2; %3)").arg(program, package, kInstaller);
}

// Reads the output twice, once for each kind of failure. Missing files are gathered into one part
// grouped by package, while each plugin that does not link gets a part of its own, because its
// reason differs.
QString strongSwanPluginsMessage(const QByteArray &output)
{
    // A plugin whose file is missing, and one whose file is there but cannot
    // be linked (a library of its own is missing). A plugin that declines to
    // work here (the TPM one without a TPM) says "returned NULL" and is
    // nothing to install.
    static const QRegularExpression missing(
        QStringLiteral("plugin '([A-Za-z0-9_-]+)': failed to load - \\S+ not found and no plugin file available"));
    // Here no colon follows the closing quote, which keeps this pattern and the one above from
    // matching the same message. The second capture runs to the end of the line and holds the
    // loader's reason.
    static const QRegularExpression unlinked(QStringLiteral("plugin '([A-Za-z0-9_-]+)' failed to load: ([^\\n]*)"));
    const QString text = QString::fromUtf8(output);
    QStringList plugins;
    // Sorted by package name, so the packages come out in a fixed order whatever the order of the
    // log; the plugins of one package keep the order in which they were reported.
    QMap<QString, QStringList> byPackage;
    auto missingMatches = missing.globalMatch(text);
    while (missingMatches.hasNext()) {
        const QString plugin = missingMatches.next().captured(1);
        // The same plugin can be reported more than once in the output; only its first mention
        // counts.
        if (plugins.contains(plugin))
            continue;
        plugins << plugin;
        const QString package = pluginPackages().value(plugin);
        // A plugin absent from the table is still reported, grouped under a placeholder instead of
        // a package name.
        byPackage[package.isEmpty() ? QStringLiteral("(a package unknown here)") : package] << plugin;
    }
    QStringList parts;
    if (!plugins.isEmpty()) {
        QStringList packages;
        // With "gcm" and then "curl" missing, this gives "libstrongswan-extra-plugins (curl)" and
        // "libstrongswan-standard-plugins (gcm)".
        for (auto it = byPackage.begin(); it != byPackage.end(); ++it)
            packages << QStringLiteral("%1 (%2)").arg(it.key(), it.value().join(QStringLiteral(", ")));
        parts << QStringLiteral("strongSwan could not load the plugins %1, whose files are missing: install the "
                                "Debian packages %2")
                     .arg(plugins.join(QStringLiteral(", ")), packages.join(QStringLiteral(", ")));
    }
    // Kept apart from the list of missing plugins, so that repeats are dropped within each kind of
    // failure only.
    QStringList unlinkedPlugins;
    auto unlinkedMatches = unlinked.globalMatch(text);
    while (unlinkedMatches.hasNext()) {
        const QRegularExpressionMatch match = unlinkedMatches.next();
        const QString plugin = match.captured(1);
        if (unlinkedPlugins.contains(plugin))
            continue;
        unlinkedPlugins << plugin;
        parts << QStringLiteral("strongSwan could not load its plugin %1 (package %2): %3")
                     .arg(plugin, pluginPackages().value(plugin, QStringLiteral("unknown here")),
                          match.captured(2).trimmed());
    }
    // An empty result tells the caller that neither pattern matched; the installer hint must not
    // be added before this test.
    if (parts.isEmpty())
        return {};
    return parts.join(QStringLiteral("; ")) + QStringLiteral(" (") + kInstaller + QLatin1Char(')');
}

} // namespace tessaro::test
