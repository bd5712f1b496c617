#pragma once
// Connecting the sequence database and listing its first records into a
// host list: Name, Definition, Length and the 1-based position, at most
// recordListLimit rows.
#include "include/morv8/morv8_host_controls.h"

namespace morv8 {

// Opens the sequence table with the stored login when the library does not
// regard it as connected, empties the list and fills it. Returns 1 when at
// least one row was listed, else 0.
int ConnectAndListSequences(HostListCtrl& list);

}  // namespace morv8
