#pragma once
// Small operating-system services under their Windows names.
#include <cstdint>
#include <string>

namespace morv8::platform {

struct SYSTEMTIME {
  uint16_t wYear, wMonth, wDayOfWeek, wDay, wHour, wMinute, wSecond, wMilliseconds;
};

// Writes the operating-system user name with its NUL into buffer; *size is the
// buffer's size in, the bytes written (NUL included) out. False when the name
// cannot be had or does not fit.
bool GetUserNameA(char* buffer, uint32_t* size);

// The current UTC time. Tests may fix it with SetFixedSystemTime.
SYSTEMTIME GetSystemTime();
void SetFixedSystemTime(const SYSTEMTIME* time);  // null: the real clock again
// The current local time (the date a user sees on a file). A time fixed with
// SetFixedSystemTime stands for it too.
SYSTEMTIME GetLocalTime();

// The temporary directory with a trailing '/'.
std::string GetTempPathA();

}  // namespace morv8::platform
