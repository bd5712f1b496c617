// morv8: the command-line tool over libmorv8.so for batch work.
//   morv8 [--host HOST] [--user USER] [--ssl-ca FILE] [-v] COMMAND [ARGS...]
// The password comes from MORV8_PASSWORD, the private server's password file
// or, on a terminal, a prompt without echo. Failures and the library's other
// log lines go to standard error as "morv8: ..."; the routine ones only with -v.
// Exit status: 0 success, 1 failure, 2 bad usage.
#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "include/morv8/morv8.h"
#include "tools/morv8/command.h"
#include "tools/morv8/host_messages.h"

namespace {

using morv8::tool::Commands;

void PrintHelp(FILE* out) {
  std::fprintf(out,
               "usage: morv8 [GLOBAL OPTIONS] COMMAND [ARGS...]\n"
               "       morv8 help COMMAND | morv8 COMMAND --help | morv8 --version\n\n"
               "Global options:\n"
               "  --host HOST     MySQL server host (default: localhost)\n"
               "  --user USER     database user (default: the operating-system account)\n"
               "  --ssl-ca FILE   CA certificate the server's TLS certificate must be signed by\n"
               "                  (default: MORV8_SSL_CA); TLS is used whenever the server offers it\n"
               "  -v, --verbose   also show the library's routine log lines\n"
               "The password is read from MORV8_PASSWORD, else for the private server's user\n"
               "from its password file, or asked for on a terminal.\n"
               "Records are named by their ID, the ROWID that list prints: show, export\n"
               "and oligo-export take the same IDs whatever filter the list used.\n\n"
               "Commands:\n");
  for (const auto& [name, command] : Commands()) {
    if (std::strlen(command.usage) <= 44) std::fprintf(out, "  %-44s %s\n", command.usage, command.summary);
    else std::fprintf(out, "  %s\n  %-44s %s\n", command.usage, "", command.summary);
  }
}

// The operating-system account the tool runs as: $USER when set, else the
// account of the process's user ID (a cron job or a container may have no
// $USER).
std::string OsUser() {
  if (const char* u = std::getenv("USER"); u && *u) return u;
  if (const passwd* account = getpwuid(geteuid()); account && account->pw_name && *account->pw_name)
    return account->pw_name;
  return "anonymous";
}

bool AsksForHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

int Help(const std::vector<std::string>& topics) {
  if (topics.empty()) {
    PrintHelp(stdout);
    return morv8::tool::kExitOk;
  }
  auto found = Commands().find(topics[0]);
  if (found == Commands().end()) {
    std::fprintf(stderr, "morv8: unknown command %s (morv8 --help lists them)\n", topics[0].c_str());
    return morv8::tool::kExitUsage;
  }
  morv8::tool::PrintCommandHelp(stdout, found->second);
  return morv8::tool::kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  morv8::tool::Context context;
  std::vector<std::string> args(argv + 1, argv + argc);
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      PrintHelp(stdout);
      return morv8::tool::kExitOk;
    }
    if (a == "--version") {
      std::printf("morv8 %s\n", MORV8_TOOL_VERSION);
      return morv8::tool::kExitOk;
    }
    if (a == "-v" || a == "--verbose") {
      context.verbose = true;
      continue;
    }
    if ((a == "--host" || a == "--user") && i + 1 < args.size()) {
      (a == "--host" ? context.host : context.user) = args[++i];
      continue;
    }
    if (a == "--ssl-ca" && i + 1 < args.size()) {
      // The library reads the CA file's name from the environment.
      setenv("MORV8_SSL_CA", args[++i].c_str(), 1);
      continue;
    }
    if (a.rfind("-", 0) == 0) {
      std::fprintf(stderr, "morv8: unknown or incomplete option %s\n", a.c_str());
      PrintHelp(stderr);
      return morv8::tool::kExitUsage;
    }
    break;
  }
  if (i >= args.size()) {
    PrintHelp(stderr);
    return morv8::tool::kExitUsage;
  }
  const std::vector<std::string> rest(args.begin() + i + 1, args.end());
  if (args[i] == "help") return Help(rest);
  auto found = Commands().find(args[i]);
  if (found == Commands().end()) {
    std::fprintf(stderr, "morv8: unknown command %s\n", args[i].c_str());
    PrintHelp(stderr);
    return morv8::tool::kExitUsage;
  }
  if (AsksForHelp(rest)) {
    morv8::tool::PrintCommandHelp(stdout, found->second);
    return morv8::tool::kExitOk;
  }
  if (context.user.empty()) context.user = OsUser();

  morv8::tool::ListenToLibrary(context.verbose);
  // No idle timer: the tool's connections live for one command.
  const int32_t settings[5] = {0, 0, 1, 0, 0};
  fnMORV8("", settings);
  if (!context.host.empty()) MYSQL_SetServer(context.host.c_str());

  int status = found->second.run(context, rest);
  morv8::tool::StopListening();
  return status;
}
