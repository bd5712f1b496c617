#include "interface/map_picture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "platform/qt/qpainter_surface.h"
#include "ui/map/map_preview.h"

namespace morv8 {
namespace {

constexpr int kDefaultWidth = 800;
constexpr int kLargestSide = 16384;

bool EndsWith(const std::string& path, const char* tail) {
  const std::string t = tail;
  if (path.size() < t.size()) return false;
  std::string end = path.substr(path.size() - t.size());
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
  return end == t;
}

// Qt wants a runtime folder of the user's own and warns on standard error
// when a session gives none (a cron job, a container, ssh without a login
// session); one is made as Qt would, owner-only.
void EnsureRuntimeFolder() {
  if (std::getenv("XDG_RUNTIME_DIR") != nullptr) return;
  const std::string folder = "/tmp/runtime-morv8-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);
  struct stat info {};
  if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
      (info.st_mode & 0777) == 0700)
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

// Fonts and painting need a GUI application; a command-line process has
// none, so one is made for the call on the headless platform.
std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EnsureRuntimeFolder();
  static int argc = 1;
  static char name[] = "morv8";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

bool IsDrawableMap(const seqdata::DMPDataObj& map) {
  return map.MapType() == seqdata::DMPDataObj::kLinear || map.MapType() == seqdata::DMPDataObj::kCircular;
}

bool SaveMapPicture(seqdata::DMPDataObj& map, const std::string& outPath, int width) {
  const int w = width <= 0 ? kDefaultWidth : std::min(width, kLargestSide);
  const int h = ui::MapPreviewHeight(map, w);
  const auto app = EnsureGuiApplication();
  const auto draw = [&](platform::DrawSurface& dc) { ui::PaintMapPreview(map, dc, platform::Rect{0, 0, w, h}); };
  if (EndsWith(outPath, ".svg")) return platform::qt::SaveSvg(outPath, w, h, draw);
  if (EndsWith(outPath, ".pdf")) return platform::qt::SavePdf(outPath, w, h, draw);
  return platform::qt::SavePng(outPath, w, h, draw);
}

}  // namespace morv8
