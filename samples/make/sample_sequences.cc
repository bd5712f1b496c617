/*
 * Builds the three sample records once and hands them out by reference. Each record's metadata and
 * features are literals. Its bases come from a BaseStream seeded with the record length. Build
 * then writes a start codon into each CDS, so the feature coordinates must lie inside the
 * sequence.
 */
#include "sample_sequences.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace morv8::samples {
namespace {

// A small linear congruential stream: the same bases on every platform.
class BaseStream {
 public:
  explicit BaseStream(uint32_t seed) : state_(seed) {}
  char Next() {
    // A 32-bit linear congruential step. Unsigned overflow wraps modulo 2^32, which makes the
    // stream repeat exactly on every platform.
    state_ = state_ * 1664525u + 1013904223u;
    // Bits 24 and 25 of the state pick the base, because the low bits of such a generator cycle
    // with short periods.
    return "acgt"[(state_ >> 24) & 3];
  }
  std::string Take(int count) {
    std::string s;
    s.reserve(count);
    for (int i = 0; i < count; ++i) s += Next();
    return s;
  }

 private:
  uint32_t state_;
};

// Puts a start codon at the start of a forward CDS (or at the end of one on
// the other strand) so the features read like genes.
void MarkStartCodon(std::string& sequence, const SampleFeature& f) {
  if (f.key != "CDS") return;
  // Positions are 1-based. A forward CDS at 146 gets atg at indexes 145..147. A complement CDS
  // ending at 1750 gets cat, the reverse complement of atg, at 1747..1749, so it reads as a start
  // on the other strand.
  if (!f.complement) sequence.replace(f.start - 1, 3, "atg");
  else sequence.replace(f.end - 3, 3, "cat");
}

SampleRecord Vector5k() {
  SampleRecord r;
  r.name = "pMRV5";
  r.definition = "Cloning vector pMRV5, complete sequence.";
  r.keywords = "cloning vector; ampicillin resistance.";
  r.source = "synthetic construct";
  r.circular = true;
  r.comment = "Sample record written by the MORV8 sample generator.";
  r.references = {
      {"Alder,A. and Birch,B.", "A small high-copy cloning vector", "J. Sample Vectors 4:101-109 (2024)"},
      {"Cedar,C.", "Direct Submission", "Submitted (02-FEB-2025) Sample Lab, Example Street 1, Testville"},
  };
  r.features = {
      {"source", 1, 5000, false, "", "", ""},
      {"promoter", 90, 140, false, "Plac", "", "lac-like promoter"},
      {"CDS", 146, 469, false, "lacZ-alpha", "beta-galactosidase alpha fragment", ""},
      {"misc_feature", 396, 454, false, "MCS", "", "multiple cloning site"},
      {"CDS", 670, 1750, true, "lacI", "lac repressor", ""},
      {"CDS", 2101, 2292, false, "rop", "replication regulator", ""},
      {"rep_origin", 2520, 3108, false, "ori", "", "high-copy origin"},
      {"CDS", 3230, 4090, true, "AmpR", "beta-lactamase", "ampicillin resistance"},
      {"rep_origin", 4300, 4756, false, "f1 ori", "", "single-strand origin"},
  };
  // The seed equals the record length, so each of the three records gets its own stream.
  r.sequence = BaseStream(5000).Take(5000);
  return r;
}

SampleRecord Expression3k() {
  SampleRecord r;
  r.name = "pMRV3-exp";
  r.definition = "Expression vector pMRV3-exp with a tagged reporter gene.";
  r.keywords = "expression vector; kanamycin resistance; reporter.";
  r.source = "synthetic construct";
  r.circular = true;
  r.comment = "Sample record written by the MORV8 sample generator.";
  r.references = {
      {"Dahlia,D., Elm,E. and Fir,F.", "Reporter vectors for quick expression tests",
       "Sample Methods 12:33-41 (2023)"},
  };
  r.features = {
      {"source", 1, 3200, false, "", "", ""},
      {"promoter", 20, 38, false, "Pstrong", "", "phage-like promoter"},
      {"RBS", 80, 86, false, "RBS", "", ""},
      {"CDS", 95, 811, false, "rfp", "red reporter protein", "C-terminal his tag"},
      {"terminator", 850, 897, false, "term", "", ""},
      {"CDS", 1300, 2115, true, "KanR", "aminoglycoside phosphotransferase", ""},
      {"rep_origin", 2400, 2988, false, "ori", "", ""},
  };
  r.sequence = BaseStream(3200).Take(3200);
  return r;
}

SampleRecord Fragment() {
  SampleRecord r;
  r.name = "frag8-lin";
  r.definition = "Linear fragment frag8 with two genes, partial sequence.";
  r.keywords = "PCR fragment.";
  r.source = "synthetic construct";
  r.circular = false;
  r.comment = "";
  r.references = {
      {"Gale,G.", "A linear test fragment", "Unpublished"},
  };
  r.features = {
      {"source", 1, 2400, false, "", "", ""},
      {"gene", 120, 980, false, "geneA", "", ""},
      {"CDS", 120, 980, false, "geneA", "protein A", ""},
      {"CDS", 1200, 2180, true, "geneB", "protein B", "runs on the other strand"},
      {"misc_feature", 2250, 2320, false, "tag site", "", ""},
  };
  r.sequence = BaseStream(2400).Take(2400);
  return r;
}

std::vector<SampleRecord> Build() {
  std::vector<SampleRecord> records = {Vector5k(), Expression3k(), Fragment()};
  for (SampleRecord& r : records)
    for (const SampleFeature& f : r.features) MarkStartCodon(r.sequence, f);
  return records;
}

}  // namespace

const std::vector<SampleRecord>& SampleRecords() {
  // A function-local static builds the records on first use only, and every caller then shares the
  // same vector.
  static const std::vector<SampleRecord> records = Build();
  return records;
}

std::string ReverseComplement(const std::string& bases) {
  std::string out;
  out.reserve(bases.size());
  for (auto it = bases.rbegin(); it != bases.rend(); ++it) {
    switch (std::toupper(static_cast<unsigned char>(*it))) {
      case 'A': out += 'T'; break;
      case 'C': out += 'G'; break;
      case 'G': out += 'C'; break;
      case 'T': out += 'A'; break;
      // Anything other than A, C, G or T, in either case, becomes N.
      default: out += 'N'; break;
    }
  }
  return out;
}

}  // namespace morv8::samples
