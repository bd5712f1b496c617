// Sequence codec against zstd level 3, in the same run, on about 50 MB each of
// uniform ACGT, genome-like DNA text (lower-case and N runs) and protein text.
// Prints sizes, speeds and ratios with PASS/FAIL against the targets:
//   - ratio at least 3.9 on plain ACGT;
//   - on DNA, compression at least 2x and decompression at least 1x zstd's speed;
//   - never a larger output than zstd level 3.
// Both sides allocate their output per call, as a caller of either would.
//
// Usage: bench_codec [--mb=N] [--runs=N]   (or MORV8_BENCH_MB=N); exit 1 on a FAIL.
#include <zstd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "companion/lz_codec.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Random {
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  uint64_t Below(uint64_t n) { return Next() % n; }
};

std::string UniformAcgt(size_t n, uint64_t seed) {
  Random random{seed};
  std::string text(n, 'A');
  // Each Next() call yields 64 bits, enough for 32 two-bit letters, so the outer loop steps by 32
  // and the inner loop stops at n. For example, n = 70 takes three calls, and the last call fills
  // only 6 letters.
  for (size_t i = 0; i < n; i += 32) {
    uint64_t bits = random.Next();
    // The low two bits index "ACGT", and the shift moves the next pair into place, so every letter
    // is equally likely.
    for (size_t k = i; k < std::min(n, i + 32); ++k, bits >>= 2) text[k] = "ACGT"[bits & 3];
  }
  return text;
}

// Mostly upper case; about a third in lower-case (masked) runs of 50 to 3000
// bases; N runs of 100 to 50000 making a few percent; a rare other code.
std::string RealisticDna(size_t n, uint64_t seed) {
  // Starting from uniform ACGT means the masking, N-run and rare-code passes below only overwrite
  // letters.
  std::string text = UniformAcgt(n, seed);
  // Seed + 7 gives this pass a stream apart from the one that drew the bases.
  Random random{seed + 7};
  for (size_t i = 0; i < n;) {
    // Below(2950) returns 0..2949, so a run is 50..2999 bases. A coin flip decides whether it is
    // masked, and a gap of 0..999 bases follows.
    size_t run = 50 + random.Below(2950);
    if (random.Below(2) == 0)
      for (size_t k = i; k < std::min(n, i + run); ++k) text[k] |= 0x20;
    i += run + random.Below(1000);
  }
  for (size_t i = 0; i < n;) {
    size_t run = 100 + random.Below(49900);
    // The run is clamped to n - i, so a run drawn near the end cannot write past the text.
    std::memset(&text[i], 'N', std::min(run, n - i));
    // The gap after a run is up to 1,999,999 bases, so N runs are sparse.
    i += run + random.Below(2'000'000);
  }
  // A single ambiguity code lands within the first 20,000 bases, then every 1 to 40,000 bases.
  for (size_t i = random.Below(20000); i < n; i += 1 + random.Below(40000)) text[i] = "RYKMSW"[random.Below(6)];
  return text;
}

// Amino acids with roughly natural frequencies.
std::string Protein(size_t n, uint64_t seed) {
  // Each letter appears as often as its weight, and sizeof - 1 leaves out the terminating zero
  // byte.
  static const char kWeighted[] =
      "AAAAAAAARRRRRNNNNDDDDDCCQQQQEEEEEEGGGGGGGHHIIIIILLLLLLLLLLKKKKKKMMFFFFPPPPPSSSSSSSTTTTTWYYYVVVVVV";
  Random random{seed};
  std::string text(n, 'A');
  for (char& c : text) c = kWeighted[random.Below(sizeof kWeighted - 1)];
  return text;
}

