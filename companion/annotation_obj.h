#pragma once
// AnnotationObj: a record's feature list as the `Annotation` column holds it.
//
// Text form (ExportOriginalString / ImportString): one block per feature,
//
//   <type|name|start|end|product|note|direction|style|value>
//
// with no separator between blocks. `type` is the feature key (CDS, gene,
// ...), start/end and direction/style are decimal integers, value a decimal
// float written with enough digits to read back exactly. Inside a field the
// characters '%', '<', '>', '|', CR and LF are written as %25, %3C, %3E, %7C,
// %0D and %0A. So every block begins with exactly one '<' and no other '<'
// appears in the text: the record commands count features by their '<' marks.
//
// A feature read from a feature table carries more: its location exactly as
// written and all its qualifiers in order, as further fields of its block,
//
//   <type|name|start|end|product|note|direction|style|value|location|/q1|/q2...>
//
// where each qualifier is "/key=value" with the value as the file wrote it
// (quotes kept; a value over several lines joined into one) or "/key" for a
// qualifier without value (/pseudo). Such a block still has the nine fields
// of the old form: name, product and note summarise the qualifiers, start and
// end span the ranges on this sequence, direction is 1 on the complementary
// strand. An old-form block (nine fields) reads and writes as it always did;
// so does a block whose tenth field does not read as a location.
//
// ImportString is lenient because users edit the text by hand: text between
// blocks is ignored, missing trailing fields are empty or 0, a number that
// cannot be read is 0, and a block without its closing '>' runs to the end of
// the text. A block whose type field is empty is skipped.
#include <string>
#include <vector>

#include "companion/annotation_v2.h"

namespace morv8 {

class AnnotationObj {
 public:
  // One feature as held here; texts are not cut to the ANNOTATION_v2 widths
  // until GetAnnList.
  // A qualifier of a feature table: /key=value, or /key alone.
  struct Qualifier {
    std::string key;
    std::string value;  // as written, enclosing quotes included
    bool hasValue = true;
    bool operator==(const Qualifier&) const = default;
  };

  struct Feature {
    std::string type;
    std::string name;
    int start = 0;
    int end = 0;
    std::string product;
    std::string note;
    int direction = 0;
    int style = 0;
    float value = 0.0f;
    // The location as written; empty for a feature of the old form.
    std::string location;
    std::vector<Qualifier> qualifiers;
    bool operator==(const Feature&) const = default;
    bool HasLocation() const { return !location.empty(); }
  };

  AnnotationObj() = default;
  ~AnnotationObj() = default;

  // Appends one feature; null texts are empty. Returns the new size.
  int Add(const char* type, const char* name, int start, int end,
          const char* product, const char* note, int direction, int style,
          float value);

  // Appends a feature as it is. Returns the new size.
  int AddFeature(Feature feature);

  // The whole list as one text (format above); "" for an empty list.
  std::string ExportOriginalString() const;

  // Number of features held.
  int GetSize() const { return static_cast<int>(features_.size()); }

  // Replaces the list with the features read from `text` (null: emptied).
  // Returns the number of features read.
  int ImportString(const char* text);

  // Replaces the contents of *list with the features as ANNOTATION_v2
  // records: the type name becomes its index (misc_feature when unknown),
  // texts are cut to their field widths. A feature with a location gives one
  // record per range on this sequence, marked in `part` when there are
  // several (kPartOfMany, the first also kPartFirst) and for partial ends;
  // ranges on another entry give none. With `owners`, (*owners)[i] is the
  // index in features() of the feature that record i comes from.
  void GetAnnList(std::vector<ANNOTATION_v2>* list, std::vector<int>* owners = nullptr) const;

  const std::vector<Feature>& features() const { return features_; }

 private:
  std::vector<Feature> features_;
};

}  // namespace morv8
