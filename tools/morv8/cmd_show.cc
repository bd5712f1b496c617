// morv8 show NAME ID [--raw]: one sequence record, named by its ID (the ROWID
// list prints): its columns as readable lines, its features as a table, then
// its sequence on a line of its own. With --raw every column as stored.
#include <cstdio>
#include <map>

#include "include/morv8/morv8_batch_rows.h"
#include "tools/morv8/command.h"
#include "tools/morv8/failure.h"
#include "tools/morv8/row_output.h"

namespace morv8::tool {
namespace {

int Run(Context& context, const std::vector<std::string>& args);

const Command kCommand{"show", "show NAME ID [--raw]", "show one sequence record with its features and sequence", Run,
                       "ID is the record's ID as list prints it (its ROWID).\n"
                       "Output: tab-separated lines ID, Name, Type (linear DNA, circular DNA or\n"
                       "protein), Length, Definition, Keyword, Source, Ref, Misc, cds (the sequence\n"
                       "hash), Map (the stored map's size, or none), Features (their number); then the\n"
                       "feature table (type, location, strand, name, product/note), a line \"Sequence\"\n"
                       "and the sequence on one line.\n"
                       "  --raw   every column as stored instead (Type as a number, the features in\n"
                       "          their stored markup, Structure and Sequence as byte counts), then the\n"
                       "          sequence\n"};
// Registers the command under "show" at load time.
RegisterCommand registered(kCommand);

// Gathers the name/value pairs the row callback delivers. The columns map serves lookups by name,
// inOrder keeps the arrival order for --raw, and sequence is held apart.
struct Record {
  std::map<std::string, std::string> columns;
  std::vector<std::pair<std::string, std::string>> inOrder;
  std::string sequence;
};

// Takes only two-value calls. A null name marks the sequence, and a null value becomes an empty
// string. A repeated name keeps its last value in columns but appears twice in inOrder.
void Collect(void* context, int count, const char* const* values) {
  Record& record = *static_cast<Record*>(context);
  if (count != 2) return;
  if (values[0] == nullptr) {
    record.sequence = values[1] ? values[1] : "";
    return;
  }
  record.columns[values[0]] = values[1] ? values[1] : "";
  record.inOrder.emplace_back(values[0], values[1] ? values[1] : "");
}

// For example "1" gives "circular DNA", and an unknown "7" gives "type 7".
std::string TypeWord(const std::string& type) {
  if (type == "0") return "linear DNA";
  if (type == "1") return "circular DNA";
  if (type == "2") return "protein";
  return "type " + type;
}

// Writes straight to stdout, so the success check in Run depends on flushing stdout.
void PrintPair(const std::string& name, const std::string& value) {
  const char* row[] = {name.c_str(), value.c_str()};
  PrintRow(stdout, 2, row);
}

// Expects six values: type, location, strand, name, product and note. The last two are merged, so
// "kinase" and "partial" give "kinase; partial", and an empty product shows the note alone.
void PrintFeature(void*, int count, const char* const* values) {
  if (count != 6) return;
  std::string product = values[4];
  const std::string note = values[5];
  if (product.empty()) product = note;
  else if (!note.empty()) product += "; " + note;
  const char* row[] = {values[0], values[1], values[2], values[3], product.c_str()};
  PrintRow(stdout, 5, row);
}

// The columns map is read with operator[], so a column the record lacks prints as empty instead of
// failing.
void PrintReadable(Record& r) {
  std::map<std::string, std::string>& c = r.columns;
  PrintPair("ID", c["ROWID"]);
  PrintPair("Name", c["Name"]);
  PrintPair("Type", TypeWord(c["Type"]));
  PrintPair("Length", c["Length"]);
  for (const char* text : {"Definition", "Keyword", "Source", "Ref", "Misc", "cds"}) PrintPair(text, c[text]);
  // "0" or an empty Structure prints "none", while "2048" prints "2048 bytes".
  PrintPair("Map", c["Structure"] == "0" || c["Structure"].empty() ? "none" : c["Structure"] + " bytes");
  PrintPair("Features", c["NumAnnotation"]);
  const char* header[] = {"type", "location", "strand", "name", "product/note"};
  PrintRow(stdout, 5, header);
  // Feature rows are parsed from the stored Annotation text and printed by PrintFeature one by
  // one. No context is needed, hence the null pointer.
  MORV8_AnnotationFeatures(c["Annotation"].c_str(), PrintFeature, nullptr);
  std::printf("Sequence\n%s\n", r.sequence.c_str());
}

int Run(Context& context, const std::vector<std::string>& args) {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
  if (!ParseArguments(args, {}, {"--raw"}, &positional, &options, &error)) return UsageError(kCommand, error);
  if (positional.size() != 2) return UsageError(kCommand, "show takes NAME and ID");
  int id = 0;
  if (!ParseId(positional[1], &id)) return UsageError(kCommand, "ID is a record ID from 1, as list prints it");
  const std::string& database = positional[0];
  Record record;
  switch (MORV8_BatchShowSequenceRow(database.c_str(), context.user.c_str(), context.Password().c_str(), id, Collect,
                                     &record)) {
    case MORV8_ROWS_OK:
      break;
    case MORV8_ROWS_NO_RECORD:
      return Fail("no record with ID " + positional[1] + " in " + database + " (list shows the IDs)");
    default:
      return DatabaseFailure(context, "could not read record " + positional[1] + " of " + database);
  }
  // --raw prints the pairs in the order they arrived, followed by the sequence without its
  // "Sequence" heading.
  if (options.count("--raw")) {
    for (const auto& [name, value] : record.inOrder) PrintPair(name, value);
    std::printf("%s\n", record.sequence.c_str());
  } else {
    PrintReadable(record);
  }
  // Output went directly to stdout, so the flush result decides whether the record counts as
  // written.
  return std::fflush(stdout) == 0 ? kExitOk : Fail("could not write the record");
}

}  // namespace
}  // namespace morv8::tool
