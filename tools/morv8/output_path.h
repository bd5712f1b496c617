#pragma once
// Checks on a file the tool is about to write, so that a failure can say
// why ("the folder out/ does not exist") instead of only that it failed.
#include <string>

namespace morv8::tool {

// "" when a file can be written at path as far as the folder tells, else the
// reason: the folder does not exist, is not a folder, may not be written to,
// or path names a folder.
std::string OutputPathProblem(const std::string& path);

// The extension of path in lower case, without the dot ("" when none).
std::string LowerExtension(const std::string& path);

}  // namespace morv8::tool
