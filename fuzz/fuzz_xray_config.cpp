// Parses arbitrary text as an Xray client JSON (a server exactly when it is a
// JSON object), and as the client's own
// server JSON whose defaults and warning are applied.
#include "fuzz/importfuzz.h"

#include <QJsonDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    // A server exactly when the text is a JSON object.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    if (fuzzImportController().extractXrayConfig(text, tessaro::ConfigType::Xray, QString()).isEmpty() ==
        document.isObject())
        std::abort();
    QJsonObject server = document.object();
    ImportController::applyConfigDefaults(server);
    QString warning;
    ImportController::buildMaliciousWarningText(server, warning);
    return 0;
}
