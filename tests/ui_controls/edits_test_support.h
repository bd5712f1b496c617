#pragma once
// Helpers shared by the tests of the line-numbered edit, the sequence edit
// and the printed record list.
#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <ostream>
#include <string>

// Readable QString values in test failure messages.
static inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace morv8::ui::testing {

// A fixed-pitch font that is always installed, so character widths are known.
inline QFont MonoFont(int pixels = 14) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setPixelSize(pixels);
  return font;
}

// Runs a shell command and returns its standard output.
inline std::string RunTool(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// The directory for files a test writes, created on demand.
inline std::string OutputDir(const std::string& sub) {
  std::string dir = std::string(MORV8_TEST_OUTPUT_DIR) + "/" + sub;
  RunTool("mkdir -p '" + dir + "'");
  return dir;
}

}  // namespace morv8::ui::testing
