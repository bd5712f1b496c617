// Record picking and map exchange: the readers and two exports open a manager
// in a picking mode and take over what the user chose.
#include <QWidget>
#include <cstdio>
#include <cstring>

#include "db/app_tables.h"
#include "db/connection_state.h"
#include "include/morv8/morv8_readers.h"
#include "platform/host_log.h"
#include "platform/host_window.h"
#include "platform/prompts.h"
#include "ui/managers/odb_manager_dlg.h"
#include "ui/managers/sdb_manager_dlg.h"

using namespace morv8;

namespace {

QWidget* DialogParent(platform::HostWindow& host) { return static_cast<QWidget*>(host.DialogParent()); }

// Runs the sequence manager in PickMany and returns the chosen positions;
// empty when the user cancelled or chose nothing.
std::vector<int32_t> PickSequencePositions(platform::HostWindow& host) {
  ui::CSDBManagerDlg dialog(DialogParent(host));
  dialog.m_mode = ui::ManagerMode::PickMany;
  if (dialog.DoModal() != platform::IDOK) return {};
  return dialog.m_positions;
}

// The one record a map goes to or comes from: exactly one chosen position
// above 0 in a connected table, which is moved there. 0 otherwise.
int32_t PickOneMapRecord(platform::HostWindow& host) {
  const std::vector<int32_t> positions = PickSequencePositions(host);
  if (positions.size() != 1 || positions[0] < 1) return 0;
  CSeqDBTbl& table = SeqTable();
  if (!table.IsConnected() || !table.MoveTo(positions[0])) return 0;
  return positions[0];
}

// "%-20s%10d": the name left-aligned in 20 columns, the position right-aligned in 10.
std::string SelectionLine(const char* name, int32_t position) {
  const int length = std::snprintf(nullptr, 0, "%-20s%10d", name, position);
  std::string line(static_cast<size_t>(length > 0 ? length : 0), '\0');
  std::snprintf(line.data(), line.size() + 1, "%-20s%10d", name, position);
  return line;
}

}  // namespace

bool MYSQL_GetDBSeq::GetSeqNow() {
  try {
    platform::HostWindow* host = platform::MainWindow();
    if (host == nullptr) return false;
    ui::CSDBManagerDlg dialog(DialogParent(*host));
    dialog.m_mode = ui::ManagerMode::PickOne;
    if (dialog.DoModal() != platform::IDOK) return false;
    type = SeqTable().Type;
    name = dialog.m_name;
    // The texts are the host's from now on; earlier ones are not released.
    sequence = dialog.TakeSequence();
    annotation = dialog.TakeAnnotation();
    return sequence != nullptr;
  } catch (...) {
    return false;
  }
}

int32_t MYSQL_GetDBSeq::GetSelSeqs(std::vector<std::string>& lines) {
  lines.clear();
  try {
    platform::HostWindow* host = platform::MainWindow();
    if (host == nullptr) return 0;
    const std::vector<int32_t> positions = PickSequencePositions(*host);
    if (positions.empty()) return 0;
    CSeqDBTbl& table = SeqTable();
    name = State().sdbName;
    type = table.Type;
    for (int32_t position : positions) {
      if (position < 0) continue;
      // A line names the record at its position; a position the table cannot
      // reach would repeat the previous record's name under another number.
      if (!table.MoveTo(position)) continue;
      lines.push_back(SelectionLine(table.Name.text(), position));
    }
  } catch (...) {
  }
  return static_cast<int32_t>(lines.size());
}

bool MYSQL_GetOligoDBSeq::GetSeqNow() {
  try {
    platform::HostWindow* host = platform::MainWindow();
    if (host == nullptr) return false;
    ui::CODBManagerDlg dialog(DialogParent(*host), ui::ManagerMode::PickOne);
    if (dialog.DoModal() != platform::IDOK) return false;
    names.clear();
    sequences.clear();
    for (size_t i = 0; i < dialog.m_names.size() && i < dialog.m_sequences.size(); ++i) {
      names.push_back(dialog.m_names[i]);
      sequences.push_back(dialog.m_sequences[i]);
    }
    return !names.empty();
  } catch (...) {
    return false;
  }
}

extern "C" MORV8_API int32_t MYSQL_SendMapDataToSDB(const unsigned char* data, int32_t count) {
  try {
    platform::HostWindow* host = platform::MainWindow();
    if (host == nullptr) return 1;
    const int32_t position = PickOneMapRecord(*host);
    if (position < 1) return 1;
    CSeqDBTbl& table = SeqTable();
    // Hosts take the 1 as "done" whatever happened, so a map that was not
    // stored is reported in the host log.
    if (!table.Edit()) {
      HostLog("Map data not stored in record %d: the database is open read-only", position);
      return 1;
    }
    table.Structure.Set(data, data != nullptr && count > 0 ? count : 0);
    if (table.Update() != 1) HostLog("Map data not stored in record %d: the record could not be written", position);
  } catch (...) {
  }
  return 1;
}

extern "C" MORV8_API unsigned char* MYSQL_LoadMapDataFromSDB(int32_t& count) {
  count = 0;
  try {
    platform::HostWindow* host = platform::MainWindow();
    if (host == nullptr) return nullptr;
    if (PickOneMapRecord(*host) < 1) return nullptr;
    const CSeqDBTbl& table = SeqTable();
    const int32_t size = table.Structure.count();
    if (size < 1) return nullptr;
    auto* copy = new unsigned char[static_cast<size_t>(size)];
    std::memcpy(copy, table.Structure.bytes(), static_cast<size_t>(size));
    count = size;
    return copy;
  } catch (...) {
    count = 0;
    return nullptr;
  }
}
