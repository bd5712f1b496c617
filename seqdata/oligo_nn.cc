#include "seqdata/oligo_nn.h"

#include <cmath>
#include <cstring>

namespace morv8 {
namespace {

// Rows: first base; columns: second base; order A, C, G, T, N. Column N
// repeats column T except the entropy entry T,N, which holds T,A's 213; the
// values are kept as they have always been filed.
constexpr int32_t kEnthalpy[kNNBases][kNNBases] = {
    {79, 84, 78, 72, 72},
    {85, 80, 106, 78, 78},
    {82, 98, 80, 84, 84},
    {72, 82, 85, 79, 79},
    {-23, -1, -1, -23, 0},
};
constexpr int32_t kEntropy[kNNBases][kNNBases] = {
    {222, 224, 210, 204, 204},
    {227, 199, 272, 210, 210},
    {222, 244, 199, 224, 224},
    {213, 222, 227, 222, 213},
    {-41, 28, 28, -41, 0},
};

// The constants were single-precision values; widening them to double keeps
// results identical to the figures users already have on file.
const double kTenth = static_cast<double>(0.1f);
const double kInitiation = static_cast<double>(10.8f);
const double kSaltSlope = static_cast<double>(0.368f);
const double kGasConstant = static_cast<double>(1.987f);
const double kKelvin = static_cast<double>(273.15f);

int EffectiveLength(const char* sequence, int length) {
  if (sequence == nullptr) return 0;
  const size_t text = std::strlen(sequence);
  if (length < 1 || static_cast<size_t>(length) > text) return static_cast<int>(text);
  return length;
}

int Index(const NNTables& t, char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u < 128 ? t.baseIndex[u] : 0;
}

double SumNN(const char* s, int length, int32_t const (NNTables::*table)[kNNBases][kNNBases]) {
  const int n = EffectiveLength(s, length);
  if (n < 1) return 0.0;
  NNTables t;
  InitNNTables(&t);
  const auto& T = t.*table;
  int64_t sum = T[4][Index(t, s[n - 1])] + T[4][Index(t, s[0])];
  for (int i = 0; i + 1 < n; ++i) sum += T[Index(t, s[i])][Index(t, s[i + 1])];
  return static_cast<double>(sum) * -kTenth;
}

}  // namespace

void InitNNTables(NNTables* t) {
  std::memset(t->baseIndex, 0, sizeof t->baseIndex);
  const char* bases = "ACGTN";
  for (uint8_t i = 0; i < kNNBases; ++i) {
    t->baseIndex[static_cast<unsigned char>(bases[i])] = i;
    t->baseIndex[static_cast<unsigned char>(bases[i] - 'A' + 'a')] = i;
  }
  std::memcpy(t->enthalpy, kEnthalpy, sizeof kEnthalpy);
  std::memcpy(t->entropy, kEntropy, sizeof kEntropy);
}

double CalcNNEnthalpy(const char* sequence, int length) {
  return SumNN(sequence, length, &NNTables::enthalpy);
}

double CalcNNEntropy(const char* sequence, int length) {
  return SumNN(sequence, length, &NNTables::entropy);
}

double CalcOligoTm(const char* sequence, double oligoNanoMolar, double saltMilliMolar, int length) {
  const int n = EffectiveLength(sequence, length);
  if (n < 1) return 0.0;
  const double dH = CalcNNEnthalpy(sequence, n);
  const double dS = CalcNNEntropy(sequence, n);
  const double salt = kSaltSlope * (n - 1) * std::log10(saltMilliMolar / 1000.0);
  const double concentration = kGasConstant * std::log(oligoNanoMolar / 4000000000.0);
  return 1000.0 * dH / (dS - kInitiation + salt + concentration) - kKelvin;
}

}  // namespace morv8
