#pragma once

// The drive letters in use, as a bit mask (bit 0 is A). Linux has no drive
// letters: the mask is empty and the call reports that it is not supported.

#include <QtGlobal>

namespace tessaro::platform {

// The mask of drive letters in use; 0 on failure, with the system's error
// code in *error.
quint32 logicalDrives(quint32 *error);

} // namespace tessaro::platform
