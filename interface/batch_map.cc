// DNA map files for the command-line tool.
#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <string>

#include "db/app_tables.h"
#include "db/connection_state.h"
#include "interface/batch_tables.h"
#include "include/morv8/morv8_batch_map.h"
#include "platform/qt/qpainter_surface.h"
#include "seqdata/map_import.h"
#include "seqdata/map_serialize.h"
#include "ui/map/map_preview.h"

namespace {

constexpr int kDefaultWidth = 800;
constexpr int kLargestSide = 16384;

bool EndsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == ".svg";
}

// Fonts and painting need a GUI application; a command-line process has
// none, so one is made for the call on the headless platform.
std::unique_ptr<QGuiApplication> EnsureGuiApplication() {
  if (QCoreApplication::instance() != nullptr) return nullptr;
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "morv8";
  static char* argv[] = {name, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

extern "C" MORV8_API int MORV8_BatchImportMap(const char* database, const char* user, const char* password,
                                              const char* mapPath, int* records) {
  if (records) *records = 0;
  if (!database || !user || !password || !mapPath) return 1;
  try {
    morv8::CSeqDBTbl& table = morv8::SeqTable();
    if (!morv8::OpenForBatchWrite(table, database, user, password)) return 1;
    table.Sequence.compressed = morv8::State().compressSequences ? 1 : 0;
    const int stored = morv8::seqdata::ImportMapFile(mapPath, table);
    table.Close();
    if (records) *records = stored;
    return stored == 1 ? 0 : 1;
  } catch (...) {
    return 1;
  }
}

extern "C" MORV8_API int MORV8_BatchRenderMap(const char* mapPath, const char* outPath, int width) {
  if (!mapPath || !outPath) return MORV8_RENDER_BAD_MAP;
  try {
    morv8::seqdata::DMPDataObj map;
    map.noSequence = 1;  // the picture needs no sequence
    if (!morv8::seqdata::LoadMapFile(map, mapPath)) return MORV8_RENDER_BAD_MAP;
    const int w = width <= 0 ? kDefaultWidth : std::min(width, kLargestSide);
    const int h = morv8::ui::MapPreviewHeight(map, w);
    const auto app = EnsureGuiApplication();
    const auto draw = [&](morv8::platform::DrawSurface& dc) {
      morv8::ui::PaintMapPreview(map, dc, morv8::platform::Rect{0, 0, w, h});
    };
    const bool written = EndsWithSvg(outPath) ? morv8::platform::qt::SaveSvg(outPath, w, h, draw)
                                              : morv8::platform::qt::SavePng(outPath, w, h, draw);
    return written ? MORV8_RENDER_OK : MORV8_RENDER_BAD_OUTPUT;
  } catch (...) {
    return MORV8_RENDER_BAD_OUTPUT;
  }
}
