/*
 * Writes selected table rows to a FASTA file. Each record becomes one header line followed by
 * sequence lines of a fixed width. Output goes to a ".part" file that replaces the target only
 * after every record and the close have succeeded.
 */
#include "seqdata/fasta_export.h"

#include <cstdio>
#include <memory>

#include "db/seq_db_tbl.h"

namespace morv8 {
namespace {

std::string OneLine(const char* text) {
  // A null field text gives an empty line, so the definition is simply omitted.
  std::string line = text ? text : "";
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  return line;
}

bool WriteRecord(std::FILE* out, CSeqDBTbl& table, int lineWidth) {
  std::string header = ">" + OneLine(table.Name.text());
  const std::string definition = OneLine(table.Definition.text());
  if (!definition.empty()) header += " " + definition;
  header += "\n";
  if (std::fputs(header.c_str(), out) < 0) return false;
  // The buffer returned by GetSequence is owned here and freed with delete[]; a count below 1
  // writes no sequence lines.
  std::unique_ptr<char[]> sequence(table.Sequence.count() >= 1 ? table.Sequence.GetSequence() : nullptr);
  const std::string bases = sequence ? sequence.get() : "";
  // With 130 bases and width 60, this writes lines of 60, 60 and 10 characters.
  for (size_t at = 0; at < bases.size(); at += static_cast<size_t>(lineWidth)) {
    const std::string line = bases.substr(at, static_cast<size_t>(lineWidth)) + "\n";
    if (std::fwrite(line.data(), 1, line.size(), out) != line.size()) return false;
  }
  return true;
}

}  // namespace

int ExportFastaRecords(const std::string& path, CSeqDBTbl& table, const std::vector<int>* rows, int lineWidth) {
  // A width below 1 is refused because the loop above would never advance.
  if (!table.IsConnected() || table.RowCount() < 1 || lineWidth < 1) return -1;
  const std::string partial = path + ".part";
  std::FILE* out = std::fopen(partial.c_str(), "w");
  if (out == nullptr) return -1;
  const int count = rows ? static_cast<int>(rows->size()) : table.RowCount();
  int written = 0;
  bool ok = true;
  for (int i = 0; i < count && ok; ++i) {
    const int position = rows ? (*rows)[i] : i + 1;
    ok = table.MoveTo(position) && !table.IsEOF() && WriteRecord(out, table, lineWidth);
    if (ok) ++written;
  }
  // fclose runs first even after a failed record, so the handle is always closed; rename happens
  // only if the close and every record succeeded.
  ok = std::fclose(out) == 0 && ok && std::rename(partial.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::remove(partial.c_str());
    return -1;
  }
  return written;
}

}  // namespace morv8
