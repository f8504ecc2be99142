// Reads arbitrary text as an ssd:// subscription, and the bytes as its JSON.
#include "fuzz/fuzzinput.h"
#include "transfer/sharelinks/sharelinks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString group;
    QStringList errors;
    for (const QString &link : fuzzLinks(data, size, "ssd://"))
        ShareLinks::parseSsdLink(link, group, errors);
    const QByteArray encoded = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)).toBase64();
    ShareLinks::parseSsdLink(QStringLiteral("ssd://") + QString::fromLatin1(encoded), group, errors);
    return 0;
}
