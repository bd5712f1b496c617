// CODBManagerDlg: adding and editing one oligo in the entry dialog, importing
// an oligo file and exporting oligos as a text file for the host.
#include <strings.h>

#include "db/app_tables.h"
#include "platform/host_window.h"
#include "platform/prompts.h"
#include "platform/system_services.h"
#include "seqdata/oligo_file.h"
#include "seqdata/oligo_values.h"
#include "ui/managers/codb_entry.h"
#include "ui/managers/odb_manager_dlg.h"

namespace morv8::ui {
namespace {

constexpr char kImportFilter[] = "Sequence Files(*.seq)|*.seq|Previous DB Files(*.odb)|*.odb|All Files(*.*)|*.*||";
// The temporary directory was read into a buffer of 255 characters.
constexpr size_t kTempPathLimit = 255;

// The four texts from the dialog, and the values computed from the sequence
// as every stored oligo has them.
void StoreEntry(const CODBEntry& entry, COligoTbl& table) {
  table.Name.SetText(entry.m_name.c_str());
  table.Source.SetText(entry.m_source.c_str());
  table.Memo.SetText(entry.m_memo.c_str());
  table.Sequence.SetText(entry.m_sequence.c_str());
  const OligoValues values = ComputeOligoValues(entry.m_sequence);
  table.Length = values.length;
  table.GC = values.gc;
  table.Tm = values.tm;
}

bool IsLegacyOligoFile(const std::string& path) {
  return path.size() >= 4 && strcasecmp(path.c_str() + path.size() - 4, ".odb") == 0;
}

}  // namespace

void CODBManagerDlg::OnAddRecord() {
  CODBEntry entry;
  entry.m_editable = 1;
  if (entry.DoModal() != platform::IDOK) return;
  COligoTbl& table = OligoTable();
  // AddNew refuses a table that is not writable or not connected; Update
  // then writes nothing.
  table.AddNew();
  StoreEntry(entry, table);
  table.Update();
  FillRecordList();
}

void CODBManagerDlg::OnEditRecord() {
  const int32_t position = FirstSelectedPosition();
  if (position < 1) return;
  COligoTbl& table = OligoTable();
  if (!table.MoveTo(position)) return;
  CODBEntry entry;
  entry.m_name = table.Name.text();
  entry.m_source = table.Source.text();
  entry.m_memo = table.Memo.text();
  entry.m_sequence = table.Sequence.text();
  entry.m_editable = table.IsWritable() ? 1 : 0;
  if (entry.DoModal() != platform::IDOK) return;
  if (table.Edit()) {
    StoreEntry(entry, table);
    table.Update();
  }
  FillRecordList();
}

void CODBManagerDlg::OnImport() {
  platform::FileDialogRequest request;
  request.open = true;
  request.defaultExt = "All";
  request.flags = platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY;
  request.filter = kImportFilter;
  std::vector<std::string> paths;
  if (!platform::CurrentPrompts().FileDialog(request, &paths) || paths.empty()) return;
  const std::string& path = paths.front();
  // The filter offers the older oligo database files, but nothing reads them.
  if (IsLegacyOligoFile(path)) return;
  if (ImportOligoFile(path, OligoTable()) > 0) FillRecordList();
}

void CODBManagerDlg::OnExport() {
  std::string folder = platform::GetTempPathA();
  if (folder.size() > kTempPathLimit) folder.resize(kTempPathLimit);
  const std::string file = folder + "Untitled.txt";
  const std::vector<int32_t> selected = SelectedPositions();
  const std::vector<int> rows(selected.begin(), selected.end());
  // One selected row is where the list's cursor happens to be, not a choice:
  // the whole selection is written then.
  const std::vector<int>* chosen = rows.size() >= 2 ? &rows : nullptr;
  if (ExportOligoFile(file, OligoTable(), chosen)) platform::SendTextToHost(platform::kHostOpenTextFile, file.c_str());
}

}  // namespace morv8::ui
