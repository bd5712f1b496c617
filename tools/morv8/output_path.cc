/*
 * Checks an output path against the file system before writing. OutputPathProblem inspects both
 * the path and the folder that would hold the file; LowerExtension reads only the string and never
 * touches the disk.
 */
#include "tools/morv8/output_path.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

namespace morv8::tool {

std::string OutputPathProblem(const std::string& path) {
  if (path.empty()) return "no file name given";
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return path + " is a folder";
  const size_t slash = path.find_last_of('/');
  // The folder is everything before the last slash: "out.tsv" checks ".", "/x.tsv" checks "/", and
  // "a/b.tsv" checks "a".
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  if (stat(folder.c_str(), &info) != 0) return "the folder " + folder + " does not exist";
  if (!S_ISDIR(info.st_mode)) return folder + " is not a folder";
  if (access(folder.c_str(), W_OK) != 0) return "the folder " + folder + " may not be written to";
  return "";
}

std::string LowerExtension(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  const size_t slash = path.find_last_of('/');
  // A dot before the last slash belongs to a folder name, so "run.1/out" gives "".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string extension = path.substr(dot + 1);
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}

}  // namespace morv8::tool
