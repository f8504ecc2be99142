// Reads arbitrary text as an ss:// link, legacy (all base64) and with "@".
#include "fuzz/fuzzinput.h"
#include "transfer/sharelinks/sharelinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    for (const QString &link : fuzzLinks(data, size, "ss://")) {
        QString alias;
        QString error;
        ShareLinks::parseSsLink(link, alias, error);
    }
    const QByteArray encoded = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).toBase64();
    QString alias;
    QString error;
    ShareLinks::parseSsLink(QStringLiteral("ss://") + QString::fromLatin1(encoded), alias, error);
    return 0;
}
