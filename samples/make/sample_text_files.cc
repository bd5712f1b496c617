/*
 * Renders the sample records as text files. GenBankText writes each record as a flat-file entry,
 * and FastaText cuts reads from fixed windows of the records. OligoText cuts primers from feature
 * ends and adds the figures ComputeOligoValues returns. All three read the shared records from
 * SampleRecords, so the positions in the read and primer tables are 1-based positions in those
 * sequences.
 */
#include "sample_text_files.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "sample_sequences.h"
#include "seqdata/oligo_values.h"

namespace morv8::samples {
namespace {

std::string Format(const char* format, auto... args) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, args...);
  // snprintf truncates to the 512-byte buffer and NUL-terminates, so the result holds at most 511
  // characters.
  return buffer;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string Location(const SampleFeature& f) {
  const std::string span = Format("%d..%d", f.start, f.end);
  return f.complement ? "complement(" + span + ")" : span;
}

std::string FeatureLines(const SampleRecord& r, const SampleFeature& f) {
  // The key takes a 16-wide field after five spaces, so every location starts in column 22.
  std::string out = Format("     %-16s%s\n", f.key.c_str(), Location(f).c_str());
  auto qualifier = [&](const char* name, const std::string& value, bool quoted) {
    if (value.empty()) return;
    out += Format("                     /%s=%s%s%s\n", name, quoted ? "\"" : "", value.c_str(), quoted ? "\"" : "");
  };
  if (f.key == "source") {
    qualifier("organism", r.source, true);
    qualifier("mol_type", "other DNA", true);
  }
  if (f.key == "gene") qualifier("gene", f.label, true);
  else qualifier("label", f.label, f.label.find(' ') != std::string::npos);
  qualifier("product", f.product, true);
  qualifier("note", f.note, true);
  return out;
}

std::string OriginLines(const std::string& sequence) {
  std::string out = "ORIGIN\n";
  for (size_t line = 0; line < sequence.size(); line += 60) {
    // Each ORIGIN line starts with the 1-based number of its first base, right-aligned in nine
    // columns, followed by up to six blocks of ten bases; base 61 opens the second line.
    out += Format("%9zu", line + 1);
    for (size_t block = line; block < line + 60 && block < sequence.size(); block += 10)
      out += " " + sequence.substr(block, 10);
    out += "\n";
  }
  return out;
}

std::string GenBankRecord(const SampleRecord& r) {
  const int length = static_cast<int>(r.sequence.size());
  // The sequence length goes into the LOCUS line and into each reference's base range.
  std::string out = Format("LOCUS       %-16s %11d bp    DNA     %-8s SYN 01-MAR-2025\n", r.name.c_str(), length,
                           r.circular ? "circular" : "linear");
  out += "DEFINITION  " + r.definition + "\n";
  out += "ACCESSION   " + r.name + "\n";
  out += "KEYWORDS    " + r.keywords + "\n";
  out += "SOURCE      " + r.source + "\n";
  out += "  ORGANISM  " + r.source + "\n";
  for (size_t i = 0; i < r.references.size(); ++i) {
    const SampleReference& ref = r.references[i];
    out += Format("REFERENCE   %zu  (bases 1 to %d)\n", i + 1, length);
    out += "  AUTHORS   " + ref.authors + "\n";
    out += "  TITLE     " + ref.title + "\n";
    out += "  JOURNAL   " + ref.journal + "\n";
  }
  if (!r.comment.empty()) out += "COMMENT     " + r.comment + "\n";
  out += "FEATURES             Location/Qualifiers\n";
  for (const SampleFeature& f : r.features) out += FeatureLines(r, f);
  out += OriginLines(r.sequence);
  out += "//\n";
  return out;
}

struct Read {
  int record;
  int from;  // 1-based
  int length;
  bool reverse;
  const char* name;
  const char* what;
};

constexpr Read kReads[] = {
    {0, 60, 600, false, "read01", "pMRV5 forward read over the cloning site"},
    {0, 3150, 720, true, "read02", "pMRV5 reverse read into the resistance gene"},
    {1, 1, 540, false, "read03", "pMRV3-exp forward read over the reporter start"},
    {2, 1100, 480, false, "read04", "frag8-lin forward read over geneB"},
};

struct Primer {
  int record;
  const char* feature;  // label of the feature the primer sits on
  bool reverse;         // binds at the feature's end, on the other strand
  int length;
  const char* name;
};

constexpr Primer kPrimers[] = {
    {0, "lacZ-alpha", false, 20, "lacZa-F"}, {0, "lacZ-alpha", true, 20, "lacZa-R"},
    {0, "lacI", false, 22, "lacI-F"},        {0, "rop", false, 18, "rop-F"},
    {0, "AmpR", false, 21, "AmpR-F"},        {0, "AmpR", true, 21, "AmpR-R"},
    {1, "rfp", false, 24, "rfp-F"},          {1, "rfp", true, 24, "rfp-R"},
    {1, "KanR", false, 20, "KanR-F"},        {1, "KanR", true, 20, "KanR-R"},
    {2, "geneA", false, 19, "geneA-F"},      {2, "geneB", true, 23, "geneB-R"},
};

const SampleFeature& FeatureNamed(const SampleRecord& r, const std::string& label) {
  for (const SampleFeature& f : r.features)
    if (f.label == label) return f;
  // An unknown label falls back to the first feature, which is the source span in every record.
  return r.features.front();
}

}  // namespace

