// CSDBManagerDlg: adding and editing one record in the entry dialog.
#include <memory>

#include "db/app_tables.h"
#include "db/connection_state.h"
#include "platform/prompts.h"
#include "seqdata/dmp_data_obj.h"
#include "seqdata/map_serialize.h"
#include "ui/managers/annotation_marks.h"
#include "ui/managers/db_entry.h"
#include "ui/managers/sdb_manager_dlg.h"

namespace morv8::ui {
namespace {

// The text fields and the type, from the dialog into the table's record.
void StoreEntryFields(const DBEntry& entry, CSeqDBTbl& table) {
  table.Type = entry.m_type;
  table.Name.SetText(entry.m_name.c_str());
  table.Definition.SetText(entry.m_definition.c_str());
  table.Ref.SetText(entry.m_ref.c_str());
  table.cds.SetText(entry.m_cds.c_str());
  table.Keyword.SetText(entry.m_keyword.c_str());
  table.Annotation.SetText(entry.m_annotation.c_str());
  table.Source.SetText(entry.m_source.c_str());
  table.Misc.SetText(entry.m_misc.c_str());
  table.NumAnnotation = CountAnnotationMarks(entry.m_annotation);
}

void StoreSequence(const std::string& sequence, CSeqDBTbl& table) {
  table.Sequence.compressed = State().compressSequences ? 1 : 0;
  table.Sequence.SetSequence(sequence.c_str());
  table.Length = static_cast<int32_t>(sequence.size());
}

void StoreMap(seqdata::DMPDataObj& map, CSeqDBTbl& table) {
  const std::vector<uint8_t> bytes = seqdata::StoreMapBytes(map);
  table.Structure.Set(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// The record's map for the entry dialog, or null when it has none or its
// stored bytes cannot be read (the dialog then opens without a map).
std::unique_ptr<seqdata::DMPDataObj> LoadRecordMap(const CSeqDBTbl& table) {
  if (table.Structure.count() < 1) return nullptr;
  auto map = std::make_unique<seqdata::DMPDataObj>();
  if (!seqdata::LoadMapFromMemory(*map, table.Structure.bytes(), static_cast<size_t>(table.Structure.count())))
    return nullptr;
  return map;
}

}  // namespace

void CSDBManagerDlg::OnAddRecord() {
  DBEntry entry;
  entry.m_font = State().seqFont;
  if (entry.DoModal() != platform::IDOK) return;
  CSeqDBTbl& table = SeqTable();
  table.AddNew();
  StoreEntryFields(entry, table);
  StoreSequence(entry.m_sequence, table);
  // A map added in the dialog is stored with the record, not dropped.
  if (seqdata::DMPDataObj* map = entry.Map()) StoreMap(*map, table);
  table.Update();
  FillRecordList();
}

void CSDBManagerDlg::OnEditRecord() {
  const int32_t position = FirstSelectedPosition();
  if (position < 1) return;
  CSeqDBTbl& table = SeqTable();
  table.MoveTo(position);

  DBEntry entry;
  entry.m_editable = table.IsWritable() ? 1 : 0;
  entry.m_font = State().seqFont;
  entry.m_name = table.Name.text();
  entry.m_source = table.Source.text();
  entry.m_misc = table.Misc.text();
  entry.m_type = table.Type;
  entry.m_definition = table.Definition.text();
  entry.m_ref = table.Ref.text();
  entry.m_cds = table.cds.text();
  entry.m_keyword = table.Keyword.text();
  entry.m_annotation = table.Annotation.text();
  std::unique_ptr<seqdata::DMPDataObj> map = LoadRecordMap(table);
  // What the map looked like when handed over: a map the user replaced
  // (deleted and added again) differs from it even when the new object
  // happens to sit at the old one's address.
  const std::vector<uint8_t> handedBytes = map ? seqdata::StoreMapBytes(*map) : std::vector<uint8_t>{};
  const bool handedMap = map != nullptr;
  entry.SetMap(map.release());
  bool sequenceGiven = false;
  if (table.Length >= 1 && table.Length <= kMaxEditedLength) {
    if (char* plain = table.Sequence.GetSequence()) {
      entry.m_sequence = plain;
      delete[] plain;
      sequenceGiven = true;
    }
  }
  if (entry.DoModal() != platform::IDOK) return;

  if (!table.Edit()) {
    // A read-only table writes nothing; the list shows what is stored.
    FillRecordList();
    return;
  }
  StoreEntryFields(entry, table);
  if (sequenceGiven && entry.m_sequenceChanged) StoreSequence(entry.m_sequence, table);
  seqdata::DMPDataObj* held = entry.Map();
  if (held == nullptr) {
    // Deleting the map empties Structure; stored bytes the dialog could not
    // read, and so never showed, stay as they are.
    if (handedMap) table.Structure.Free();
  } else if (!handedMap || seqdata::StoreMapBytes(*held) != handedBytes) {
    StoreMap(*held, table);
  }
  table.Update();
  FillRecordList();
}

}  // namespace morv8::ui
