#pragma once
// Runs the built command-line tool with the test server's credentials and
// captures its standard output, standard error and exit status.
#include <string>
#include <vector>

namespace morv8::test {

struct ToolResult {
  int status = -1;
  std::string out;
  std::string err;
};

// How to run the tool: `env` is put before the command as shell text (for
// example "env -u USER"); without `withUser` no --user option is given.
struct ToolEnvironment {
  std::string env;
  bool withUser = true;
};

// Runs build/bin/morv8 --user <test user> ARGS... with MORV8_PASSWORD set in
// its environment.
ToolResult RunTool(const std::vector<std::string>& args, const ToolEnvironment& environment = {});

// Runs a bash script with MORV8_PASSWORD set and $MORV8 naming the built
// tool.
ToolResult RunShell(const std::string& script);

// The lines of a text, without their line feeds.
std::vector<std::string> Lines(const std::string& text);

}  // namespace morv8::test
