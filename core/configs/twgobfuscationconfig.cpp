#include "core/configs/twgobfuscationconfig.h"

namespace tessaro {

TESSARO_DEFINE_OUT_OF_LINE_MEMBERS(TwgObfuscationConfig);

namespace {

using O = TwgObfuscationConfig;
// A new member needs a row here, or it is neither read nor written. The keys are the stored
// format: renaming one orphans values already saved.
constexpr json::TextKey<O> obfuscationTexts[] = {
    {"Jc", &O::jc},
    {"Jmin", &O::jmin},
    {"Jmax", &O::jmax},
    {"S1", &O::s1},
    {"S2", &O::s2},
    {"S3", &O::s3},
    {"S4", &O::s4},
    {"H1", &O::h1},
    {"H2", &O::h2},
    {"H3", &O::h3},
    {"H4", &O::h4},
    {"I1", &O::i1},
    {"I2", &O::i2},
    {"I3", &O::i3},
    {"I4", &O::i4},
    {"I5", &O::i5},
    {"HeaderProtectionKey", &O::headerProtectionKey},
    {"ContentPaddingAddition", &O::contentPaddingAddition},
    {"RekeyAfterTime", &O::rekeyAfterTime},
    {"RekeyTimeout", &O::rekeyTimeout},
    {"RejectAfterTime", &O::rejectAfterTime},
    {"KeepaliveTimeout", &O::keepaliveTimeout},
    {"MaxHandshakeAttempts", &O::maxHandshakeAttempts},
};

} // namespace

std::span<const json::TextKey<TwgObfuscationConfig>> twgObfuscationTexts()
{
    // The span refers to a static array, so it stays valid after the call.
    return obfuscationTexts;
}

} // namespace tessaro
