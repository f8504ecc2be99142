#pragma once

// The obfuscation values and tunnel parameters of TessaroWG, shared by the
// TessaroWG server and client parts and by the WireGuard client part (a
// plain WireGuard config switched to obfuscated traffic carries them too).

#include "core/configs/jsonfields.h"
#include "core/configs/outoflinemembers.h"

#include <QString>

#include <span>

namespace tessaro {

struct TwgObfuscationConfig
{
    QString jc;   // "Jc": junk packets sent before a handshake
    QString jmin; // "Jmin"
    QString jmax; // "Jmax"
    QString s1;   // "S1": padding of handshake initiations
    QString s2;   // "S2": padding of handshake responses
    QString s3;   // "S3": padding of cookie replies (protocol version 2)
    QString s4;   // "S4": padding of transport data (protocol version 2)
    QString h1;   // "H1".."H4": header values replacing the message types
    QString h2;
    QString h3;
    QString h4;
    QString i1; // "I1".."I5": special junk packet templates
    QString i2;
    QString i3;
    QString i4;
    QString i5;
    QString headerProtectionKey;
    QString contentPaddingAddition;
    QString rekeyAfterTime;
    QString rekeyTimeout;
    QString rejectAfterTime;
    QString keepaliveTimeout;
    QString maxHandshakeAttempts;

    TESSARO_OUT_OF_LINE_MEMBERS(TwgObfuscationConfig);
};

// The (JSON key, member) table of every value above, in stored order.
std::span<const json::TextKey<TwgObfuscationConfig>> twgObfuscationTexts();

} // namespace tessaro
