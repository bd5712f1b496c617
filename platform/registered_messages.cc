/*
 * Maps message names to numbers in one function-local map shared by the whole process. A name
 * keeps the number it first got, and lookups never add entries.
 */
#include "platform/registered_messages.h"

#include <map>
#include <string>

namespace morv8::platform {
namespace {
std::map<std::string, unsigned>& Registry() {
  static std::map<std::string, unsigned> registry;
  return registry;
}
}  // namespace

unsigned RegisterWindowMessageA(const char* name) {
  if (name == nullptr || *name == '\0') return 0;
  auto& registry = Registry();
  auto it = registry.find(name);
  if (it != registry.end()) return it->second;
  // Numbers follow registration order because the map's size counts the names added before this
  // one, so the third new name gets 0xC002.
  unsigned number = 0xC000u + static_cast<unsigned>(registry.size());
  registry.emplace(name, number);
  return number;
}

unsigned LookupWindowMessage(const char* name) {
  if (name == nullptr) return 0;
  auto& registry = Registry();
  auto it = registry.find(name);
  return it == registry.end() ? 0 : it->second;
}

}  // namespace morv8::platform
