/*
 * Finds the private server's folder, project user and password from environment variables, the OS
 * account and a file in that folder. An environment variable that is set but empty counts as
 * unset.
 */
#include "tools/morv8/private_server.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace morv8::tool {
namespace {
std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? v : "";
}
}  // namespace

std::string PrivateServerDir() {
  if (std::string dir = Env("MORV8_DB_DIR"); !dir.empty()) return dir;
  std::string data = Env("XDG_DATA_HOME");
  // With neither variable set, a HOME of "/home/u" gives "/home/u/.local/share/morv8/mariadb".
  if (data.empty()) data = Env("HOME") + "/.local/share";
  return data + "/morv8/mariadb";
}

std::string PrivateServerUser() {
  if (std::string user = Env("MORV8_DB_USER"); !user.empty()) return user;
  if (geteuid() == 0) return "morv8";
  const passwd* entry = getpwuid(geteuid());
  return entry != nullptr ? entry->pw_name : "";
}

std::string PrivateServerPassword() {
  std::ifstream in(PrivateServerDir() + "/password");
  std::string line;
  // Only the first line is read, without its line feed; a missing or unreadable file leaves it
  // empty.
  std::getline(in, line);
  return line;
}

}  // namespace morv8::tool
