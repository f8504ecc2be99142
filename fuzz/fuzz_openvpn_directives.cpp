// Reads arbitrary text as an OpenVPN config the way openvpn does, and checks
// that the text restricted for an untrusted source has no directive left that
// runs a program, loads code or writes a file.
#include "transfer/import/openvpndirectives.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<OpenVpnDirectives::Directive> directives = OpenVpnDirectives::parse(text);
    for (const OpenVpnDirectives::Directive &directive : directives) {
        if (directive.firstLine > directive.lastLine)
            std::abort();
    }
    OpenVpnDirectives::dangerousLines(text);
    const OpenVpnDirectives::Restricted restricted = OpenVpnDirectives::restrictUntrusted(text);
    if (!OpenVpnDirectives::dangerousLines(restricted.config).isEmpty())
        std::abort();
    if (restricted.removed.isEmpty() && restricted.config != text)
        std::abort();
    return 0;
}
