#pragma once
// The widget side of a manager's header filter: reading the texts typed into
// the record list's filter bar, and putting a built filter into force on the
// table. The clause itself is built by HeaderFilterClause.
#include <string>
#include <vector>

#include "ui/managers/header_filter_clause.h"

namespace morv8 {
class SQLiteTbl;
}

namespace morv8::ui {

class CMyListCtrl;

// Reads the filter text of every header column (at most 255 bytes each),
// stores it in savedTexts[i] (empty ones too; savedTexts grows to the column
// count when shorter) and adds its clause to clause.
void ReadHeaderFilterTexts(const CMyListCtrl& list, std::vector<std::string>& savedTexts,
                           HeaderFilterClause& clause);

// Replaces the table's WHERE text (empty: no WHERE clause) and re-queries its
// selection.
void ApplyWhereAndQuery(SQLiteTbl& table, const std::string& where);

}  // namespace morv8::ui
