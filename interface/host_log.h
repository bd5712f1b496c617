#pragma once
// HostLog lives with the host channel in the platform layer so that every
// layer can report; this header is the name the exports use.
#include "platform/host_log.h"
