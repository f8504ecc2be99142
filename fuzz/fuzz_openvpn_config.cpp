// Parses arbitrary text as a native OpenVPN config and builds the warning
// about its script directives.
#include "fuzz/importfuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonObject server = fuzzImportController().extractOpenVpnConfig(fuzzText(data, size));
    QString warning;
    ImportController::buildMaliciousWarningText(server, warning);
    return 0;
}
