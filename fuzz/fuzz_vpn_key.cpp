// Reads arbitrary text as a vpn:// key and arbitrary bytes as a key's
// payload; a payload that inflates is written as a key again and must read
// back to the same bytes.
#include "fuzz/importfuzz.h"
#include "transfer/keys/vpnkey.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // A small cap keeps each run short; the cap itself is what is tested.
    constexpr qsizetype limit = 1024 * 1024;
    VpnKey::readVpnKey(fuzzText(data, size), limit);

    QByteArray inflated;
    if (VpnKey::inflate(bytes, inflated, limit) == VpnKey::InflateResult::Inflated) {
        if (inflated.size() > limit)
            std::abort();
        const VpnKey::Payload again = VpnKey::readVpnKey(VpnKey::makeVpnKey(VpnKey::compress(inflated)), limit);
        if (again.tooLarge || again.bytes != inflated)
            std::abort();
    }
    return 0;
}
