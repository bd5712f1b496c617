#pragma once
// SQLiteTbl: the generic table. It owns its MySQL connection, describes the
// table by registered columns bound to fields of the derived object, and works
// as a cursor over a selection: Query loads the ROWIDs matching whereText in
// the order of orderText, MoveTo loads one record into the bound fields, and
// Edit/AddNew followed by Update write them back through a prepared statement.
//
// Positions are 1-based positions in the selection; a position above the row
// count means end of data. Every write requires `writable`, which only Create
// (and the batch writer's OpenForWriting) sets.
#include <mysql.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/column_def.h"
#include "db/my_sql.h"
#include "db/row_batch.h"
#include "db/seq_buffer.h"
#include "db/value_buffer.h"

namespace morv8 {

class SQLiteTbl {
 public:
  SQLiteTbl();
  virtual ~SQLiteTbl();
  SQLiteTbl(const SQLiteTbl&) = delete;
  SQLiteTbl& operator=(const SQLiteTbl&) = delete;

  virtual const char* TableName() = 0;
  virtual int ColumnCount() = 0;
  virtual bool Open(const char* database, const char* user, const char* password);
  // Called with the open's arguments at the start of Open, and with nulls
  // before every query and write. The application tables restart their idle timer here.
  virtual void OnActivity(const char* database, const char* user, const char* password);

  // --- connection ---
  bool Create(const char* database, const char* user, const char* password);
  bool Close();  // always true
  // The stored result set (caller releases with mysql_free_result), or null.
  MYSQL_RES* Execute(const char* sql);
  // For the command-line tool's batch writes: opens the database for writing,
  // creating the database when it does not exist and the table when the
  // database lacks it, then loads the selection. Not used by the dialogs.
  bool OpenForWriting(const char* database, const char* user, const char* password);

  // --- column model ---
  void AddColumn(int index, const char* name, int32_t type, void* field);
  bool CreateTable();
  bool CheckSchema();
  bool TestTable();
  // The narrow secondary index on column 0 that counts and ROWID lists are
  // read from. CreateTable adds it; EnsureRowIdIndex adds it, with one log
  // line, to an existing table that lacks it (writable connections only).
  static const char kRowIdIndexName[];
  bool HasRowIdIndex();
  bool EnsureRowIdIndex();
  // Connects writable to an existing database and brings the table up to
  // date (the index, missing columns) without creating anything, then closes.
  // 1 when the table was brought up to date, 0 when the database has no such
  // table, -1 on failure (reported in the host log).
  int UpgradeTable(const char* database, const char* user, const char* password);

  // --- queries and rows ---
  const char* BuildSelect(bool rowIdsOnly, bool useFilter, bool useOrder);
  int32_t CountRows();
  // `countJustTaken`: the count in rowCount was taken by the connection's
  // open an instant ago with the same filter (the application tables' Open
  // passes true), so the selection is not counted a second time; with a
  // filter each count reads the whole table.
  int Query(bool countJustTaken = false);
  int FindDuplicates();
  void ClearValues();
  void FetchRow(MYSQL_RES* result);
  bool MoveTo(int32_t position);
  bool MoveNext();
  bool IsEOF() const;
  bool Edit();
  // Whether AddNew would start a new record now (writable, connected, no
  // edit or add pending). Importers ask before their first record.
  bool CanAddNew() const;
  bool AddNew();
  int Update();
  void AppendRowId(int32_t rowId);

  // Grouped writes: between BeginWriteGroup and EndWriteGroup, every Update
  // runs inside a transaction that is committed each `rowsPerCommit` rows and
  // at the end, so an interrupted import keeps every committed group. Groups
  // nest: an inner group joins the outer one, whose end commits. Close
  // commits a group still open.
  //
  // A row written inside a group counts only once its group has committed:
  // then its ROWID joins the selection (and the row count), the last one
  // becoming the current record. When a COMMIT fails, or a write fails in a
  // way that ends the server's transaction (a lost connection, a deadlock),
  // the rows since the last commit are lost: they never join the selection,
  // the group is failed, every later Update in it returns 0 without a
  // statement, and EndWriteGroup returns false.
  bool BeginWriteGroup(int rowsPerCommit = 500);
  bool EndWriteGroup();
  // Rows of the current (or last) group that are committed, and whether that
  // group failed; both keep their values after EndWriteGroup until the next
  // group begins.
  int GroupCommittedRows() const { return groupCommitted_; }
  bool WriteGroupFailed() const { return groupFailed_; }
  bool InWriteGroup() const { return groupSize_ > 0; }

  // The server's reason for the last failed client call (its error text), and
  // its error number; and whether that failure lost the connection. A lost
  // connection is made again, with the login of the last open, by the next
  // read (which is then repeated once) or the next write outside a group.
  const std::string& LastError() const { return lastError_; }
  // Forgets the last failure's reason, so that a reason read later belongs
  // to what happened since (the tool's batch calls start here).
  void ForgetLastError() {
    lastError_.clear();
    lastErrno_ = 0;
  }
  unsigned LastErrno() const { return lastErrno_; }
  bool ConnectionLost() const { return connectionLost_; }

