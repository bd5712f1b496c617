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

// Runs build/bin/morv8 --user <test user> ARGS... with MORV8_PASSWORD set in
// its environment.
ToolResult RunTool(const std::vector<std::string>& args);

// The lines of a text, without their line feeds.
std::vector<std::string> Lines(const std::string& text);

}  // namespace morv8::test
