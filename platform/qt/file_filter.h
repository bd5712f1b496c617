#pragma once
// Converts the library's file filter strings, in the form
// "Description|*.ext|Other|*.a;*.b||", into Qt name filters
// ("Description (*.ext)", "Other (*.a *.b)").
#include <QStringList>
#include <string>

namespace morv8::platform::qt {

// One Qt name filter per description/pattern pair, in order. A description
// that already ends with its pattern list in parentheses is kept as it is;
// otherwise the patterns are appended in parentheses, because Qt reads the
// patterns from the last parenthesised group. A trailing description without
// patterns is dropped.
QStringList NameFiltersFromFilterString(const std::string& filter);

}  // namespace morv8::platform::qt
