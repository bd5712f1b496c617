/*
 * Prints rows as tab-separated lines, either directly or through a row callback whose context is
 * the target FILE*. HeldOutput collects such rows in a temporary file, which Publish copies to
 * standard output; the destructor closes the file.
 */
#include "tools/morv8/row_output.h"

namespace morv8::tool {

std::string OneLine(const char* value) {
  // A null value prints as an empty field, so the row keeps its column count.
  std::string text = value ? value : "";
  for (char& c : text)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return text;
}

void PrintRow(FILE* out, int count, const char* const* values) {
  for (int i = 0; i < count; ++i) {
    if (i > 0) std::fputc('\t', out);
    std::fputs(OneLine(values[i]).c_str(), out);
  }
  std::fputc('\n', out);
}

void PrintRowCallback(void* context, int count, const char* const* values) {
  PrintRow(static_cast<FILE*>(context), count, values);
}

}  // namespace morv8::tool

namespace morv8::tool {

HeldOutput::HeldOutput() : file_(std::tmpfile()) {}

HeldOutput::~HeldOutput() {
  if (file_) std::fclose(file_);
}

bool HeldOutput::Publish() {
  // Without a temporary file the rows already went to standard output, so only the flush remains.
  if (file_ == nullptr) return std::fflush(stdout) == 0;
  std::rewind(file_);
  char buffer[1 << 16];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
    if (std::fwrite(buffer, 1, n, stdout) != n) return false;
  return std::fflush(stdout) == 0;
}

}  // namespace morv8::tool
