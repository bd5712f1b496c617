/*
 * Implements the map's serialized form on top of MapArchive. SerializeMap sends a storing archive
 * to Store and a loading one to Load, and the file, memory and vector entry points only build the
 * matching archive around it. Store writes the version, header, filler, the four record lists and
 * optionally the sequence tail; it checks the archive's latched failure once at the end. Load
 * reads everything into a separate LoadedMap and moves it into the map only after the whole body
 * was read. A failed read clears the map instead.
 */
#include "seqdata/map_serialize.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "seqdata/map_bytes.h"

namespace morv8::seqdata {
namespace {

// Only version 10 streams carry this shorter header; the rest of LoadedMap::header stays zero.
constexpr size_t kVersion10HeaderSize = 180;
// These are byte offsets inside the header block of the 16-bit record counts and of the 16-bit
// filler length.
constexpr size_t kCalloutCountAt = 16;
constexpr size_t kShapeCountAt = 18;
constexpr size_t kFeatureCountAt = 20;
constexpr size_t kTextCountAt = 36;
constexpr size_t kFillerLengthAt = 54;

template <typename T>
bool WriteRecords(MapArchive& ar, std::span<const T> records) {
  uint8_t buf[T::kSize];
  for (const T& r : records) {
    r.Encode(buf);
    if (!ar.Write(buf, sizeof buf)) return false;
  }
  return true;
}

// Reads `count` records when count is above 0; the count is checked against
// the bytes left before anything is allocated.
template <typename T>
bool ReadRecords(MapArchive& ar, int16_t count, std::vector<T>* out) {
  out->clear();
  if (count <= 0) return true;
  // count * kSize is computed in 64 bits, so even 32767 callouts (4,194,176 bytes) compare without
  // overflow. A count that promises more bytes than remain fails before reserve allocates
  // anything.
  if (ar.Remaining() < static_cast<uint64_t>(count) * T::kSize) return false;
  out->reserve(static_cast<size_t>(count));
  uint8_t buf[T::kSize];
  for (int i = 0; i < count; ++i) {
    if (!ar.Read(buf, sizeof buf)) return false;
    out->push_back(T::Decode(buf));
  }
  return true;
}

// The header as written: a count that promises more records than the object
// holds is lowered to what is really written, so the file stays readable.
void HeaderForStore(const DMPDataObj& map, uint8_t* header) {
  std::memcpy(header, map.header, DMPDataObj::kHeaderSize);
  auto fix = [&](size_t at, int16_t count, size_t held) {
    // Only a positive count above the number of records held is lowered. A callout count of 5 with
    // 3 callouts in use is written as 3, matching the 3 records WriteRecords emits.
    if (count > 0 && static_cast<size_t>(count) > held)
      bytes::PutI16(header + at, static_cast<int16_t>(held));
  };
  fix(kCalloutCountAt, map.CalloutCount(), map.CalloutsInUse().size());
  fix(kShapeCountAt, map.ShapeCount(), map.ShapesInUse().size());
  fix(kFeatureCountAt, map.FeatureCount(), map.FeaturesInUse().size());
  fix(kTextCountAt, map.TextCount(), map.TextsInUse().size());
}

MapStatus Store(DMPDataObj& map, MapArchive& ar) {
  const uint8_t version[2] = {kMapVersion, kMapFamily};
  uint8_t header[DMPDataObj::kHeaderSize];
  HeaderForStore(map, header);
  // The results of single writes are ignored. A failed write latches the archive, every later
  // write fails at once, and Failed() reports it at the end.
  ar.Write(version, 2);
  ar.Write(header, sizeof header);
  const std::vector<uint8_t> filler(map.FillerLength(), ' ');
  ar.Write(filler.data(), filler.size());
  // The order callouts, features, texts, shapes must match the order LoadBody reads them in.
  WriteRecords(ar, std::as_const(map).CalloutsInUse());
  WriteRecords(ar, map.FeaturesInUse());
  WriteRecords(ar, map.TextsInUse());
  WriteRecords(ar, map.ShapesInUse());
  // The length is capped at INT32_MAX before it goes into the 32-bit field.
  const size_t n = std::min<size_t>(map.sequence.size(), INT32_MAX);
  if (map.hasSequence && n >= 1 && map.noSequence == 0) {
    uint8_t len[4];
    bytes::PutU32(len, static_cast<uint32_t>(n));
    ar.Write(len, 4);
    ar.Write(map.sequence.data(), n);
  }
  return ar.Failed() ? MapStatus::kWriteFailed : MapStatus::kOk;
}

// Everything a load produces, committed to the map only when complete.
struct LoadedMap {
  uint8_t header[DMPDataObj::kHeaderSize] = {};
  std::vector<MapCallout> callouts;
  std::vector<MapFeature> features;
  std::vector<MapText> texts;
  std::vector<MapShape> shapes;
  bool hasSequence = false;
  std::string sequence;
};

// Reads the sequence tail. A stream that ends exactly where the tail would
// start holds no sequence (a map blob loaded without noSequence).
bool ReadSequenceTail(MapArchive& ar, LoadedMap* m) {
  // With no bytes left the map simply has no sequence. With 1 to 3 bytes left, the 4-byte length
  // read fails and the load counts as damaged.
  if (ar.Remaining() == 0) return true;
  uint8_t len[4];
  if (!ar.Read(len, 4)) return false;
  const uint32_t n = bytes::GetU32(len);
  if (n == 0) return true;
  // The length is checked against the bytes left before resize. A length of 1000 with 10 bytes
  // remaining fails without allocating.
  if (n > INT32_MAX - 2 || n > ar.Remaining()) return false;
  m->sequence.resize(n);
  if (!ar.Read(m->sequence.data(), n)) return false;
  m->hasSequence = true;
  return true;
}

bool LoadBody(MapArchive& ar, int8_t version, bool noSequence, LoadedMap* m) {
  // Every version other than 10 reads the full header.
  const size_t headerSize = version == 10 ? kVersion10HeaderSize : DMPDataObj::kHeaderSize;
  if (!ar.Read(m->header, headerSize)) return false;
  // The filler length comes from the header just read, and the filler bytes are skipped, not kept.
  if (!ar.Skip(bytes::GetU16(m->header + kFillerLengthAt))) return false;
  if (!ReadRecords(ar, bytes::GetI16(m->header + kCalloutCountAt), &m->callouts)) return false;
  if (!ReadRecords(ar, bytes::GetI16(m->header + kFeatureCountAt), &m->features)) return false;
  if (!ReadRecords(ar, bytes::GetI16(m->header + kTextCountAt), &m->texts)) return false;
  if (!ReadRecords(ar, bytes::GetI16(m->header + kShapeCountAt), &m->shapes)) return false;
  // The tail is read only from version 12 on, and only when the target map's noSequence was 0
  // before loading.
  if (!noSequence && version >= 12) return ReadSequenceTail(ar, m);
  return true;
}

// Used for damaged input. Besides ClearMap, it zeroes the header and sequenceLength.
void ClearWhole(DMPDataObj& map) {
  map.ClearMap();
  std::memset(map.header, 0, sizeof map.header);
  map.sequenceLength = 0;
}

MapStatus Load(DMPDataObj& map, MapArchive& ar) {
  uint8_t version[2];
  if (!ar.Read(version, 2)) {
    ClearWhole(map);
    return MapStatus::kDamaged;
  }
  const auto v = static_cast<int8_t>(version[0]);
  // The version byte is read signed, so a byte of 200 becomes -56. That value, any version below
  // 6, or another family byte returns kOk without touching the map.
  if (v < 6 || version[1] != kMapFamily) return MapStatus::kOk;
  auto loaded = std::make_unique<LoadedMap>();
  if (!LoadBody(ar, v, map.noSequence != 0, loaded.get())) {
    ClearWhole(map);
    return MapStatus::kDamaged;
  }
  map.ClearMap();
  std::memcpy(map.header, loaded->header, sizeof map.header);
  map.callouts = std::move(loaded->callouts);
  map.features = std::move(loaded->features);
  map.texts = std::move(loaded->texts);
  map.shapes = std::move(loaded->shapes);
  map.sequenceLength = 0;
  if (loaded->hasSequence) {
    map.sequence = std::move(loaded->sequence);
    map.sequenceLength = static_cast<int32_t>(map.sequence.size());
    map.hasSequence = 1;
  }
  return MapStatus::kOk;
}

}  // namespace

MapStatus SerializeMap(DMPDataObj& map, MapArchive& archive) {
  return archive.IsStoring() ? Store(map, archive) : Load(map, archive);
}

bool LoadMapFile(DMPDataObj& map, const std::string& path, MapStatus* status) {
  MapStatus result = MapStatus::kCannotOpen;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    MapArchive ar = MapArchive::LoadingFile(f);
    const uint64_t size = ar.Remaining();
    // fileSize counts the bytes from the opening position to the end, capped at INT32_MAX.
    map.fileSize = static_cast<int32_t>(std::min<uint64_t>(size, INT32_MAX));
    result = SerializeMap(map, ar);
    std::fclose(f);
  }
  if (status) *status = result;
  return result == MapStatus::kOk;
}

