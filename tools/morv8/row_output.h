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
