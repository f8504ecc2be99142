/*
 * Reports an empty mask; a null error pointer skips the code.
 */
#include "platform/system/drives.h"

#include "platform/platformerrors.h"

namespace tessaro::platform {

quint32 logicalDrives(quint32 *error)
{
    if (error)
        *error = kErrorNotSupported;
    return 0;
}

} // namespace tessaro::platform
