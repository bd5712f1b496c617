// The server's reason for the last failed batch call.
#include "include/morv8/morv8_batch_rows.h"

extern "C" MORV8_API const char* MORV8_BatchServerError(void) { return ""; }
