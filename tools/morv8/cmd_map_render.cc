// morv8 map-render FILE.dmp OUT.png|OUT.svg [--width PX]: draws a map file as
// the map preview button shows it, on a white ground.
#include <cstdlib>

#include "include/morv8/morv8_batch_map.h"
#include "tools/morv8/command.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"map-render", "map-render FILE.dmp OUT.png|OUT.svg [--width PX]",
                       "draw a map file as a PNG or SVG picture (default width 800)", Run};
RegisterCommand registered(kCommand);

// A whole positive number of pixels, or 0 when the text is not one.
int ParseWidth(const std::string& text) {
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 1 || value > 16384) return 0;
  return static_cast<int>(value);
}

int Run(Context&, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  if (!ParseArguments(args, {"--width"}, {}, &positional, &options, &error)) return UsageError(kCommand, error);
  if (positional.size() != 2) return UsageError(kCommand, "map-render takes FILE.dmp and OUT");
  int width = 800;
  if (options.count("--width")) {
    width = ParseWidth(options["--width"]);
    if (width == 0) return UsageError(kCommand, "--width takes a number of pixels from 1 to 16384");
  }
  switch (MORV8_BatchRenderMap(positional[0].c_str(), positional[1].c_str(), width)) {
    case MORV8_RENDER_OK:
      return kExitOk;
    case MORV8_RENDER_BAD_MAP:
      return Fail("cannot read the map file " + positional[0]);
    default:
      return Fail("cannot write " + positional[1]);
  }
}

}  // namespace
}  // namespace morv8::tool
