// Reads arbitrary text as a trojan:// link.
#include "fuzz/fuzzinput.h"
#include "transfer/sharelinks/sharelinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &link : fuzzLinks(data, size, "trojan://")) {
        QString alias;
        QString error;
        ShareLinks::parseTrojanLink(link, alias, error);
    }
    return 0;
}
