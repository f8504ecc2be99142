#pragma once

// ImportUiController: the QML face of config import ("ImportController" in
// QML). It holds the config the user is about to import between the two
// steps of the import pages: a pasted text, a chosen file or a QR payload
// becomes a pending server config (shown with its file name, an optional
// warning and an optional offer to obfuscate a plain WireGuard config), and
// importConfig() adds it once the user confirms. The command-line "import"
// option uses the same two calls.
//
// Texts for the pages: configFileName is the name of the chosen file without
// its folders, HTML-escaped, so that a page may show it as rich text next to
// the warning; maliciousWarningText is rich text whose quoted lines are
// escaped already. A failed extraction keeps the earlier pending config;
// importConfig() empties the pending config whatever its outcome.
//
// GUI thread only. Files are read through ImportController (regular files
// only, size-capped), so a FIFO or a huge file never blocks the window.

#include "core/errorcodes.h"
#include "transfer/import/importtypes.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QString>

class ImportController;

class ImportUiController : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString config READ getConfig NOTIFY importConfigChanged)
    // The pending config as the user gave it, for reading before the import.
    Q_PROPERTY(QString configText READ getConfigText NOTIFY importConfigChanged)
    Q_PROPERTY(QString configFileName READ getConfigFileName NOTIFY importConfigChanged)
    Q_PROPERTY(QString maliciousWarningText READ getMaliciousWarningText NOTIFY importConfigChanged)
    // Rich text naming why the last import was refused, where the import
    // knows more than its error code says (the parts of an Xray config that
    // would route elsewhere than written); empty otherwise. Set anew before
    // every importErrorOccurred, so an error never shows an earlier one's.
    Q_PROPERTY(QString errorDetailText READ getErrorDetailText NOTIFY errorDetailTextChanged)
    Q_PROPERTY(bool isNativeWireGuardConfig READ isNativeWireGuardConfig NOTIFY importConfigChanged)
    // The most characters a key field holds: every text the import takes
    // fits (a larger paste is refused by acceptPastedText).
    Q_PROPERTY(int maxKeyFieldLength READ maxKeyFieldLength CONSTANT)

public:
    // readTextFile reads at most this much (larger files give the empty text).
    static constexpr qint64 kMaxTextFileSize = 1024 * 1024;

    // importController is not owned and must outlive this object.
    explicit ImportUiController(ImportController *importController, QObject *parent = nullptr);

public slots:
    void importConfig();
    void clearConfigFileName();
    bool extractConfigFromFile(const QString &fileName);
    bool extractConfigFromData(const QString &data);
    // Whether the clipboard's text (or the X selection's, pasted with the
    // middle mouse button) may be pasted into a key field: a text larger than
    // the import takes is refused before any field holds it, with the
    // import's own error, which says it is too large and the limit.
    bool acceptPastedText(bool fromSelection = false);
    bool extractConfigFromQr(const QByteArray &data);
    QString getConfig() const;
    QString getConfigText() const;
    QString getConfigFileName() const;
    QString getMaliciousWarningText() const;
    QString getErrorDetailText() const;
    bool isNativeWireGuardConfig() const;
    static int maxKeyFieldLength();
    void processNativeWireGuardConfig();
    // The whole file as UTF-8 text; empty when it is missing, no regular
    // file or larger than kMaxTextFileSize.
    QString readTextFile(const QString &fileName);

signals:
    void importFinished();
    void importErrorOccurred(tessaro::ErrorCode errorCode, bool goToPageHome);
    // Declared for the import pages; nothing emits it on this platform.
    void qrDecodingFinished();
    void restoreAppConfig(const QByteArray &data);
    void importConfigChanged();
    void errorDetailTextChanged();

private:
    bool takeResult(const tessaro::ImportResult &result);
    void setErrorDetailText(const QString &text);

    ImportController *m_importController;
    QJsonObject m_config;
    QString m_configText;
    QString m_configFileName;
    QString m_maliciousWarningText;
    QString m_errorDetailText;
    bool m_isNativeWireGuardConfig = false;
};
