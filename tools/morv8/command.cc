/*
 * Shared machinery for the morv8 commands. Each command file registers a Command in a name-keyed
 * map while statics are initialized, and Commands exposes that map. Commands split their arguments
 * with ParseArguments and read IDs with ParseId or ParseIds. They end through Fail, which returns
 * the failure status, or UsageError, which also prints the usage line. Context::Password finds the
 * password once on first use, in order: the environment, the private server, then a terminal
 * prompt.
 */
#include "tools/morv8/command.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "tools/morv8/private_server.h"

namespace morv8::tool {
namespace {
// A function-local static exists before any RegisterCommand in another file runs, whatever order
// the files' statics are initialized in.
std::map<std::string, Command>& Registry() {
  static std::map<std::string, Command> registry;
  return registry;
}

std::string PromptWithoutEcho(const char* prompt) {
  std::fprintf(stderr, "%s", prompt);
  termios old{};
  // tcgetattr fails when stdin is not a terminal, and then echo is neither turned off nor
  // restored.
  bool restore = tcgetattr(STDIN_FILENO, &old) == 0;
  if (restore) {
    termios quiet = old;
    quiet.c_lflag &= ~ECHO;
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  if (restore) tcsetattr(STDIN_FILENO, TCSANOW, &old);
  // The user's Enter was not echoed, so a newline is printed to keep later output on its own line.
  std::fprintf(stderr, "\n");
  return line;
}
}  // namespace

const std::string& Context::Password() {
  // The flag is set before the lookup, so later calls return the cached value even when it is
  // empty, and the prompt appears at most once.
  if (!havePassword_) {
    havePassword_ = true;
    // A set MORV8_PASSWORD, even an empty one, wins and skips both other sources.
    if (const char* env = std::getenv("MORV8_PASSWORD")) return password_ = env;
    if (UsesPrivateServer()) password_ = PrivateServerPassword();
    // The prompt is used only when nothing else gave a password and stdin is a terminal. Otherwise
    // the password stays empty.
    if (password_.empty() && isatty(STDIN_FILENO)) password_ = PromptWithoutEcho("Password: ");
  }
  return password_;
}

// The project user on this machine's server reads the password that
// scripts/db-start.sh keeps in its folder.
bool Context::UsesPrivateServer() const {
  return (host.empty() || host == "localhost") && user == PrivateServerUser();
}

// Registering a second command with the same name replaces the first.
RegisterCommand::RegisterCommand(const Command& command) { Registry()[command.name] = command; }

const std::map<std::string, Command>& Commands() { return Registry(); }

int Fail(const std::string& message) {
  std::fprintf(stderr, "morv8: %s\n", message.c_str());
  return kExitFailure;
}

int UsageError(const Command& command, const std::string& message) {
  std::fprintf(stderr, "morv8: %s\nusage: morv8 [GLOBAL OPTIONS] %s\n(morv8 help %s says more)\n", message.c_str(),
               command.usage, command.name);
  return kExitUsage;
}

void PrintCommandHelp(FILE* out, const Command& command) {
  std::fprintf(out, "usage: morv8 [GLOBAL OPTIONS] %s\n\n%s.\n", command.usage, command.summary);
  if (command.details) std::fprintf(out, "\n%s", command.details);
  std::fprintf(out, "\nGlobal options: see morv8 --help.\n");
}

bool ParseArguments(const std::vector<std::string>& args, const std::vector<std::string>& known,
                    const std::vector<std::string>& flags, std::vector<std::string>* positional,
                    std::map<std::string, std::string>* options, std::string* error) {
  auto contains = [](const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only text longer than "--" that starts with it is an option, so "--" itself and "-x" become
    // positionals.
    if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      if (contains(flags, arg)) {
        (*options)[arg] = "1";
      } else if (contains(known, arg)) {
        if (i + 1 >= args.size()) {
          *error = "option " + arg + " needs a value";
          return false;
        }
        (*options)[arg] = args[++i];
      } else {
        *error = "unknown option " + arg;
        return false;
      }
    } else {
      positional->push_back(arg);
    }
  }
  return true;
}

// IDs may be separated by any run of commas and spaces, so "3, 1,,2" appends 3, 1 and 2 in that
// order. A token like "1-2" stops at '-' and refuses the whole text.
bool ParseIds(const std::string& text, std::vector<int>* positions) {
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ',' || text[i] == ' ') {
      ++i;
      continue;
    }
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text.c_str() + i, &end, 10);
    // The errno check catches values that overflow long, and the range check keeps the int cast
    // exact.
    if (end == text.c_str() + i || errno != 0 || value < 1 || value > INT_MAX) return false;
    if (*end != '\0' && *end != ',' && *end != ' ') return false;
    positions->push_back(static_cast<int>(value));
    // Scanning resumes right after the digits just read.
    i = static_cast<size_t>(end - text.c_str());
  }
  // Text of separators alone yields no ID and counts as invalid.
  return !positions->empty();
}

}  // namespace morv8::tool

namespace morv8::tool {

bool ParseId(const std::string& text, int* id) {
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be one number from 1 to INT_MAX, so "", "0" and "7a" are all refused and
  // leave id untouched.
  if (text.empty() || end == text.c_str() || *end != '\0' || errno != 0 || value < 1 || value > INT_MAX) return false;
  *id = static_cast<int>(value);
  return true;
}

}  // namespace morv8::tool
