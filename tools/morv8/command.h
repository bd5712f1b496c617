#pragma once
// The command-line tool's command registry. Each command lives in a file
// cmd_<name>.cc and registers itself with a static RegisterCommand object.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace morv8::tool {

// What every command receives: the global options and the credentials.
class Context {
 public:
  std::string host;  // empty: the library's default ("localhost")
  std::string user;
  bool verbose = false;  // -v: the library's routine log lines too
  // The password from MORV8_PASSWORD, else (for the project user of the
  // private server) from the server's password file, else on a terminal a
  // prompt without echo; never from the command line. Read once, on first use.
  const std::string& Password();

 private:
  bool UsesPrivateServer() const;
  bool havePassword_ = false;
  std::string password_;
};

struct Command {
  const char* name;
  const char* usage;    // e.g. "create-db NAME"
  const char* summary;  // one line for the command list
  int (*run)(Context& context, const std::vector<std::string>& args);
  // More lines for "morv8 help NAME" and "morv8 NAME --help": options and
  // what the output holds. May be null.
  const char* details = nullptr;
};

struct RegisterCommand {
  explicit RegisterCommand(const Command& command);
};

const std::map<std::string, Command>& Commands();

// Prints the command's usage, summary and details.
void PrintCommandHelp(FILE* out, const Command& command);

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Prints "morv8: <message>" to standard error and returns kExitFailure.
int Fail(const std::string& message);
// Prints the message and the command's usage and returns kExitUsage.
int UsageError(const Command& command, const std::string& message);

// Splits args into positional arguments and "--name value" options. Options
// not in `known` (or missing their value) make it return false with a message.
// Options in `flags` take no value and are stored with the value "1".
bool ParseArguments(const std::vector<std::string>& args, const std::vector<std::string>& known,
                    const std::vector<std::string>& flags, std::vector<std::string>* positional,
                    std::map<std::string, std::string>* options, std::string* error);

// Reads a list of record IDs ("1,3,7"; commas or blanks between them), each a
// whole number from 1. False for anything else or an empty list.
bool ParseIds(const std::string& text, std::vector<int>* ids);

// Reads one record ID (a whole number from 1); false for anything else.
bool ParseId(const std::string& text, int* id);

}  // namespace morv8::tool
