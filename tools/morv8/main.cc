// morv8: the command-line tool over libmorv8.so for batch work.
//   morv8 [--host HOST] [--user USER] [--ssl-ca FILE] COMMAND [ARGS...]
// The password comes from MORV8_PASSWORD, the private server's password file
// or, on a terminal, a prompt without echo. Host-log lines the library sends go to standard error as "morv8: ...".
// Exit status: 0 success, 1 failure, 2 bad usage.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "include/morv8/morv8.h"
#include "tools/morv8/command.h"

namespace {

using morv8::tool::Commands;

intptr_t PrintHostMessage(void*, unsigned message, uintptr_t wParam, intptr_t lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  if (message != 1025 || text == nullptr) return 0;
  if (wParam == 1) std::fprintf(stderr, "morv8: %s\n", text);
  else if (wParam == 20) std::fprintf(stderr, "morv8: map file written: %s\n", text);
  else if (wParam == 16) std::fprintf(stderr, "morv8: text file written: %s\n", text);
  return 0;
}

void IgnoreTimer(void*, unsigned, unsigned) {}

void PrintHelp(FILE* out) {
  std::fprintf(out,
               "usage: morv8 [--host HOST] [--user USER] [--ssl-ca FILE] COMMAND [ARGS...]\n\n"
               "Global options:\n"
               "  --host HOST    MySQL server host (default: localhost)\n"
               "  --user USER    database user (default: the operating-system user)\n"
               "  --ssl-ca FILE  CA certificate the server's TLS certificate must be signed by\n"
               "                 (default: MORV8_SSL_CA); TLS is used whenever the server offers it\n"
               "The password is read from MORV8_PASSWORD, else for the private server's\n"
               "user from its password file, or asked for on a terminal.\n\n"
               "Commands:\n");
  for (const auto& [name, command] : Commands()) {
    if (std::strlen(command.usage) <= 44) std::fprintf(out, "  %-44s %s\n", command.usage, command.summary);
    else std::fprintf(out, "  %s\n  %-44s %s\n", command.usage, "", command.summary);
  }
}

std::string OsUser() {
  if (const char* u = std::getenv("USER"); u && *u) return u;
  char buffer[256];
  if (getlogin_r(buffer, sizeof buffer) == 0) return buffer;
  return "anonymous";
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
    if ((a == "--host" || a == "--user") && i + 1 < args.size()) {
      (a == "--host" ? context.host : context.user) = args[++i];
      continue;
    }
    if (a == "--ssl-ca" && i + 1 < args.size()) {
      // The library reads the CA file's name from the environment.
      setenv("MORV8_SSL_CA", args[++i].c_str(), 1);
      continue;
    }
    if (a.rfind("--", 0) == 0) {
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
  auto found = Commands().find(args[i]);
  if (found == Commands().end()) {
    std::fprintf(stderr, "morv8: unknown command %s\n", args[i].c_str());
    PrintHelp(stderr);
    return morv8::tool::kExitUsage;
  }
  if (context.user.empty()) context.user = OsUser();

  MORV8_HostWindow window{nullptr, PrintHostMessage, IgnoreTimer, nullptr};
  MORV8_SetHostWindow(&window);
  // No idle timer: the tool's connections live for one command.
  const int32_t settings[5] = {0, 0, 1, 0, 0};
  fnMORV8("", settings);
  if (!context.host.empty()) MYSQL_SetServer(context.host.c_str());

  int status = found->second.run(context, std::vector<std::string>(args.begin() + i + 1, args.end()));
  MORV8_SetHostWindow(nullptr);
  return status;
}
