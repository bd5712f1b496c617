#include "seqdata/seq_record_export.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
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

// Appends one record's text, the record being the table's current one.
void AppendRecordText(CSeqDBTbl& table, bool descriptions, std::string* out) {
  std::string heading = BuildExportHeading(table);
  // The feature list goes to the writer whole rather than as ANNOTATION_v2
  // entries: a feature read from a feature table keeps qualifiers and a
  // location that no fixed-width entry can hold.
  AnnotationObj features;
  if (table.Annotation.HasText()) features.ImportString(table.Annotation.text());
  std::unique_ptr<char[]> sequence;
  if (table.Length > 0 && table.Sequence.count() >= 1) sequence.reset(table.Sequence.GetSequence());
  *out += GetSeqDescription(descriptions ? 1 : 0, features, sequence ? 1 : 0, sequence.get(), table.Name.text(),
                            heading.c_str(), 0, 0, 0);
  *out += "\n//\n";
}

bool WriteFile(const std::string& path, const std::string& text) {
  FILE* file = std::fopen(path.c_str(), "w+");
  if (file == nullptr) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && ok;
}

}  // namespace

std::string BuildExportHeading(CSeqDBTbl& table) {
  std::string heading;
  heading.reserve(256);
  heading.append(Keyword("DEFINITION")).append(table.Definition.text());
  heading.append("\n").append(Keyword("KEYWORDS")).append(table.Keyword.text());
  heading.append("\n").append(Keyword("SOURCE")).append(table.Source.text());
  heading.append("\n").append(Keyword("MISC")).append(table.Misc.text());
  heading.append("\n").append(Keyword("REFERENCE")).append("\n");
  heading.append(ReadableReference(table.Ref.text()));
  return heading;
}

namespace {

// Records are read a window at a time, one statement for many records, not
// one statement each: the round trips, not the text, took most of an export's
// time. The window's records come back in ROWID order and are put in the
// list's order here; a record another client removed meanwhile is exported
// blank, as a cursor move to it would leave the fields.
constexpr int kRecordsPerRead = 128;

// The statement that reads the records at positions [first, last). The server
// reads a span of the key four times faster than the same records named one
// by one, so a window whose ids lie close together (as in a selection without
// ordering) is read as the span, at most twice as many records as needed.
std::string WindowStatement(CSeqDBTbl& table, const std::vector<int>& positions, std::size_t first,
                            std::size_t last) {
  std::vector<int32_t> ids;
  for (std::size_t i = first; i < last; ++i) ids.push_back(table.RowIdAt(positions[i] - 1));
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::string sql = std::string("SELECT * FROM ") + table.TableName() + " WHERE ROWID ";
  if (static_cast<int64_t>(ids.back()) - ids.front() + 1 <= 2 * static_cast<int64_t>(ids.size()))
    return sql + "BETWEEN " + std::to_string(ids.front()) + " AND " + std::to_string(ids.back());
  sql += "IN (";
  for (std::size_t i = 0; i < ids.size(); ++i) sql += (i == 0 ? "" : ",") + std::to_string(ids[i]);
  return sql + ")";
}

// Exports the records at `positions` (valid 1-based positions of the
// selection) to `out`; false when the server does not answer.
bool AppendRecords(CSeqDBTbl& table, const std::vector<int>& positions, bool descriptions, std::string* out) {
  for (std::size_t first = 0; first < positions.size(); first += kRecordsPerRead) {
    std::size_t last = std::min(positions.size(), first + kRecordsPerRead);
    std::string sql = WindowStatement(table, positions, first, last);
    MYSQL_RES* result = table.Execute(sql.c_str());
    // A connection lost once is made anew by the cursor move, which reads
    // again on a new connection, and the window is read again.
    if (result == nullptr && table.ConnectionLost() && table.MoveTo(positions[first]))
      result = table.Execute(sql.c_str());
    if (result == nullptr) return false;
    std::map<int32_t, MYSQL_ROW_OFFSET> rowOf;
    for (MYSQL_ROW_OFFSET at = mysql_row_tell(result); MYSQL_ROW row = mysql_fetch_row(result);
         at = mysql_row_tell(result)) {
      if (row[0] != nullptr) rowOf[std::atoi(row[0])] = at;
    }
    for (std::size_t i = first; i < last; ++i) {
      auto found = rowOf.find(table.RowIdAt(positions[i] - 1));
      if (found != rowOf.end()) {
        mysql_row_seek(result, found->second);
        table.FetchRow(result);
      } else {
        table.FetchRow(nullptr);
      }
      AppendRecordText(table, descriptions, out);
    }
    mysql_free_result(result);
    // The whole text is held before the file is made: room for all of it,
    // judged from the records so far, saves copying it again and again.
    if (first == 0 && last < positions.size())
      out->reserve(out->size() / last * positions.size() * 11 / 10);
  }
  return true;
}

}  // namespace

int ExportSeqRecords(const std::string& path, CSeqDBTbl& table, const std::vector<int>* rows) {
  if (!table.IsConnected() || table.RowCount() < 1) return 0;
  if (!table.MoveTo(1)) return 0;
  int count = table.RowCount();
  if (rows != nullptr) count = std::min(count, static_cast<int>(rows->size()));
  // The list ends at the first position outside the selection.
  std::vector<int> positions;
  positions.reserve(count);
  for (int i = 0; i < count; ++i) {
    int position = rows != nullptr ? (*rows)[i] : i + 1;
    if (position < 1 || position > table.RowCount()) break;
    positions.push_back(position);
  }
  std::string out;
  // A record that could not be read must not pass for the one before it: the
  // export fails and writes nothing.
  if (!AppendRecords(table, positions, State().exportDescriptionFlag, &out)) return 0;
  // The cursor ends where moving through the records would leave it.
  if (!positions.empty()) table.MoveTo(rows != nullptr ? positions.back() : positions.back() + 1);
  return WriteFile(path, out) ? 1 : 0;
}

}  // namespace morv8
