// Reads arbitrary text as an OpenVPN config the way openvpn does, and checks
// that the text restricted for an untrusted source has no directive left that
// reaches beyond the tunnel (inside <connection> blocks included), and that
// removing directives never changes how openvpn reads the rest of the text.
#include "core/configs/openvpndirectives.h"

#include <QHash>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool sameDirective(const OpenVpnDirectives::Directive &a, const OpenVpnDirectives::Directive &b)
{
    return a.name == b.name && a.arguments == b.arguments && a.isInline == b.isInline;
}

} // namespace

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
    for (const OpenVpnDirectives::Directive &directive : OpenVpnDirectives::parse(restricted.config)) {
        if (OpenVpnDirectives::reachOf(directive) != OpenVpnDirectives::Reach::None)
            std::abort();
    }
    if (restricted.removed.isEmpty() && restricted.config != text)
        std::abort();

    // An edit that removes some directives leaves every other one read
    // exactly as before, in the same order: nothing hidden comes out.
    const size_t seed = size > 0 ? data[0] : 0;
    const auto picked = [seed](const OpenVpnDirectives::Directive &directive) {
        return ((qHash(directive.name) ^ seed) & 1U) != 0;
    };
    QList<OpenVpnDirectives::Directive> expected;
    for (const OpenVpnDirectives::Directive &directive : directives) {
        if (!picked(directive))
            expected.append(directive);
    }
    const QList<OpenVpnDirectives::Directive> after =
        OpenVpnDirectives::parse(OpenVpnDirectives::withoutDirectives(text, picked));
    if (after.size() != expected.size())
        std::abort();
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (!sameDirective(after.at(i), expected.at(i)))
            std::abort();
    }
    return 0;
}
