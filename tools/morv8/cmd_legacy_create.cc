// morv8 legacy-create BASE LABEL [--protein]: creates an empty legacy file set
// BASE.sdb, BASE.ddb and BASE.adb.
#include <cstdio>
#include <map>

#include "include/morv8/morv8_legacy.h"
#include "tools/morv8/command.h"

namespace morv8::tool {
namespace {

// Declared ahead so that kCommand can name Run before its body appears.
int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"legacy-create", "legacy-create BASE LABEL [--protein] [--force]",
                       "create an empty legacy file set BASE.sdb/.ddb/.adb", Run,
                       "  --protein   a set of protein records\n"
                       "  --force     replace a set that exists (without it an existing BASE.sdb,\n"
                       "              .ddb or .adb is left alone and the command fails)\n"};
// Constructing this object at load time adds kCommand to the command registry under
// "legacy-create".
RegisterCommand registered(kCommand);

// A path counts as present only when it opens for reading, so a file that exists but cannot be
// read reports false.
bool Exists(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

int Run(Context&, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  if (!ParseArguments(args, {}, {"--protein", "--force"}, &positional, &options, &error)) return UsageError(kCommand, error);
  if (positional.size() != 2) return UsageError(kCommand, "legacy-create takes BASE and LABEL");
  std::string base = positional[0];
  std::string label = positional[1];
  // Without --force, any one of the three files already present stops the command before anything
  // is removed, so a partial set is left alone too.
  if (!options.count("--force")) {
    for (const char* ext : {".sdb", ".ddb", ".adb"})
      if (Exists(base + ext))
        return Fail(base + ext + " exists; legacy-create replaces a set only with --force");
  }
  // The export always answers 0, so success is judged by the files.
  for (const char* ext : {".sdb", ".ddb", ".adb"}) std::remove((base + ext).c_str());
  // The protein flag is passed as 1 or 0. The earlier removal lets the check below tell a new file
  // from a leftover one.
  CreateSeqDB(base.data(), label.data(), options.count("--protein") ? 1 : 0);
  // All three files must be present afterwards, and the first one missing is the one reported.
  for (const char* ext : {".sdb", ".ddb", ".adb"})
    if (!Exists(base + ext)) return Fail("could not create " + base + ext);
  return kExitOk;
}

}  // namespace
}  // namespace morv8::tool
