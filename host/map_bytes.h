#pragma once
// The parts of a serialized map the host needs to find: where its records
// end (a record's map blob stops there; a .dmp file may go on with its
// sequence) and where its texts start. Version 12 (the current one),
// little-endian: version byte, family byte (3), a 396-byte header whose block
// offsets 16, 18, 20 and 36 count callouts, shapes, features and texts and
// whose offset 54 gives the filler length; then the filler and the callout
// (128 bytes each), feature (20), text (120) and shape (36) records.
#include <QByteArray>

namespace morv8::host {

struct MapLayout {
  bool valid = false;     // version 12, family 3, every counted record present
  int textsOffset = 0;    // first text record
  int textCount = 0;
  int recordsEnd = 0;     // first byte after the last record
};

MapLayout ReadMapLayout(const QByteArray& bytes);

// The map blob a record stores: the map file's bytes up to the end of its
// records, without the sequence a .dmp file carries. Empty when the bytes
// are not a map.
QByteArray MapBlobOf(const QByteArray& fileBytes);

}  // namespace morv8::host
