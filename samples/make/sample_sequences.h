#pragma once
// The sample records every sample file is cut from: three plasmid-like
// sequences with their features and references. The bases come from a fixed
// pseudo-random stream, so the files come out the same on every run.
#include <string>
#include <vector>

namespace morv8::samples {

struct SampleFeature {
  std::string key;       // GenBank feature key
  int start;             // 1-based first base
  int end;               // 1-based last base
  bool complement;       // on the other strand
  std::string label;     // /label and the map's callout text
  std::string product;   // /product of a CDS, else empty
  std::string note;      // /note, may be empty
};

struct SampleReference {
  std::string authors;
  std::string title;
  std::string journal;
};

struct SampleRecord {
  std::string name;
  std::string definition;
  std::string keywords;
  std::string source;
  bool circular;
  std::string comment;
  std::vector<SampleReference> references;
  std::vector<SampleFeature> features;
  std::string sequence;  // lower case, as GenBank files show it
};

// The three records, built once.
const std::vector<SampleRecord>& SampleRecords();

// The reverse complement of a sequence (upper case).
std::string ReverseComplement(const std::string& bases);

}  // namespace morv8::samples
