#pragma once

// The kinds of an imported text and the result of reading one.

#include "core/errorcodes.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace tessaro {
namespace config_type_ns {
Q_NAMESPACE

// The kind of an imported text.
enum ConfigType : int {
    Tessaro = 0, // the client's own server JSON
    OpenVpn = 1,
    WireGuard = 2,
    Twg = 3, // TessaroWG
    Xray = 4,
    ShadowSocks = 5,
    Backup = 6, // a settings backup file
    Invalid = 7,
};
Q_ENUM_NS(ConfigType)

} // namespace config_type_ns

using ConfigType = config_type_ns::ConfigType;

struct ImportResult
{
    ErrorCode errorCode = ErrorCode::NoError;
    QJsonObject config;     // the server object to add
    QString configFileName; // shown to the user; empty for pasted text
    // The config as text for the user to read before adding it: the native
    // file or share link as given, or the JSON a key holds.
    QString configText;
    // Shown (as rich text) before adding a server that carries an OpenVPN
    // config; empty otherwise.
    QString maliciousWarningText;
    // With an error: what exactly is wrong (rich text, quoted parts), when
    // more can be said than the error code's text.
    QString errorText;
    ConfigType configType = ConfigType::Invalid;
    // A plain WireGuard config (not TessaroWG): the user may switch it to
    // obfuscated traffic (processNativeWireGuardConfig).
    bool isNativeWireGuardConfig = false;
};

} // namespace tessaro