  // Batched adds, for importers. CaptureNewRow copies the values of a record
  // filled after AddNew into the batch and ends the add state, writing
  // nothing. InsertBatch writes the batch's records with one multi-row INSERT
  // and appends their ROWIDs to the selection in order, the last record
  // becoming the current one. When the statement fails, or the server may not
  // number the rows consecutively, each record is written on its own with
  // AddNew and Update, so only the records the server refuses are lost (each
  // is logged). Returns the number of records written; the batch is emptied.
  // With `written`, it receives one flag per record of the batch, in order:
  // whether the table took that record.
  bool CaptureNewRow(RowBatch& batch);
  int InsertBatch(RowBatch& batch, std::vector<bool>* written = nullptr);

  // --- state ---
  bool IsConnected() const { return connected; }
  bool IsWritable() const { return writable; }
  int32_t RowCount() const { return rowCount; }
  int32_t Position() const { return position; }
  int32_t LoadedIdCount() const { return loadedIds; }
  int32_t RowIdAt(int32_t index) const;
  MYSQL* Handle() const;
  const ColumnDef* Columns() const { return columns.get(); }
  // The text of the last statement run by Execute and of the last Update,
  // for tests and diagnostics.
  const std::string& LastStatement() const { return lastStatement_; }
  const std::string& LastWriteStatement() const { return lastWriteStatement_; }

  // Fields, in the order the table model gives them.
  const char* const* knownNames = nullptr;
  char host[256] = "localhost";
  std::unique_ptr<DataBase<MySql>> connection;
  std::unique_ptr<ColumnDef[]> columns;
  bool connected = false;
  ValueBuffer databaseName{ValueBuffer::kOneNul};
  ValueBuffer whereText{ValueBuffer::kOneNul};
  ValueBuffer orderText{ValueBuffer::kOneNul};
  ValueBuffer extraText{ValueBuffer::kOneNul};  // kept for the callers; the layer does not read it
  ValueBuffer userName{ValueBuffer::kOneNul};
  ValueBuffer password{ValueBuffer::kOneNul};
  int32_t rowCount = 0;
  int32_t position = -1;
  int32_t columnCount = 0;
  bool schemaChecked = false;
  std::vector<int32_t> rowIds;  // the row-id list; its size is the list's capacity
  int32_t loadedIds = 0;
  int32_t editRowId = 0;
  bool adding = false;
  bool writable = false;

 private:
  bool ConnectNew(const char* database, bool selectDatabase);
  void AddMissingColumns();
  bool AddRowIdIndex();
  bool LoadRowIds(const char* sql);
  std::string BuildWriteStatement();
  bool ExecuteWrite(const std::string& sql);
  MYSQL_STMT* PreparedStatement(const std::string& sql, bool* failed);
  void ReleaseStatements();
  void EndEditState();
  bool CommitGroup(bool reopen);
  void CountGroupRows(int rows);
  void NoteNewRows(int32_t first, int rows, int32_t step);
  void NoteFailure(unsigned error, const char* text);
  void FailGroup();
  bool Reconnect();
  // After a COMMIT whose reply was lost: 1 when the server holds the open
  // group's rows, 0 when it does not, -1 when that cannot be read.
  int PendingRowsStored();
  static void MakeStorable(ValueBuffer& text);
  bool PrepareBoundValues();
  bool FitsOnePacket(unsigned long long bytes);
  unsigned long long MaxPacket();
  void MakeRoomForLongText();
  bool RunSelect(const std::string& sql, MYSQL_RES** result);
  bool ConsecutiveRowIds(int32_t* step);
  std::string BuildBatchInsert(size_t rows, bool returning);
  bool ReadReturnedRowIds(std::vector<int32_t>* ids, unsigned* error, std::string* errorText);
  void RestoreRow(const std::vector<RowBatch::Value>& row);
  int InsertRowsOneByOne(RowBatch& batch, std::vector<bool>* written);

  struct KeptStatement {
    std::string text;
    MYSQL_STMT* stmt = nullptr;
  };
  KeptStatement keptInsert_;
  KeptStatement keptUpdate_;
  KeptStatement keptBatch_;
  std::string lastStatement_;
  std::string lastWriteStatement_;
  int groupSize_ = 0;      // 0: no write group
  int groupPending_ = 0;   // rows written since the last commit
  int groupDepth_ = 0;     // groups begun and not yet ended
  int groupCommitted_ = 0; // rows the group has committed
  bool groupFailed_ = false;
  std::vector<int32_t> groupRowIds_;  // rows written since the last commit
  std::string lastError_;
  unsigned lastErrno_ = 0;
  bool connectionLost_ = false;
  // The login of the last successful connect, for making a lost connection
  // again.
  std::string loginDatabase_, loginUser_, loginPassword_;
  bool loginSelects_ = false;
  // Per connection: the server's max_allowed_packet (-1: not asked yet) and
  // whether the MEDIUMTEXT columns were checked for their width.
  long long maxPacket_ = -1;
  bool textWidthChecked_ = false;
  // Bytes of a prepared statement's packet beside its values.
  static constexpr unsigned long long kPacketOverhead = 4096;
  // Whether the server numbers a multi-row INSERT consecutively, and its
  // step; asked once per connection (-1: not asked yet).
  int consecutiveIds_ = -1;
  int32_t idStep_ = 1;
};

// The library-wide statement text shared by BuildSelect and MoveTo.
std::string& SharedStatementText();

}  // namespace morv8
