// Parses arbitrary text as an Xray client JSON, and as the client's own
// server JSON whose defaults and warning are applied.
#include "fuzz/importfuzz.h"

#include <QJsonDocument>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = fuzzText(data, size);
    if (fuzzImportController().extractXrayConfig(text, tessaro::ConfigType::Xray, QString()).isEmpty())
        std::abort();
    QJsonObject server = QJsonDocument::fromJson(text.toUtf8()).object();
    ImportController::applyConfigDefaults(server);
    QString warning;
    ImportController::buildMaliciousWarningText(server, warning);
    return 0;
}
