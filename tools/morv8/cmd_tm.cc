// morv8 tm SEQ...: oligo properties without a database, one line per oligo:
// sequence, length, GC %, Tm at 50 nM and 50 mM, enthalpy and entropy.
#include <cstdio>

#include "include/morv8/morv8_batch_oligo.h"
#include "tools/morv8/command.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"tm", "tm SEQ...",
                       "print length, GC, Tm (50 nM, 50 mM), enthalpy and entropy of oligos", Run};
RegisterCommand registered(kCommand);

int Run(Context&, const std::vector<std::string>& args) {
  if (args.empty()) return UsageError(kCommand, "tm takes at least one SEQ");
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