bool SaveMapFile(DMPDataObj& map, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  MapArchive ar = MapArchive::StoringFile(f);
  // fclose runs even after a failed store, and a failing close also fails the save, since buffered
  // bytes may reach the file only then.
  const bool stored = SerializeMap(map, ar) == MapStatus::kOk;
  const bool closed = std::fclose(f) == 0;
  return stored && closed;
}

std::vector<uint8_t> StoreMapBytes(DMPDataObj& map) {
  MapArchive ar = MapArchive::StoringMemory();
  // Writes to memory report no failure, so the status is not checked.
  SerializeMap(map, ar);
  return ar.TakeBuffer();
}

uint8_t* SaveMapToMemory(DMPDataObj& map, int32_t* length) {
  const std::vector<uint8_t> bytes = StoreMapBytes(map);
  auto* block = new uint8_t[bytes.size()];
  std::memcpy(block, bytes.data(), bytes.size());
  if (length) *length = static_cast<int32_t>(bytes.size());
  return block;
}

bool LoadMapFromMemory(DMPDataObj& map, const uint8_t* block, size_t length, MapStatus* status) {
  // A null block reports kCannotOpen and leaves the map untouched, unlike a damaged block, which
  // clears it.
  if (block == nullptr) {
    if (status) *status = MapStatus::kCannotOpen;
    return false;
  }
  MapArchive ar = MapArchive::LoadingMemory(block, length);
  const MapStatus result = SerializeMap(map, ar);
  if (status) *status = result;
  return result == MapStatus::kOk;
}

}  // namespace morv8::seqdata
