/*
 * Bridges the list's header filter bar and the table. ReadHeaderFilterTexts cuts each column's
 * text to 255 bytes, stores it for the manager's memory and feeds it to a HeaderFilterClause. Once
 * the clause is complete, ApplyWhereAndQuery installs its text as the table's WHERE text and
 * re-queries. The caller then refills its list from the new selection.
 */
#include "ui/managers/header_filter.h"

#include "db/sq_lite_tbl.h"
#include "ui/controls/my_list_ctrl.h"

namespace morv8::ui {
namespace {

// The filter text was read into a 256-byte buffer; cut on a character boundary.
std::string Cut255(const QString& text) {
  std::string bytes = text.toStdString();
  if (bytes.size() <= 255) return bytes;
  // Bytes of the form 10xxxxxx are UTF-8 continuation bytes. Stepping back from index 255 to a
  // lead byte drops a partly kept character. For example, a two-byte character at 254–255 leaves
  // bytes[255] as a continuation byte, so end becomes 254 and 254 bytes are kept.
  size_t end = 255;
  while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
  return bytes.substr(0, end);
}

}  // namespace

void ReadHeaderFilterTexts(const CMyListCtrl& list, std::vector<std::string>& savedTexts,
                           HeaderFilterClause& clause) {
  const int columns = list.GetColumnCount();
  // The vector only grows, so saved texts of columns beyond the list's count survive.
  if (static_cast<int>(savedTexts.size()) < columns) savedTexts.resize(static_cast<size_t>(columns));
  for (int i = 0; i < columns; ++i) {
    const std::string text = Cut255(list.GetHeaderCtrl()->GetFilterText(i));
    // Empty texts are stored too, so a cleared filter box is remembered as cleared.
    savedTexts[static_cast<size_t>(i)] = text;
    clause.AddColumnText(i, text);
  }
}

void ApplyWhereAndQuery(SQLiteTbl& table, const std::string& where) {
  table.whereText.SetText(where.c_str());
  table.Query();
}

}  // namespace morv8::ui
