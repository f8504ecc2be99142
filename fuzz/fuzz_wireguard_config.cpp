// Parses arbitrary text as a native WireGuard or TessaroWG config; a plain
// WireGuard server that reads is also switched to obfuscated traffic and
// given the import defaults.
#include "fuzz/importfuzz.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    tessaro::ConfigType type = tessaro::ConfigType::Invalid;
    QJsonObject server = fuzzImportController().extractWireGuardConfig(fuzzText(data, size), type);
    if (server.isEmpty())
        return 0;
    if (type != tessaro::ConfigType::WireGuard && type != tessaro::ConfigType::Twg)
        std::abort();
    if (type == tessaro::ConfigType::WireGuard)
        server = ImportController::processNativeWireGuardConfig(server);
    ImportController::applyConfigDefaults(server);
    return 0;
}
