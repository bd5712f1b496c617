/*
 * Recognises a reference sub-keyword at the very start of a line and reports where its value
 * begins.
 */
#include "seqdata/reference_keywords.h"

#include <cstring>

namespace morv8 {

bool ColumnOneReferenceKeyword(const char* line, std::size_t* valueStart) {
  static const char* const kKeywords[] = {"AUTHORS", "CONSRTM", "TITLE", "JOURNAL",
                                          "MEDLINE", "PUBMED",  "REMARK"};
  if (line == nullptr) return false;
  for (const char* keyword : kKeywords) {
    std::size_t n = std::strlen(keyword);
    if (std::strncmp(line, keyword, n) != 0) continue;
    // The keyword must end at a blank or the line end, so a word such as TITLES is no match.
    if (line[n] != '\0' && line[n] != ' ' && line[n] != '\t') continue;
    while (line[n] == ' ' || line[n] == '\t') ++n;
    if (valueStart != nullptr) *valueStart = n;
    return true;
  }
  return false;
}

}  // namespace morv8
