// morv8 map-render FILE.dmp OUT [--width PX]
// morv8 map-render NAME ID OUT [--width PX] [--from-features]
// Draws a map file, or the map stored with a database record, as the map
// preview button shows it, on a white ground; the picture's kind follows
// OUT's extension (.png, .svg, .pdf).
#include <cstdlib>

#include "include/morv8/morv8_batch_map.h"
#include "include/morv8/morv8_batch_record_map.h"
#include "tools/morv8/command.h"
#include "tools/morv8/failure.h"
#include "tools/morv8/output_path.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"map-render", "map-render (FILE.dmp | NAME ID) OUT [--width PX] [--from-features]",
                       "draw a map file or a record's map as a PNG, SVG or PDF picture", Run,
                       "  FILE.dmp          a map file\n"
                       "  NAME ID           the map stored with record ID (as list prints it) of NAME\n"
                       "  OUT               the picture: .png, .svg or .pdf (by its extension)\n"
                       "  --width PX        the picture's width, 1 to 16384 pixels (default 800)\n"
                       "  --from-features   for a record without a stored map: draw one from its\n"
                       "                    features (circular or linear by the record's type, bands\n"
                       "                    coloured by feature type, labels from the feature names)\n"
                       "A file that is not a map file, or a record without a map, is an error.\n"};
// Registers the command under "map-render" at load time.
RegisterCommand registered(kCommand);

// A whole positive number of pixels, or 0 when the text is not one.
int ParseWidth(const std::string& text) {
  // Zero can mark failure because valid widths start at 1. "0", "16385" and "80px" all give 0,
  // while "1200" gives 1200.
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 1 || value > 16384) return 0;
  return static_cast<int>(value);
}

// Turns a render result code into an exit status and a message. The source argument is the text
// naming the input, either the file path or "record ID of NAME". Any code not listed ends in the
// cannot-write message.
int Outcome(Context& context, int result, const std::string& source, const std::string& out) {
  switch (result) {
    case MORV8_RENDER_OK:
      return kExitOk;
    case MORV8_RENDER_BAD_MAP:
      return Fail(source + " is not a map file the drawing can read (a linear or circular map)");
    case MORV8_RENDER_NO_RECORD:
      return Fail("there is no " + source + " (list shows the IDs)");
    case MORV8_RENDER_NO_MAP:
      return Fail(source + " has no stored map; --from-features draws one from its features");
    case MORV8_RENDER_NO_DATABASE:
      return DatabaseFailure(context, "could not read " + source);
    default:
      return Fail("cannot write " + out);
  }
}

int Run(Context& context, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  if (!ParseArguments(args, {"--width"}, {"--from-features"}, &positional, &options, &error))
    return UsageError(kCommand, error);
  // Two positionals are the file form and three are the record form. In both, OUT is the last one.
  if (positional.size() != 2 && positional.size() != 3)
    return UsageError(kCommand, "map-render takes FILE.dmp and OUT, or NAME, ID and OUT");
  // The default of 800 applies only when --width is absent. A given but invalid width is a usage
  // error, not a fallback.
  int width = 800;
  if (options.count("--width")) {
    width = ParseWidth(options["--width"]);
    if (width == 0) return UsageError(kCommand, "--width takes a number of pixels from 1 to 16384");
  }
  const std::string& out = positional.back();
  // The picture kind is checked before anything is rendered or read, so a bad extension never
  // touches the database.
  const std::string kind = LowerExtension(out);
  if (kind != "png" && kind != "svg" && kind != "pdf")
    return UsageError(kCommand, "OUT must end in .png, .svg or .pdf");
  // The output path is checked before rendering, so an unwritable OUT fails before any map file or
  // database is opened.
  if (const std::string problem = OutputPathProblem(out); !problem.empty())
    return Fail("cannot write " + out + ": " + problem);
  if (positional.size() == 2) {
    // --from-features only means something for a record, so the file form refuses it instead of
    // ignoring it.
    if (options.count("--from-features")) return UsageError(kCommand, "--from-features is for a database record");
    return Outcome(context, MORV8_BatchRenderMap(positional[0].c_str(), out.c_str(), width), positional[0], out);
  }
  int id = 0;
  // The ID is parsed only in the record form, and must be a whole number from 1 to INT_MAX.
  if (!ParseId(positional[1], &id)) return UsageError(kCommand, "ID is a record ID from 1, as list prints it");
  const int result =
      MORV8_BatchRenderRecordMap(positional[0].c_str(), context.user.c_str(), context.Password().c_str(), id,
                                 out.c_str(), width, options.count("--from-features") ? 1 : 0);
  // Messages name the input as, for example, "record 3 of plasmids".
  return Outcome(context, result, "record " + positional[1] + " of " + positional[0], out);
}

}  // namespace
}  // namespace morv8::tool
