#pragma once

// The drivers this build carries, by container kind. Each protocol driver
// adds its line to builtInDriver (builtindrivers.cpp); VpnProtocol::factory
// asks here when no driver was registered for the kind.

#include "core/catalogue/containerprops.h"

#include <QJsonObject>

class VpnProtocol;

namespace tessaro::vpn {

// A new driver without parent, or null for kinds without one.
VpnProtocol *builtInDriver(DockerContainer container, const QJsonObject &configuration);

} // namespace tessaro::vpn
