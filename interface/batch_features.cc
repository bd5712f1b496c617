// The features of an Annotation text as rows, for the command-line tool's
// feature table.
#include <string>
#include <vector>

#include "companion/annotation_obj.h"
#include "include/morv8/morv8_batch_rows.h"

namespace {

// The location as a reader of a feature table writes it: the text the file
// gave when there was one, else the 1-based range the feature spans.
std::string Location(const morv8::AnnotationObj::Feature& f) {
  if (f.HasLocation()) return f.location;
  return std::to_string(f.start + 1) + ".." + std::to_string(f.end);
}

}  // namespace

extern "C" MORV8_API int MORV8_AnnotationFeatures(const char* annotation, MORV8_RowCallback callback,
                                                  void* context) {
  if (annotation == nullptr || callback == nullptr) return 0;
  try {
    morv8::AnnotationObj features;
    features.ImportString(annotation);
    for (const morv8::AnnotationObj::Feature& f : features.features()) {
      const std::vector<std::string> row = {f.type,    Location(f), f.direction == 1 ? "-" : "+",
                                            f.name,    f.product,   f.note};
      const char* texts[6];
      for (size_t i = 0; i < row.size(); ++i) texts[i] = row[i].c_str();
      callback(context, 6, texts);
    }
    return features.GetSize();
  } catch (...) {
    return 0;
  }
}