double Seconds(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The times start at 1e9 so that the first run's std::min replaces them. roundTrip stays true only
// if every run matched.
struct Measure {
  size_t size = 0;
  double compressSeconds = 1e9;
  double decompressSeconds = 1e9;
  bool roundTrip = true;
};

// length goes in as the input size and comes back as the compressed size, which becomes m.size.
// LZ_Uncompress then overwrites it with the restored size. Both buffers are freed with delete[],
// so the caller owns them, and the input must fit in an int.
Measure MeasureOurs(const std::string& text, int runs) {
  Measure m;
  for (int run = 0; run < runs; ++run) {
    int length = static_cast<int>(text.size());
    auto start = Clock::now();
    unsigned char* block = morv8::LZ_Compress(reinterpret_cast<const unsigned char*>(text.data()), &length);
    m.compressSeconds = std::min(m.compressSeconds, Seconds(start));
    m.size = static_cast<size_t>(length);
    start = Clock::now();
    char* back = morv8::LZ_Uncompress(block, &length);
    m.decompressSeconds = std::min(m.decompressSeconds, Seconds(start));
    // A null result, a wrong length or any differing byte fails the round trip for good.
    m.roundTrip = m.roundTrip && back != nullptr && static_cast<size_t>(length) == text.size() &&
                  std::memcmp(back, text.data(), text.size()) == 0;
    delete[] block;
    delete[] back;
  }
  return m;
}

// The contexts are made once and reused across runs, so only the per-call output allocation and
// the level-3 work are timed.
Measure MeasureZstd(const std::string& text, int runs) {
  Measure m;
  ZSTD_CCtx* cctx = ZSTD_createCCtx();
  ZSTD_DCtx* dctx = ZSTD_createDCtx();
  for (int run = 0; run < runs; ++run) {
    auto start = Clock::now();
    // Worst-case output size for this input, allocated inside the timed span.
    size_t bound = ZSTD_compressBound(text.size());
    std::unique_ptr<char[]> block(new char[bound]);
    size_t size = ZSTD_compressCCtx(cctx, block.get(), bound, text.data(), text.size(), 3);
    m.compressSeconds = std::min(m.compressSeconds, Seconds(start));
    m.size = size;
    start = Clock::now();
    // One extra byte holds a terminator, and it is written inside the timed span.
    std::unique_ptr<char[]> back(new char[text.size() + 1]);
    size_t produced = ZSTD_decompressDCtx(dctx, back.get(), text.size(), block.get(), size);
    back[text.size()] = 0;
    m.decompressSeconds = std::min(m.decompressSeconds, Seconds(start));
    m.roundTrip = m.roundTrip && produced == text.size() &&
                  std::memcmp(back.get(), text.data(), text.size()) == 0;
  }
  ZSTD_freeCCtx(cctx);
  ZSTD_freeDCtx(dctx);
  return m;
}

// Prints one target line and hands ok back, so the caller can fold results with &=.
bool Check(bool ok, const char* what, double value, double target) {
  std::printf("    %-44s %8.3f (target %s %.2f)  %s\n", what, value, "at least", target, ok ? "PASS" : "FAIL");
  return ok;
}

// dna enables the speed targets, and plain enables the 3.9 ratio target. The size target applies
// to every input.
bool RunInput(const char* name, const std::string& text, bool dna, bool plain, int runs) {
  Measure ours = MeasureOurs(text, runs);
  Measure peer = MeasureZstd(text, runs);
  double mb = text.size() / 1e6;
  std::printf("%s: %.1f MB\n", name, mb);
  std::printf("    %-10s %12s %8s %12s %12s\n", "", "bytes", "ratio", "comp MB/s", "decomp MB/s");
  for (const auto& [label, m] : {std::pair{"ours", ours}, std::pair{"zstd -3", peer}})
    std::printf("    %-10s %12zu %8.3f %12.1f %12.1f%s\n", label, m.size, double(text.size()) / m.size,
                mb / m.compressSeconds, mb / m.decompressSeconds, m.roundTrip ? "" : "  ROUND TRIP FAILED");
  bool ok = ours.roundTrip && peer.roundTrip;
  // Reported as zstd size over ours, so 13.0 MB against 12.5 MB shows 1.040 and passes. Any value
  // below 1.0 fails.
  ok &= Check(ours.size <= peer.size, "size ratio zstd/ours (never larger)", double(peer.size) / ours.size, 1.0);
  // For example, 50 MB compressed to 12.5 MB gives a ratio of 4.0, which passes. Packing two bits
  // per base would give at most 4.
  if (plain) ok &= Check(double(text.size()) / ours.size >= 3.9, "compression ratio", double(text.size()) / ours.size, 3.9);
  // Best zstd time over best own time, so a value above 1 means ours was faster.
  double compressSpeedup = peer.compressSeconds / ours.compressSeconds;
  double decompressSpeedup = peer.decompressSeconds / ours.decompressSeconds;
  if (dna) {
    ok &= Check(compressSpeedup >= 2.0, "compress speed ours/zstd", compressSpeedup, 2.0);
    ok &= Check(decompressSpeedup >= 1.0, "decompress speed ours/zstd", decompressSpeedup, 1.0);
  } else {
    std::printf("    %-44s %8.3f\n    %-44s %8.3f\n", "compress speed ours/zstd (no target)", compressSpeedup,
                "decompress speed ours/zstd (no target)", decompressSpeedup);
  }
  return ok;
}

}  // namespace

// The environment variable sets the size first and --mb overrides it. Any other argument exits
// with status 2.
int main(int argc, char** argv) {
  double megabytes = 50;
  int runs = 3;
  if (const char* env = std::getenv("MORV8_BENCH_MB")) megabytes = std::atof(env);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--mb=", 5) == 0) megabytes = std::atof(argv[i] + 5);
    else if (std::strncmp(argv[i], "--runs=", 7) == 0) runs = std::max(1, std::atoi(argv[i] + 7));
    else {
      std::fprintf(stderr, "usage: %s [--mb=N] [--runs=N]\n", argv[0]);
      return 2;
    }
  }
  // The size is floored at 0.001 MB, which is 1,000 bytes, so 50 becomes 50,000,000 bytes.
  size_t n = static_cast<size_t>(std::max(0.001, megabytes) * 1e6);
  std::printf("sequence codec vs zstd level 3, best of %d runs\n\n", runs);
  bool ok = true;
  // Fixed seeds 1, 2 and 3 make every run measure the same three inputs.
  ok &= RunInput("uniform ACGT", UniformAcgt(n, 1), true, true, runs);
  ok &= RunInput("genome-like DNA (lower-case and N runs)", RealisticDna(n, 2), true, false, runs);
  ok &= RunInput("protein", Protein(n, 3), false, false, runs);
  std::printf("\n%s\n", ok ? "ALL PASS" : "SOME FAIL");
  return ok ? 0 : 1;
}
