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
#include "transfer/import/importtypes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

class SecureAppSettingsRepository;
class SecureServersRepository;

class ImportController : public QObject
{
    Q_OBJECT

public:
    // Native config files, pasted text and QR payloads larger than this are
    // refused without being read further, with ImportConfigTooLargeError,
    // whose message names this size.
    static constexpr qint64 kMaxConfigFileSize = 1024 * 1024;

    ImportController(SecureServersRepository *serversRepository, SecureAppSettingsRepository *appSettingsRepository,
                     QObject *parent = nullptr);

    // --- Detection and dispatch ----------------------------------------------

    // Text larger than kMaxConfigFileSize (in UTF-8) is refused with 907
    // before anything is decoded.
    tessaro::ImportResult extractConfigFromData(const QString &data, const QString &configFileName = QString());
    // True when the text is larger than kMaxConfigFileSize in UTF-8.
    static bool isTextTooLarge(const QString &text);
    // Reads a chosen file as UTF-8 text and extracts from it, with the file's
    // name as configFileName: 901 when it cannot be read or is no regular
    // file (a FIFO, a device, a folder), 907 when it is larger than
    // kMaxConfigFileSize.
    tessaro::ImportResult extractConfigFromFile(const QString &filePath);
    tessaro::ImportResult extractConfigFromQr(const QByteArray &payload);
    static tessaro::ConfigType detectConfigType(const QString &text);

    // --- Native parsers and post-processing (NativeConfigParsers) ----------

    QJsonObject extractOpenVpnConfig(const QString &text) const;
    QJsonObject extractWireGuardConfig(const QString &text, tessaro::ConfigType &type) const;
    // The next free server name when description is empty. Empty when the
    // text is no JSON object.
    QJsonObject extractXrayConfig(const QString &text, tessaro::ConfigType type, const QString &description) const;
    static void buildMaliciousWarningText(const QJsonObject &server, QString &text);
    static void applyConfigDefaults(QJsonObject &server);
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