std::string GenBankText() {
  std::string out;
  for (const SampleRecord& r : SampleRecords()) out += GenBankRecord(r);
  return out;
}

std::string FastaText() {
  std::string out;
  for (const Read& read : kReads) {
    // from is 1-based, hence the -1: read02 takes indexes 3149..3868 of record 0 and is then
    // reverse-complemented.
    std::string bases = Upper(SampleRecords()[read.record].sequence.substr(read.from - 1, read.length));
    if (read.reverse) bases = ReverseComplement(bases);
    out += Format(">%s %s\n", read.name, read.what);
    // FASTA bodies wrap at 60 bases, so a 600-base read takes ten lines.
    for (size_t i = 0; i < bases.size(); i += 60) out += bases.substr(i, 60) + "\n";
  }
  return out;
}

// Primers sit at the start or the end of a feature, read 5' to 3' on their
// own strand. The figures are the ones the oligo table stores.
std::string OligoText() {
  std::string out;
  for (const Primer& p : kPrimers) {
    const SampleRecord& r = SampleRecords()[p.record];
    const SampleFeature& f = FeatureNamed(r, p.feature);
    // The strand the feature reads on decides which end its start is.
    const bool atLowEnd = f.complement == p.reverse;
    // A primer is at the low end when its direction matches the feature's strand. lacZa-R on
    // forward 146..469 with length 20 is not, so it spans 450..469.
    const int from = atLowEnd ? f.start : f.end - p.length + 1;
    std::string bases = Upper(r.sequence.substr(from - 1, p.length));
    // High-end primers are reverse-complemented so they read 5' to 3' on their own strand. AmpR-F,
    // on complement 3230..4090, is one of these and is taken from 4070..4090.
    if (!atLowEnd) bases = ReverseComplement(bases);
    const OligoValues values = ComputeOligoValues(bases);
    // Each primer entry opens with a // line, followed by the name, source span, memo, computed
    // length, GC percent, Tm and the sequence.
    out += "//\n";
    out += Format("NAME %s\n", p.name);
    out += Format("SOURCE %s %d..%d\n", r.name.c_str(), from, from + p.length - 1);
    out += Format("MEMO %s primer at the %s of %s\n", p.reverse ? "reverse" : "forward", p.reverse ? "end" : "start",
                  p.feature);
    out += Format("LENGTH %d\n", values.length);
    out += Format("GC%% %4.1f\n", values.gc);
    out += Format("TM %4.1f\n", values.tm);
    out += Format("SEQ %s\n", bases.c_str());
  }
  return out;
}

}  // namespace morv8::samples
