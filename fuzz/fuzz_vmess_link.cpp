// Reads arbitrary text as a vmess:// link in both forms: base64 JSON and URL.
#include "fuzz/fuzzinput.h"
#include "transfer/sharelinks/sharelinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &link : fuzzLinks(data, size, "vmess://")) {
        QString alias;
        QString error;
        ShareLinks::parseVmessUrl(link, alias, error);
        ShareLinks::parseVmessLink(link, alias, error);
        // The JSON form's body is base64: feed the raw bytes that way too.
        const QByteArray encoded = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).toBase64();
        ShareLinks::parseVmessLink(QStringLiteral("vmess://") + QString::fromLatin1(encoded), alias, error);
    }
    return 0;
}
