// Fuzz target for the sequence-file parser, without a database: arbitrary
// bytes are parsed as a sequence file into a checking sink. It must never
// crash, never hand over a record without sequence, and return exactly the
// number of records it handed over. Each record is then written back as text
// (GetSeqDescription) and parsed again, which must give the same sequence, and
// its features must survive the annotation text form. The features of the
// record's feature table read whole must survive their text form too, and
// written as a feature table they must read back as as many features.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "companion/annotation_obj.h"
#include "companion/annotation_types.h"
#include "companion/seq_description.h"
#include "seqdata/seq_file_importer.h"

namespace {

using morv8::ANNOTATION_v2;
using morv8::Record32;

void Check(bool condition) {
  if (!condition) std::abort();
}

class CheckingSink : public morv8::SeqRecordSink {
 public:
  bool PutRecord(const Record32& record, const std::string& sequence, const ANNOTATION_v2* features,
                 const char* reference) override {
    Check(!sequence.empty());
    Check(std::strlen(sequence.c_str()) == sequence.size());
    Check(morv8::FieldText(record.name).size() <= 19);
    Check((features == nullptr) == (record.annotationCount == 0));
    if (reference != nullptr) Check(std::strlen(reference) < (1u << 30));
    ++records;
    sequences.push_back(sequence);
    lists.emplace_back(features, features + record.annotationCount);
    names.push_back(morv8::FieldText(record.name));
    tables.push_back(pending != nullptr ? *pending : morv8::AnnotationObj());
    pending = nullptr;
    return true;
  }
  bool PutAnnotatedRecord(const Record32& record, const std::string& sequence, const ANNOTATION_v2* features,
                          const char* reference, const morv8::AnnotationObj* annotations) override {
    pending = annotations;
    return PutRecord(record, sequence, features, reference);
  }
  int records = 0;
  std::vector<morv8::AnnotationObj> tables;
  const morv8::AnnotationObj* pending = nullptr;
  std::vector<std::string> sequences;
  std::vector<std::vector<ANNOTATION_v2>> lists;
  std::vector<std::string> names;
};

void CheckAnnotationText(const std::vector<ANNOTATION_v2>& list) {
  morv8::AnnotationObj obj;
  for (const ANNOTATION_v2& a : list) {
    obj.Add(morv8::AnnotationTypeName(a.type), a.name, a.start, a.end, a.product, a.note, a.direction,
            a.style, a.value);
  }
  std::string text = obj.ExportOriginalString();
  morv8::AnnotationObj back;
  Check(back.ImportString(text.c_str()) == obj.GetSize());
  Check(back.ExportOriginalString() == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  CheckingSink sink;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  int count = morv8::ParseSeqFileText(text, "/fuzz/input.seq", &sink);
  Check(count == sink.records);
  for (int i = 0; i < sink.records; ++i) {
    CheckAnnotationText(sink.lists[i]);
    std::string again = morv8::GetSeqDescription(1, &sink.lists[i], 1, sink.sequences[i].c_str(),
                                                 sink.names[i].c_str(), "DEFINITION  x", 0, 0, 0) +
                        "\n//\n";
    CheckingSink reread;
    Check(morv8::ParseSeqFileText(again, "/fuzz/again.seq", &reread) == 1);
    Check(reread.sequences[0] == sink.sequences[i]);

    const morv8::AnnotationObj& table = sink.tables[i];
    std::string text = table.ExportOriginalString();
    morv8::AnnotationObj back;
    Check(back.ImportString(text.c_str()) == table.GetSize());
    Check(back.ExportOriginalString() == text);
    std::string written = morv8::GetSeqDescription(1, table, 1, sink.sequences[i].c_str(), sink.names[i].c_str(),
                                                   "DEFINITION  x", 0, 0, 0) +
                          "\n//\n";
    CheckingSink tableRead;
    Check(morv8::ParseSeqFileText(written, "/fuzz/table.seq", &tableRead) == 1);
    Check(tableRead.tables[0].GetSize() == table.GetSize());
  }
  return 0;
}
