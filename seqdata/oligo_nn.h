#pragma once
// Nearest-neighbour thermodynamics of oligos: enthalpy, entropy and melting
// temperature from the unified nearest-neighbour parameters with their
// initiation terms.
//
// Sequences are 8-bit texts. A, C, G, T and N (either case) have their own
// table rows; every other character, those above code 127 included, counts
// as A (so U and the ambiguity letters do).
//
// The length arguments follow one rule: a length below 1 means the text
// length of the sequence, and no length ever makes a function read past the
// end of the text (a larger length is cut to the text). An empty sequence
// gives 0 from every function.
#include <cstdint>

namespace morv8 {

constexpr int kNNBases = 5;  // A, C, G, T, N

// The tables every computation starts from. Values are negated tenths:
// enthalpy in -0.1 kcal/mol, entropy in -0.1 cal/(K mol). Row N (index 4)
// holds the terminal (initiation) term of each end base.
struct NNTables {
  uint8_t baseIndex[128];
  int32_t enthalpy[kNNBases][kNNBases];
  int32_t entropy[kNNBases][kNNBases];
};

// Fills *tables with the base index map and both parameter tables.
void InitNNTables(NNTables* tables);

// Duplex formation enthalpy in kcal/mol (negative).
double CalcNNEnthalpy(const char* sequence, int length);
// Duplex formation entropy in cal/(K mol) (negative).
double CalcNNEntropy(const char* sequence, int length);

// Melting temperature in degrees Celsius at the oligo concentration
// oligoNanoMolar (nM) and the salt concentration saltMilliMolar (mM).
double CalcOligoTm(const char* sequence, double oligoNanoMolar, double saltMilliMolar, int length);

}  // namespace morv8
