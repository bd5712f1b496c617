#pragma once
// The number of feature marks in a record's annotation text, as stored in
// its NumAnnotation column.
#include <cstdint>
#include <string>

namespace morv8::ui {

// Counts '<' characters; after each counted one the scan resumes two
// characters further on, so the character right after a mark is never
// examined ("<<" counts once) and a mark among the last two characters ends
// the scan. "<a<<b<" gives 3.
int32_t CountAnnotationMarks(const std::string& annotation);

}  // namespace morv8::ui
