// morv8 tm SEQ...: oligo properties without a database, a header line and
// one line per oligo: sequence, length, GC %, Tm at 50 nM and 50 mM,
// enthalpy and entropy.
#include <cctype>
#include <cstdio>

#include "include/morv8/morv8_batch_oligo.h"
#include "tools/morv8/command.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"tm", "tm SEQ...", "print length, GC, Tm (50 nM, 50 mM), enthalpy and entropy of oligos", Run,
                       "Each SEQ is an oligo of the bases A, C, G and T (any case); other characters\n"
                       "are refused. Output: a header line, then one tab-separated line per oligo:\n"
                       "Sequence, Length, GC% , Tm (degrees C at 50 nM oligo and 50 mM salt),\n"
                       "Enthalpy (kcal/mol) and Entropy (cal/(K mol)) of its nearest neighbours.\n"};
RegisterCommand registered(kCommand);

// The position (from 1) of the first character that is not a base, or 0.
size_t FirstNonBase(const std::string& sequence) {
  for (size_t i = 0; i < sequence.size(); ++i) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(sequence[i])));
    if (c != 'A' && c != 'C' && c != 'G' && c != 'T') return i + 1;
  }
  return 0;
}

int Run(Context&, const std::vector<std::string>& args) {
  if (args.empty()) return UsageError(kCommand, "tm takes at least one SEQ");
  for (const std::string& sequence : args) {
    if (sequence.empty()) return UsageError(kCommand, "an empty SEQ has no Tm");
    if (const size_t at = FirstNonBase(sequence); at != 0)
      return UsageError(kCommand, sequence + ": '" + sequence.substr(at - 1, 1) + "' at position " +
                                      std::to_string(at) + " is not a base; tm takes A, C, G and T only");
  }
  std::printf("Sequence\tLength\tGC%%\tTm\tEnthalpy\tEntropy\n");
  for (const std::string& sequence : args) {
    MORV8_OligoFigures f{};
    if (MORV8_OligoProperties(sequence.c_str(), &f) != 0) return Fail("cannot compute " + sequence);
    std::printf("%s\t%d\t%4.1f\t%4.1f\t%.1f\t%.1f\n", sequence.c_str(), f.length, f.gc, f.tm, f.enthalpy,
                f.entropy);
  }
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
