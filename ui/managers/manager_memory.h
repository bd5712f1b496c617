#pragma once
// What a manager kind remembers for the library's lifetime, across openings
// of its dialog: the header filter texts, the sequence manager's type box and
// the SQL console's last statement and switch. Nothing of it is saved.
#include <string>
#include <vector>

namespace morv8::ui {

struct ConsoleMemory {
  std::string savedSqlText;       // the last statement confirmed, as typed
  int applyToCurrentEntries = 1;  // the "Apply to Current Entries" check box
};

struct ManagerMemory {
  std::vector<std::string> savedFilterTexts;  // one per list column
  int typeFilterChecked = 0;                  // sequence manager only
  ConsoleMemory console;
};

ManagerMemory& SequenceManagerMemory();
ManagerMemory& OligoManagerMemory();

}  // namespace morv8::ui
