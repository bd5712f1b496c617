#pragma once
// Tab-separated output of the tool: one line per row, with tabs and line ends
// inside a value printed as blanks so every row stays one line.
#include <cstdio>
#include <string>

namespace morv8::tool {

std::string OneLine(const char* value);
// Prints the values joined by tabs and a line feed.
void PrintRow(FILE* out, int count, const char* const* values);
// A MORV8_RowCallback that prints each row to the FILE* given as context.
void PrintRowCallback(void* context, int count, const char* const* values);

}  // namespace morv8::tool

namespace morv8::tool {

// Output held back until the command knows it succeeded, so that a command
// that fails half-way prints no rows. It is held in a temporary file: a list
// of a million records does not grow the tool's memory.
class HeldOutput {
 public:
  HeldOutput();
  ~HeldOutput();
  HeldOutput(const HeldOutput&) = delete;
  HeldOutput& operator=(const HeldOutput&) = delete;

  // Where the rows go; standard output itself when no temporary file could
  // be made (then a failure may leave rows printed).
  FILE* file() const { return file_ ? file_ : stdout; }
  // Copies what was held to standard output; false when it could not be
  // written there.
  bool Publish();

 private:
  FILE* file_;
};

}  // namespace morv8::tool
