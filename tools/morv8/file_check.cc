/*
 * Inspects an input file with stat and plain stream reads. InputFileProblem checks that the file
 * opens and is not empty, HoldsNulBytes samples its start, and the two WhyNo functions scan every
 * line for their format's markers. Each function opens the file afresh.
 */
#include "tools/morv8/file_check.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace morv8::tool {
namespace {

bool StartsWith(const std::string& line, const char* head) { return line.rfind(head, 0) == 0; }

}  // namespace

std::string InputFileProblem(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (S_ISDIR(info.st_mode)) return "it is a folder";
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::strerror(errno);
  // This is checked after the open, so an unreadable empty file reports the open's error rather
  // than its emptiness.
  if (info.st_size == 0) return "the file is empty";
  return "";
}

bool HoldsNulBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Only the first 64 KiB are read. gcount then trims the buffer, so its own zero fill is never
  // mistaken for a NUL in a shorter file.
  std::string start(1 << 16, '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<size_t>(in.gcount()));
  return start.find('\0') != std::string::npos;
}

std::string WhyNoSequenceRecord(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  bool locus = false, fasta = false, origin = false, contig = false, wgs = false;
  for (std::string line; std::getline(in, line);) {
    if (StartsWith(line, "LOCUS")) locus = true;
    else if (StartsWith(line, ">")) fasta = true;
    else if (StartsWith(line, "ORIGIN")) origin = true;
    else if (StartsWith(line, "CONTIG")) contig = true;
    else if (StartsWith(line, "WGS")) wgs = true;
  }
  if (!locus && !fasta) return "no GenBank or FASTA record found (no LOCUS or \">\" line)";
  if (locus && !origin && (contig || wgs)) return "no record with a sequence: CONTIG/WGS master records carry none";
  // A file with ">" lines but no ORIGIN gives "" here, unless CONTIG or WGS lines already caught
  // it above.
  if (locus && !origin && !fasta) return "no record with a sequence (no ORIGIN section)";
  return "";
}

std::string WhyNoOligoRecord(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  bool opened = false, sequence = false;
  for (std::string line; std::getline(in, line);) {
    if (StartsWith(line, "//")) opened = true;
    else if (opened && line.find("SEQ") != std::string::npos) sequence = true;
  }
  if (!opened) return "no oligo record found: each record begins with a line \"//\" (see the README)";
  if (!sequence) return "no oligo record with a SEQ line";
  return "";
}

}  // namespace morv8::tool
