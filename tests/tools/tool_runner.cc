/*
 * Runs the built morv8 binary, or a bash script, through std::system and returns its exit status
 * with everything it wrote to standard output and standard error. RunTool and RunShell each build
 * one shell command line, quoting every argument, and both pass it to RunCommand. RunCommand sets
 * MORV8_PASSWORD, sends the two streams to files named after this process's ID, then reads and
 * deletes them. Because those file names depend only on the process ID, calls from one process
 * must not overlap.
 */
#include "tests/tools/tool_runner.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/test_database.h"

namespace morv8::test {
namespace {
std::string Quote(const std::string& s) {
  std::string q = "'";
  // Wraps the text in single quotes and writes each embedded quote as '\'', so the shell passes it
  // through unchanged: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
}  // namespace

namespace {

ToolResult RunCommand(const std::string& command) {
  std::string base = std::string(MORV8_BINARY_DIR) + "/test-output/tool_" + std::to_string(getpid());
  // The password reaches the tool through the environment, never through
  // this command line, which every account can read in the process list.
  setenv("MORV8_PASSWORD", DbPassword().c_str(), 1);
  std::system(("mkdir -p " + std::string(MORV8_BINARY_DIR) + "/test-output").c_str());
  // Standard input is /dev/null, so a tool that reads a prompt gets end of file instead of
  // waiting.
  int raw = std::system((command + " </dev/null >" + base + ".out 2>" + base + ".err").c_str());
  ToolResult result;
  // A child stopped by a signal rather than by exit reports -1.
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  result.out = Slurp(base + ".out");
  result.err = Slurp(base + ".err");
  std::remove((base + ".out").c_str());
  std::remove((base + ".err").c_str());
  return result;
}

}  // namespace

ToolResult RunShell(const std::string& script) {
  return RunCommand("MORV8=" + Quote(std::string(MORV8_BINARY_DIR) + "/bin/morv8") + " bash -c " + Quote(script));
}

ToolResult RunTool(const std::vector<std::string>& args, const ToolEnvironment& environment) {
  // The `env` text goes first, so it can change the tool's environment, as `env -u USER` does.
  std::string command = environment.env + " " + std::string(MORV8_BINARY_DIR) + "/bin/morv8";
  if (environment.withUser) command += " --user " + Quote(DbUser());
  for (const std::string& a : args) command += " " + Quote(a);
  return RunCommand(command);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace morv8::test
