#pragma once

#include <QLatin1String>

namespace tessaro {

// The well-known outside HTTPS site that Xray hides behind wherever no site
// name is set: the default xhttp host of a new server record, the default
// Reality destination and SNI of the server scripts, and the fallback server
// name and host of issued client configs. Keep it a host that serves TLS 1.3
// with HTTP/2 on port 443.
inline constexpr QLatin1String xrayDefaultCamouflageSite{"www.microsoft.com"};

} // namespace tessaro
