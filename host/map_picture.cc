/*
 * The library renders only from a map file to an image file, so both drawing functions go through
 * a temporary directory. DrawMapBytes writes the bytes there as map.dmp and hands over to
 * DrawMapFile, which asks MORV8_BatchRenderMap for map.png.
 */
#include "host/map_picture.h"

#include <QFile>
#include <QTemporaryDir>

#include "host/map_bytes.h"
#include "include/morv8/morv8_batch_map.h"

namespace morv8::host {

QImage DrawMapFile(const QString& path, int width) {
  QTemporaryDir dir;
  if (!dir.isValid()) return {};
  const QString png = dir.filePath(QStringLiteral("map.png"));
  if (MORV8_BatchRenderMap(path.toLocal8Bit().constData(), png.toLocal8Bit().constData(), width) != MORV8_RENDER_OK)
    return {};
  // The image is loaded here, before the temporary directory and its files are removed on return.
  return QImage(png);
}

QImage DrawMapBytes(const QByteArray& bytes, int width) {
  QTemporaryDir dir;
  if (!dir.isValid()) return {};
  const QString path = dir.filePath(QStringLiteral("map.dmp"));
  QFile file(path);
  // A failed or short write gives a null image.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
  file.close();
  return DrawMapFile(path, width);
}

QString MapName(const QByteArray& bytes) {
  const MapLayout layout = ReadMapLayout(bytes);
  if (!layout.valid || layout.textCount < 1) return {};
  // A text record starts with its 40-byte, zero-terminated text.
  const QByteArray text = bytes.mid(layout.textsOffset, 40);
  // "abc" followed by a zero gives "abc"; with no zero in the 40 bytes, all 40 are kept.
  return QString::fromLocal8Bit(text.left(text.indexOf('\0') < 0 ? 40 : text.indexOf('\0')));
}

}  // namespace morv8::host
