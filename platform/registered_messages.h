#pragma once
// Registered window messages: a process-wide registry of names to numbers.
// The same name always gives the same number; numbers start at 0xC000 as on
// Windows, so they never collide with fixed messages.
namespace morv8::platform {

unsigned RegisterWindowMessageA(const char* name);
// 0 when the name was never registered.
unsigned LookupWindowMessage(const char* name);

}  // namespace morv8::platform
