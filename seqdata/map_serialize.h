#pragma once
// Storing and loading a DNA map in its serialized form: the .dmp file and the
// map blob of the sequence table's Structure column (the same bytes without
// the sequence tail).
//
// Layout, little-endian: version byte (12 when written), family byte (3), the
// 396-byte header block, `fillerLength` blank bytes, the callout (128 bytes
// each), feature (20), text (120) and shape (36) records, then, when a
// sequence is stored, its length (unsigned 32-bit) and its characters.
//
// Loading accepts versions 6 and above of family 3; version 10 carries a
// 180-byte header (the rest reads as zeros), versions below 12 no sequence
// tail. Other version bytes leave the map as it was, which is not an error.
// A stream shorter than its counts promise is kDamaged: the map is then
// cleared (empty header, no records, no sequence), never left half loaded.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "seqdata/dmp_data_obj.h"
#include "seqdata/map_archive.h"

namespace morv8::seqdata {

enum class MapStatus {
  kOk,
  kCannotOpen,   // the file could not be opened or created
  kDamaged,      // fewer bytes than the counts promise, or a sequence length out of range
  kWriteFailed,  // a file refused the bytes
};

constexpr uint8_t kMapVersion = 12;
constexpr uint8_t kMapFamily = 3;

// Stores or loads by the direction of the archive.
MapStatus SerializeMap(DMPDataObj& map, MapArchive& archive);

// Opens the file for reading, loads it and records its size in map.fileSize.
// Returns true when the file was opened and read whole; *status (optional)
// tells kCannotOpen from kDamaged.
bool LoadMapFile(DMPDataObj& map, const std::string& path, MapStatus* status = nullptr);

// Stores the map into a file (created or truncated); true on success.
bool SaveMapFile(DMPDataObj& map, const std::string& path);

// Stores the map into a new block allocated with new[]; the caller frees it
// with delete[]. *length receives its size.
uint8_t* SaveMapToMemory(DMPDataObj& map, int32_t* length);
// The same bytes as a vector, for callers inside the library.
std::vector<uint8_t> StoreMapBytes(DMPDataObj& map);

// Loads from [block, block + length). Returns false for a null block, and
// also for a damaged block (then *status, when given, is kDamaged and the
// map is cleared).
bool LoadMapFromMemory(DMPDataObj& map, const uint8_t* block, size_t length,
                       MapStatus* status = nullptr);

}  // namespace morv8::seqdata
