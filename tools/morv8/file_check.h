#pragma once
// What the tool can say about an input file before and after the library
// reads it: whether it can be read at all, and, when a file with content gave
// no record, why.
#include <string>

namespace morv8::tool {

// "" when path names a readable file with content; else the reason ("no such
// file", "is a folder", "is empty", ...).
std::string InputFileProblem(const std::string& path);

// Whether the file's start holds NUL bytes, which no text file has (a
// program, an archive, UTF-16 text): such a file is not read as records.
bool HoldsNulBytes(const std::string& path);

// Why a GenBank-like or FASTA file gave no record, from its lines: no LOCUS
// or ">" line at all, or LOCUS records that carry no sequence (CONTIG and WGS
// master records), or "" when the file looks like it should have given one.
std::string WhyNoSequenceRecord(const std::string& path);

// Why an oligo file gave no record: it has no "//" line opening a record, or
// its records have no SEQ line; "" otherwise.
std::string WhyNoOligoRecord(const std::string& path);

}  // namespace morv8::tool
