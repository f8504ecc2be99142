// Reads arbitrary text as a vless:// link; a link that reads is also written
// back and read again.
#include "fuzz/fuzzinput.h"
#include "transfer/sharelinks/sharelinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A text already carrying the scheme gives one link; other input gives two, the bare text and
    // the prefixed one.
    for (const QString &link : fuzzLinks(data, size, "vless://")) {
        QString alias;
        QString error;
        const QJsonObject config = ShareLinks::parseVlessLink(link, alias, error);
        if (config.isEmpty())
            continue;
        // Missing members and out-of-range indexes yield undefined values that convert to empty
        // ones, so this chain needs no checks between steps.
        const QJsonObject vnext = config.value("outbounds").toArray().at(0).toObject().value("settings").toObject()
                                      .value("vnext").toArray().at(0).toObject();
        // Only address, port and id are carried over; the second reading checks completion, not
        // equality.
        ShareLinks::VlessLinkData written;
        written.address = vnext.value("address").toString();
        written.port = vnext.value("port").toInt();
        written.id = vnext.value("users").toArray().at(0).toObject().value("id").toString();
        ShareLinks::parseVlessLink(ShareLinks::generateVlessLink(written, alias), alias, error);
    }
    return 0;
}
