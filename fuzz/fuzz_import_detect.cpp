// Runs arbitrary text through the whole detection and dispatch of imported
// texts (share links, keys, native configs, server JSON) and arbitrary bytes
// through the QR payload reader.
#include "fuzz/importfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ImportController &controller = fuzzImportController();
    const QString text = fuzzText(data, size);
    ImportController::detectConfigType(text);
    controller.extractConfigFromData(text, QStringLiteral("fuzz.txt"));
    controller.extractConfigFromData(QStringLiteral("vpn://") + text);
    controller.extractConfigFromQr(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
