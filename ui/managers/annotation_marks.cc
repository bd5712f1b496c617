/*
 * Counts '<' feature marks in annotation text, skipping the character after each counted mark.
 */
#include "ui/managers/annotation_marks.h"

namespace morv8::ui {

int32_t CountAnnotationMarks(const std::string& annotation) {
  int32_t count = 0;
  size_t at = 0;
  while (at < annotation.size()) {
    if (annotation[at] != '<') {
      ++at;
      continue;
    }
    ++count;
    at += 2;
  }
  return count;
}

}  // namespace morv8::ui
