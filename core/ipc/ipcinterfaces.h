#pragma once

// The privileged service's two remote interfaces as the client calls them
// (generated from ipcinterface.rep and ipcprocessinterface.rep). Kept out of
// ipcclient.h so that only code that calls the service pays for them.

#include "core/ipc/ipcclient.h"

#include "rep_ipcinterface_replica.h"
#include "rep_ipcprocessinterface_replica.h"
