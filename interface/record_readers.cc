// The exported record readers MYSQL_GetDBSeq and MYSQL_GetOligoDBSeq.
#include <cstring>
#include <memory>

#include "db/app_tables.h"
#include "include/morv8/morv8_readers.h"
#include "platform/host_log.h"

using namespace morv8;

namespace {

// Moves the table to a position of its selection; false when the position is
// outside it. Without this check a position past the end would leave the
// previously loaded record in the bound fields and report it as the one read.
bool MoveInside(SQLiteTbl& table, int32_t position) {
  if (position < 1 || position > table.RowCount()) return false;
  return table.MoveTo(position);
}

char* CopyWithSpare(const char* text) {
  size_t length = std::strlen(text);
  char* copy = new char[length + 8];
  std::memcpy(copy, text, length);
  std::memset(copy + length, 0, 8);
  return copy;
}

}  // namespace

MYSQL_GetDBSeq::MYSQL_GetDBSeq() : sequence(nullptr), annotation(nullptr), type(0) {}

// The texts belong to the host: only the name is released here.
MYSQL_GetDBSeq::~MYSQL_GetDBSeq() = default;

MYSQL_GetDBSeq::MYSQL_GetDBSeq(const MYSQL_GetDBSeq& other) = default;

MYSQL_GetDBSeq& MYSQL_GetDBSeq::operator=(const MYSQL_GetDBSeq& other) = default;

int32_t MYSQL_GetDBSeq::GetRecInfo(int32_t position, unsigned char& outType) {
  CSeqDBTbl& table = SeqTable();
  if (!table.IsConnected()) {
    HostLog("No database connected!");
    return -1;
  }
  if (position < 1 || position > table.RowCount()) return 1;
  // A record that cannot be read is reported as no database (logged).
  if (!table.MoveTo(position)) return -1;
  type = table.Type;
  outType = static_cast<unsigned char>(table.Type & 0xFF);
  return 0;
}

bool MYSQL_GetDBSeq::GetSeqByIDfromCurrentDB(int32_t position) {
  CSeqDBTbl& table = SeqTable();
  if (position < 1 || !table.IsConnected()) return false;
  if (!MoveInside(table, position) || table.Length < 1) return false;
  // A damaged stored sequence gives no text; the reader then stays as it was.
  char* text = table.Sequence.GetSequence();
  if (text == nullptr) return false;
  type = table.Type;
  name = table.Name.text();
  annotation = CopyWithSpare(table.Annotation.text());
  sequence = text;
  return true;
}

MYSQL_GetOligoDBSeq::MYSQL_GetOligoDBSeq() = default;

MYSQL_GetOligoDBSeq::~MYSQL_GetOligoDBSeq() = default;

int32_t MYSQL_GetOligoDBSeq::GetRecInfo(int32_t position, unsigned char& outLength) {
  COligoTbl& table = OligoTable();
  if (!table.IsConnected()) {
    HostLog("No oligo database connected!");
    return -1;
  }
  if (position < 1 || position > table.RowCount()) return 1;
  if (!table.MoveTo(position)) return -1;
  outLength = static_cast<unsigned char>(table.Length & 0xFF);
  return 0;
}

bool MYSQL_GetOligoDBSeq::GetSeqByIDfromCurrentDB(int32_t position) {
  COligoTbl& table = OligoTable();
  if (position < 1 || !table.IsConnected()) return false;
  names.clear();
  sequences.clear();
  if (table.RowCount() == 0 || position > table.RowCount()) return false;
  if (!table.MoveTo(position) || table.Length < 1) return false;
  names.push_back(table.Name.text());
  sequences.push_back(table.Sequence.text());
  return true;
}
