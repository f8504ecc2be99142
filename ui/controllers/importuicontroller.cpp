/*
 * Keeps one pending import for the pages and passes the work of parsing and adding it to
 * ImportController. The three extract methods all end in takeResult, which either reports an error
 * or replaces the whole pending state and announces it with a single signal. importConfig then
 * hands the pending config over and leaves nothing pending, while the getters only read what
 * takeResult stored. Signals of the import controller are passed on, and readTextFile stands
 * apart: it touches none of the pending state.
 */
#include "ui/controllers/importuicontroller.h"

#include "core/logging/logger.h"
#include "transfer/import/importcontroller.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QFileInfo>
#include <QJsonDocument>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
Logger logger(QStringLiteral("ImportUiController"));
} // namespace

using tessaro::ErrorCode;

ImportUiController::ImportUiController(ImportController *importController, QObject *parent)
    : QObject(parent), m_importController(importController)
{
    connect(m_importController, &ImportController::importFinished, this, &ImportUiController::importFinished);
    // This signal brings no text of its own, so the detail is emptied before the error goes on to
    // the pages.
    connect(m_importController, &ImportController::importErrorOccurred, this,
            [this](ErrorCode errorCode, bool goToPageHome) {
                setErrorDetailText(QString());
                emit importErrorOccurred(errorCode, goToPageHome);
            });
    connect(m_importController, &ImportController::restoreAppConfig, this, &ImportUiController::restoreAppConfig);
}

bool ImportUiController::takeResult(const tessaro::ImportResult &result)
{
    // Returns before any pending field is touched. The detail is set first, so a slot of
    // importErrorOccurred already reads the text that belongs to this error.
    if (result.errorCode != ErrorCode::NoError) {
        setErrorDetailText(result.errorText);
        emit importErrorOccurred(result.errorCode, false);
        return false;
    }
    setErrorDetailText(QString());
    m_config = result.config;
    m_configText = result.configText;
    m_configFileName = result.configFileName;
    m_maliciousWarningText = result.maliciousWarningText;
    m_isNativeWireGuardConfig = result.isNativeWireGuardConfig;
    // Emitted only after all five fields are set: their properties share this signal, and a
    // binding must not see a new config beside an old warning.
    emit importConfigChanged();
    return true;
}

bool ImportUiController::extractConfigFromData(const QString &data)
{
    return takeResult(m_importController->extractConfigFromData(data, QString()));
}

bool ImportUiController::acceptPastedText(bool fromSelection)
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    const QClipboard::Mode mode = fromSelection ? QClipboard::Selection : QClipboard::Clipboard;
    // True means the paste may go on, which is also the answer when there is no clipboard to
    // measure.
    if (!clipboard || !ImportController::isTextTooLarge(clipboard->text(mode)))
        return true;
    logger.warning() << "ImportUiController::acceptPastedText: the text is larger than"
                     << qlonglong(ImportController::kMaxConfigFileSize) << "bytes";
    // The refusal is this attempt's: no detail of an earlier one.
    setErrorDetailText(QString());
    emit importErrorOccurred(ErrorCode::ImportConfigTooLargeError, false);
    return false;
}

int ImportUiController::maxKeyFieldLength()
{
    // A UTF-8 byte is at most one UTF-16 unit.
    return int(ImportController::kMaxConfigFileSize);
}

bool ImportUiController::extractConfigFromFile(const QString &fileName)
{
    // The import controller reads regular files only, with the size cap, and
    // names the result after the file without its folders.
    return takeResult(m_importController->extractConfigFromFile(fileName));
}

bool ImportUiController::extractConfigFromQr(const QByteArray &data)
{
    return takeResult(m_importController->extractConfigFromQr(data));
}

void ImportUiController::importConfig()
{
    // Taken first: a slot of importFinished may start the next import.
    const QJsonObject config = m_config;
    m_config = QJsonObject();
    m_configText.clear();
    m_configFileName.clear();
    m_maliciousWarningText.clear();
    m_isNativeWireGuardConfig = false;
    m_importController->importConfig(config);
    emit importConfigChanged();
}

void ImportUiController::processNativeWireGuardConfig()
{
    // Only the config object is replaced; the text, file name, warning and WireGuard flag stay as
    // takeResult left them.
    m_config = ImportController::processNativeWireGuardConfig(m_config);
    emit importConfigChanged();
}

void ImportUiController::clearConfigFileName()
{
    m_configFileName.clear();
    emit importConfigChanged();
}

QString ImportUiController::getConfig() const
{
    // An empty object would otherwise be written out as a pair of braces, and nothing pending
    // would read as non-empty text.
    if (m_config.isEmpty())
        return {};
    return QString::fromUtf8(QJsonDocument(m_config).toJson(QJsonDocument::Indented));
}

QString ImportUiController::getConfigText() const
{
    return m_configText;
}

QString ImportUiController::getConfigFileName() const
{
    return m_configFileName;
}

QString ImportUiController::getMaliciousWarningText() const
{
    return m_maliciousWarningText;
}

QString ImportUiController::getErrorDetailText() const
{
    return m_errorDetailText;
}

void ImportUiController::setErrorDetailText(const QString &text)
{
    // Clearing a text that is already empty ends here, so repeated successes emit no change.
    if (text == m_errorDetailText)
        return;
    m_errorDetailText = text;
    emit errorDetailTextChanged();
}

bool ImportUiController::isNativeWireGuardConfig() const
{
    return m_isNativeWireGuardConfig;
}

QString ImportUiController::readTextFile(const QString &fileName)
{
    // Opened without waiting and checked on the descriptor: a FIFO or a
    // device would otherwise block the window.
    const int descriptor =
        ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return {};
    struct stat status = {};
    QFile file;
    // The type is checked on the open descriptor, not the path, so the file checked is the file
    // read. Once opened, the QFile owns the descriptor and closes it on every return below.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(descriptor, QIODevice::ReadOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        logger.warning() << "ImportUiController::readTextFile: cannot open" << QFileInfo(fileName).fileName()
                         << "as a regular file";
        return {};
    }
    // One byte more than the limit tells a full file from an oversized one: 1048576 bytes pass,
    // while a read that yields 1048577 is refused, without loading the rest.
    const QByteArray bytes = file.read(kMaxTextFileSize + 1);
    if (bytes.size() > kMaxTextFileSize) {
        logger.warning() << "ImportUiController::readTextFile:" << QFileInfo(fileName).fileName() << "is larger than"
                         << qlonglong(kMaxTextFileSize) << "bytes";
        return {};
    }
    return QString::fromUtf8(bytes);
}
