#pragma once
// Maps drawn by the library's own map drawing (MORV8_BatchRenderMap), as
// images the host can show. A map held in memory (bytes loaded from a
// record) goes through a temporary .dmp file.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace morv8::host {

// The picture of the map file at path, width pixels wide; a null image
// when the file is not a map the library can read.
QImage DrawMapFile(const QString& path, int width = 800);

// The same for map bytes (a .dmp file's content or a record's map blob).
QImage DrawMapBytes(const QByteArray& bytes, int width = 800);

// The map's name: its first text (block offset 36 counts the texts), or an
// empty string. Map files name the record an import makes of them with it.
QString MapName(const QByteArray& bytes);

}  // namespace morv8::host
