/*
 * Each accessor owns its own function-local static, created on first call and shared by every
 * opening of that manager. This is how filter texts and console settings carry over from one
 * dialog to the next.
 */
#include "ui/managers/manager_memory.h"

namespace morv8::ui {

ManagerMemory& SequenceManagerMemory() {
  static ManagerMemory memory;
  return memory;
}

ManagerMemory& OligoManagerMemory() {
  static ManagerMemory memory;
  return memory;
}

}  // namespace morv8::ui
