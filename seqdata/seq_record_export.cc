#include "seqdata/seq_record_export.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "companion/annotation_obj.h"
#include "companion/seq_description.h"
#include "db/connection_state.h"
#include "db/seq_db_tbl.h"

namespace morv8 {
namespace {

std::string Keyword(const char* keyword) {
  std::string out = keyword;
  if (out.size() < 12) out.resize(12, ' ');
  return out;
}

void ReplaceAll(std::string* text, const std::string& from, const std::string& to) {
  std::size_t at = 0;
  while ((at = text->find(from, at)) != std::string::npos) {
    text->replace(at, from.size(), to);
    at += to.size();
  }
}

// The stored reference blocks (<a="authors" j="journal">) as readable text.
std::string ReadableReference(std::string ref) {
  std::replace(ref.begin(), ref.end(), '<', ' ');
  std::replace(ref.begin(), ref.end(), '>', ' ');
  std::replace(ref.begin(), ref.end(), '"', ' ');
  ReplaceAll(&ref, "a=", "Authors:");
  ReplaceAll(&ref, "j=", "Journal:");
  return ref;
}

// One record's text, the record being the table's current one.
std::string RecordText(CSeqDBTbl& table, bool descriptions) {
  std::string heading = BuildExportHeading(table);
  // The feature list goes to the writer whole rather than as ANNOTATION_v2
  // entries: a feature read from a feature table keeps qualifiers and a
  // location that no fixed-width entry can hold.
  AnnotationObj features;
  if (table.Annotation.HasText()) features.ImportString(table.Annotation.text());
  std::unique_ptr<char[]> sequence;
  if (table.Length > 0 && table.Sequence.count() >= 1) sequence.reset(table.Sequence.GetSequence());
  return GetSeqDescription(descriptions ? 1 : 0, features, sequence ? 1 : 0, sequence.get(),
                           table.Name.text(), heading.c_str(), 0, 0, 0) +
         "\n//\n";
}

bool WriteFile(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "w+");
  if (file == nullptr) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

std::string BuildExportHeading(CSeqDBTbl& table) {
  std::string heading = Keyword("DEFINITION") + table.Definition.text();
  heading += "\n" + Keyword("KEYWORDS") + table.Keyword.text();
  heading += "\n" + Keyword("SOURCE") + table.Source.text();
  heading += "\n" + Keyword("MISC") + table.Misc.text();
  heading += "\n" + Keyword("REFERENCE") + "\n";
  heading += ReadableReference(table.Ref.text());
  return heading;
}

int ExportSeqRecords(const std::string& path, CSeqDBTbl& table, const std::vector<int>* rows) {
  if (!table.IsConnected() || table.RowCount() < 1) return 0;
  if (!table.MoveTo(1)) return 0;
  int count = table.RowCount();
  if (rows != nullptr) count = std::min(count, static_cast<int>(rows->size()));
  bool descriptions = State().exportDescriptionFlag;
  std::string out;
  for (int i = 0; i < count; ++i) {
    if (table.IsEOF()) break;
    if (rows != nullptr) {
      // A record that could not be read fails the export; it is not left out.
      if ((*rows)[i] >= 1 && !table.MoveTo((*rows)[i])) return 0;
      if ((*rows)[i] < 1 || table.IsEOF()) break;
    }
    out += RecordText(table, descriptions);
    if (rows == nullptr && !table.MoveNext()) return 0;
  }
  return WriteFile(path, out) ? 1 : 0;
}

}  // namespace morv8
