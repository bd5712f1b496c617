// CSDBManagerDlg: importing files into the sequence table and exporting
// records as a text file or map files.
#include <strings.h>

#include "db/app_tables.h"
#include "db/connection_state.h"
#include "platform/host_window.h"
#include "platform/prompts.h"
#include "platform/system_services.h"
#include "seqdata/legacy_db_import.h"
#include "seqdata/map_export.h"
#include "seqdata/map_import.h"
#include "seqdata/seq_file_importer.h"
#include "seqdata/seq_record_export.h"
#include "ui/managers/sdb_manager_dlg.h"

namespace morv8::ui {
namespace {

constexpr char kImportFilter[] =
    "Sequence Files(*.seq)|*.seq|Map Files(*.dmp)|*.dmp|Previous DB Files(*.sdb)|*.sdb|All Files(*.*)|*.*||";
// The temporary directory was read into a buffer of 255 characters.
constexpr size_t kTempPathLimit = 255;

bool EndsWithIgnoringCase(const std::string& path, const char* suffix) {
  const size_t n = std::char_traits<char>::length(suffix);
  return path.size() >= n && strcasecmp(path.c_str() + path.size() - n, suffix) == 0;
}

}  // namespace

CSDBManagerDlg::ImportKind CSDBManagerDlg::ImportKindForPath(const std::string& path) {
  if (EndsWithIgnoringCase(path, ".dmp")) return ImportKind::MapFile;
  if (EndsWithIgnoringCase(path, ".sdb")) return ImportKind::LegacyDatabase;
  return ImportKind::SequenceFile;
}

void CSDBManagerDlg::OnImport() {
  platform::FileDialogRequest request;
  request.open = true;
  request.defaultExt = "Seq Database";
  request.flags = platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY;
  request.filter = kImportFilter;
  std::vector<std::string> paths;
  if (!platform::CurrentPrompts().FileDialog(request, &paths) || paths.empty()) return;
  const std::string& path = paths.front();
  CSeqDBTbl& table = SeqTable();
  table.Sequence.compressed = State().compressSequences ? 1 : 0;
  int count = 0;
  switch (ImportKindForPath(path)) {
    case ImportKind::MapFile: count = seqdata::ImportMapFile(path, table); break;
    case ImportKind::LegacyDatabase: count = ImportSeqDBFile(path, table); break;
    case ImportKind::SequenceFile: count = ImportSeqFile(path, table); break;
  }
  if (count <= 0) return;
  UpdateControls();
  FillRecordList();
}

void CSDBManagerDlg::OnExport() {
  std::string folder = platform::GetTempPathA();
  if (folder.size() > kTempPathLimit) folder.resize(kTempPathLimit);
  const std::vector<int32_t> selected = SelectedPositions();
  const std::vector<int> rows(selected.begin(), selected.end());
  const std::vector<int>* chosen = rows.empty() ? nullptr : &rows;
  CSeqDBTbl& table = SeqTable();
  // The current record decides the kind of export: after a fill it is the
  // record after the last listed row, after an edit the edited record.
  if (table.Structure.count() < 1) {
    const std::string file = folder + "Untitled.txt";
    if (ExportSeqRecords(file, table, chosen) == 1)
      platform::SendTextToHost(platform::kHostOpenTextFile, file.c_str());
    return;
  }
  seqdata::ExportMapFiles(folder, table, chosen);
}

}  // namespace morv8::ui
