/*
 * Keeps the ordered list of feature keys in one static vector, built on the first call, and maps
 * keys to indexes and indexes to keys over it. FindAnnotationType searches the list in order.
 * AnnotationTypeName turns any bad index into misc_feature. GetAnnotationIDs hands out a heap copy
 * of the list, which the caller must pass back to FreeAnnTypeList with the same count.
 */
#include "companion/annotation_types.h"

#include <cstring>

namespace morv8 {

const std::vector<std::string>& AnnotationTypeNames() {
  // A function-local static is built once and returned by reference, so the c_str() pointers
  // handed out by AnnotationTypeName stay valid for the rest of the program.
  static const std::vector<std::string> kNames = {
      // Fixed by legacy files: indexes 0 to 17.
      "CDS", "gene", "mRNA", "promoter", "terminator", "rep_origin",
      "misc_feature", "primer_bind", "RBS", "exon", "intron", "polyA_signal",
      "sig_peptide", "protein_bind", "LTR", "enhancer", "tRNA", "rRNA",
      // Appended keys.
      "repeat_region", "misc_RNA", "5'UTR", "3'UTR", "mat_peptide",
      "transit_peptide", "misc_binding", "misc_difference", "misc_structure",
      "misc_recomb", "mobile_element", "regulatory", "stem_loop", "ncRNA",
      "precursor_RNA", "prim_transcript", "oriT", "variation", "mutation",
      "modified_base", "primer", "protein", "polyA_site", "-10_signal",
      "-35_signal", "CAAT_signal", "TATA_signal", "attenuator", "D-loop",
      "gap", "intron_start", "V_segment", "C_region", "J_segment", "D_segment",
      "repeat_unit", "satellite", "STS", "site", "misc_signal", "telomere",
      "centromere", "iDNA", "unsure", "conflict", "old_sequence", "propeptide",
      "operon", "tmRNA", "assembly_gap",
      // The rest of the INSDC keys, current and retired.
      "N_region", "S_region", "V_region", "3'clip", "5'clip", "GC_signal",
      "scRNA", "snRNA", "snoRNA", "virion", "allele", "proprotein", "source",
      // Keys of protein records (GenPept).
      "Protein", "Region", "Site", "Bond", "SecStr", "Het", "NonStdResidue"};
  return kNames;
}

int FindAnnotationType(const char* key) {
  if (key == nullptr) return -1;
  const auto& names = AnnotationTypeNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // std::string == const char* compares character by character, so case matters: "Site" gives
    // the protein key's index, while "site" gives the nucleotide key's index.
    if (names[i] == key) return static_cast<int>(i);
  }
  return -1;
}

const char* AnnotationTypeName(int index) {
  const auto& names = AnnotationTypeNames();
  if (index < 0 || static_cast<std::size_t>(index) >= names.size()) {
    // Index 6 is always inside the list, so any out-of-range index, such as -1 from a failed
    // FindAnnotationType, still yields a valid name.
    return names[kMiscFeatureType].c_str();
  }
  return names[static_cast<std::size_t>(index)].c_str();
}

char** GetAnnotationIDs(int* count, int /*reserved*/) {
  const auto& names = AnnotationTypeNames();
  // Every name gets its own new[] block. FreeAnnTypeList therefore deletes count entries and then
  // the array, so it needs the count written here.
  char** list = new char*[names.size()];
  for (std::size_t i = 0; i < names.size(); ++i) {
    list[i] = new char[names[i].size() + 1];
    // The copy includes the terminating NUL, which is the reason for size() + 1.
    std::memcpy(list[i], names[i].c_str(), names[i].size() + 1);
  }
  if (count != nullptr) *count = static_cast<int>(names.size());
  return list;
}

void FreeAnnTypeList(int count, char** list) {
  if (list == nullptr) return;
  for (int i = 0; i < count; ++i) delete[] list[i];
  delete[] list;
}

}  // namespace morv8
