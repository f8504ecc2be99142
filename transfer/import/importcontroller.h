#pragma once

// ImportController: every config that reaches the client from outside (text
// pasted into the key field, a chosen file, the "import" command-line
// option, the payload of a QR code) comes through here. It decides what the
// text is (a share link, the client's own server JSON, a settings backup, a
// native OpenVPN, WireGuard or TessaroWG config, an Xray client JSON, or a
// vpn:// key wrapping one of these), turns it into a server object ready to
// be added, and, when the user agrees, adds that server to the servers
// repository.
//
// GUI thread only. Keeps no import state between calls; the extraction
// operations only read the repository (for the next free server name).

#include "core/errorcodes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

class SecureAppSettingsRepository;
class SecureServersRepository;

namespace tessaro {
namespace config_type_ns {
Q_NAMESPACE

// The kind of an imported text.
enum ConfigType : int {
    Tessaro = 0, // the client's own server JSON
    OpenVpn = 1,
    WireGuard = 2,
    Twg = 3, // TessaroWG
    Xray = 4,
    ShadowSocks = 5,
    Backup = 6, // a settings backup file
    Invalid = 7,
};
Q_ENUM_NS(ConfigType)

} // namespace config_type_ns

using ConfigType = config_type_ns::ConfigType;

struct ImportResult
{
    ErrorCode errorCode = ErrorCode::NoError;
    QJsonObject config;     // the server object to add
    QString configFileName; // shown to the user; empty for pasted text
    // Shown (as rich text) before adding a server that carries an OpenVPN
    // config; empty otherwise.
    QString maliciousWarningText;
    ConfigType configType = ConfigType::Invalid;
    // A plain WireGuard config (not TessaroWG): the user may switch it to
    // obfuscated traffic (processNativeWireGuardConfig).
    bool isNativeWireGuardConfig = false;
};

} // namespace tessaro

class ImportController : public QObject
{
    Q_OBJECT

public:
    // Native config files larger than this are refused without being read.
    static constexpr qint64 kMaxConfigFileSize = 1024 * 1024;

    ImportController(SecureServersRepository *serversRepository, SecureAppSettingsRepository *appSettingsRepository,
                     QObject *parent = nullptr);

    // --- Detection and dispatch ----------------------------------------------

    tessaro::ImportResult extractConfigFromData(const QString &data, const QString &configFileName = QString());
    // Reads a chosen file as UTF-8 text and extracts from it, with the file's
    // name as configFileName: 901 when it cannot be read, 900 when it is
    // larger than kMaxConfigFileSize.
    tessaro::ImportResult extractConfigFromFile(const QString &filePath);
    tessaro::ImportResult extractConfigFromQr(const QByteArray &payload);
    static tessaro::ConfigType detectConfigType(const QString &text);

    // --- Native parsers and post-processing ----------------------------------

    // Never empty: text that is no OpenVPN config gives a server without host.
    QJsonObject extractOpenVpnConfig(const QString &text) const;
    // Empty on a missing or host-less Endpoint, or a missing PrivateKey,
    // Address or PublicKey; type becomes WireGuard or Twg.
    QJsonObject extractWireGuardConfig(const QString &text, tessaro::ConfigType &type) const;
    // type Xray or ShadowSocks; the next free server name when description is
    // empty. Never empty.
    QJsonObject extractXrayConfig(const QString &text, tessaro::ConfigType type, const QString &description) const;
    // Sets text to the warning about OpenVPN script directives when the
    // server carries an OpenVPN container; leaves it alone otherwise.
    static void buildMaliciousWarningText(const QJsonObject &server, QString &text);
    // The client MTU of WireGuard and TessaroWG containers fixed to "1376".
    static void applyConfigDefaults(QJsonObject &server);
    // A plain WireGuard server switched to obfuscated traffic that a plain
    // WireGuard server still reads.
    static QJsonObject processNativeWireGuardConfig(const QJsonObject &server);

    // --- Import --------------------------------------------------------------

    // Adds the server to the repository: importFinished() when it was stored,
    // importErrorOccurred() otherwise (1101 for a gateway config already
    // added, 900 for anything that is not a server).
    void importConfig(const QJsonObject &server);

signals:
    void importFinished();
    void importErrorOccurred(tessaro::ErrorCode errorCode, bool goToPageHome);
    // Declared for the import page; a backup is restored through the settings
    // controller instead, so nothing here emits it.
    void restoreAppConfig(const QByteArray &data);

private:
    // The share links; false when the text is none of them (or none that reads).
    bool extractFromShareLink(const QString &text, tessaro::ImportResult &result) const;
    // The client's own server JSON: the gateway key, the legacy test, the
    // defaults and the warning. keyText empty: no key is recorded.
    static void processTessaroConfig(QJsonObject config, const QString &keyText, tessaro::ImportResult &result);
    QString nextServerName() const;

    SecureServersRepository *m_serversRepository;
    SecureAppSettingsRepository *m_appSettingsRepository;
};
