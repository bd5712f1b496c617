#pragma once
// The sample text files: GenBank records, FASTA reads and oligos in the
// library's oligo file format. Each function returns the whole file text.
#include <string>

namespace morv8::samples {

std::string GenBankText();
std::string FastaText();
std::string OligoText();

}  // namespace morv8::samples
