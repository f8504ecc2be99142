#pragma once

// What the client tells the gateway about itself in its requests.

#include <QLocale>
#include <QString>

namespace ClientInfo {

// The version of this build: four dot-separated numbers.
QString appVersion();
// The operating system's product type (QSysInfo::productType).
QString osVersion();
// The product's display name, "Quenvar".
QString clientName();
// The part of the locale's name before the first "_" (the whole name when
// it has none): "de" for de_DE.
QString languageCode(const QLocale &locale);

} // namespace ClientInfo
