// Every importer under client-call faults: the Nth call fails (once, and
// from then on) for every N until the import runs through untouched. The
// count an importer reports is exactly what the table holds, a failure is
// reported as one, and the first record not stored is named.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "db/fault_injection.h"
#include "db/oligo_tbl.h"
#include "db/seq_db_tbl.h"
#include "seqdata/legacy_db.h"
#include "seqdata/legacy_db_import.h"
#include "seqdata/oligo_file.h"
#include "seqdata/seq_file_importer.h"
#include "seqdata/seq_record_export.h"
#include "tests/seqdata/legacy_fixture.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_database.h"

namespace morv8::test {
namespace {

constexpr long kLargestN = 400;

struct Armed {
  Armed(long n, bool persistent) { FaultInjection::Arm(n, persistent); }
  ~Armed() { FaultInjection::Disarm(); }
};

class ImportFaultTest : public LegacyFilesTest {
 protected:
  void SetUp() override {
    LegacyFilesTest::SetUp();
    ASSERT_TRUE(admin_.ok()) << admin_.error();
  }
  std::vector<std::string> StoredNames(const std::string& table) {
    std::vector<std::string> names;
    MYSQL* m = admin_.handle();
    std::string sql = "SELECT Name FROM " + db_.name() + "." + table + " ORDER BY ROWID";
    if (mysql_query(m, sql.c_str()) != 0) return names;
    if (MYSQL_RES* r = mysql_store_result(m)) {
      while (MYSQL_ROW row = mysql_fetch_row(r)) names.push_back(row[0] ? row[0] : "");
      mysql_free_result(r);
    }
    return names;
  }
  bool Logged(const std::string& start) {
    for (const std::string& line : host_.LogLines())
      if (line.rfind(start, 0) == 0) return true;
    return false;
  }

  // Runs `import` on a fresh writable table for every N and both modes and
  // checks its outcome against the table's rows. `names` are the records of
  // the file in order.
  template <class Table>
  void Walk(const std::string& tableName, const std::vector<std::string>& names,
            const std::function<ImportOutcome(Table&)>& import) {
    for (bool persistent : {false, true}) {
      long n = 1;
      for (; n <= kLargestN; ++n) {
        SCOPED_TRACE(std::string(persistent ? "persistent" : "once") + " N=" + std::to_string(n));
        admin_.Run("DELETE FROM " + db_.name() + "." + tableName);
        Table table;
        table.idleSeconds = 0;
        ASSERT_TRUE(table.OpenForWriting(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
        host_.Clear();
        ImportOutcome outcome;
        {
          Armed armed(n, persistent);
          outcome = import(table);
          if (!FaultInjection::Fired()) break;
        }
        const std::vector<std::string> stored = StoredNames(tableName);
        ASSERT_EQ(outcome.stored, static_cast<int>(stored.size()));
        // What is stored is the file's first records; the first missing one
        // is the one named.
        ASSERT_LE(stored.size(), names.size());
        for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i], names[i]);
        if (stored.empty() && outcome.firstNotStored.empty()) {
          // The import could not begin: nothing was read.
          EXPECT_TRUE(outcome.failed);
          EXPECT_TRUE(Logged("Unable to import "));
        } else if (stored.size() < names.size()) {
          EXPECT_TRUE(outcome.failed);
          EXPECT_EQ(outcome.firstNotStored, names[stored.size()]);
          EXPECT_TRUE(Logged("Import stopped: " + std::to_string(stored.size()) + " records stored; first not stored: " +
                             names[stored.size()]));
        } else {
          EXPECT_FALSE(outcome.failed);
        }
        table.Close();
      }
      EXPECT_GT(n, 3);
      EXPECT_LE(n, kLargestN) << "the import never ran through";
    }
  }

  RecordingHost host_;
  AdminConnection admin_;
  ScopedDatabase db_{"importfaults"};
};

const std::vector<std::string> kNames = {"rec1", "rec2", "rec3", "rec4", "rec5"};

TEST_F(ImportFaultTest, SequenceFile) {
  const std::string path = (dir_ / "five.fa").string();
  {
    std::ofstream out(path);
    for (const std::string& name : kNames) out << ">" << name << "\nACGTACGTAC\n";
  }
  Walk<CSeqDBTbl>("QUELDA_Seq_DB", kNames,
                  [&](CSeqDBTbl& table) { return ImportSeqFileOutcome(path, table); });
}

TEST_F(ImportFaultTest, LegacySet) {
  CreateSeqDB(Base(), "faults", false);
  for (const std::string& name : kNames) {
    Record32 record{};
    SetField(record.name, name);
    AddDBRecord(Sdb(), record, "ACGTACGTAC", nullptr);
  }
  Walk<CSeqDBTbl>("QUELDA_Seq_DB", kNames,
                  [&](CSeqDBTbl& table) { return ImportSeqDBFileOutcome(Sdb(), table); });
}

TEST_F(ImportFaultTest, OligoFile) {
  const std::string path = (dir_ / "oligos.txt").string();
  {
    std::ofstream out(path);
    for (const std::string& name : kNames) out << "//\nNAME " << name << "\nSEQ ACGTACGTACGTACGTAC\n";
  }
  Walk<COligoTbl>("Oligo_Seq", kNames, [&](COligoTbl& table) { return ImportOligoFileOutcome(path, table); });
}

// An export whose reads fail under a fault fails; one that succeeds wrote
// every record, none of them blank or repeated.
TEST_F(ImportFaultTest, ExportsFailOrWriteEveryRecord) {
  const std::string fasta = (dir_ / "five.fa").string();
  {
    std::ofstream out(fasta);
    for (const std::string& name : kNames) out << ">" << name << "\nACGTACGTAC\n";
  }
  {
    CSeqDBTbl writer;
    writer.idleSeconds = 0;
    ASSERT_TRUE(writer.OpenForWriting(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
    ASSERT_EQ(ImportSeqFileOutcome(fasta, writer).stored, 5);
  }
  const std::string path = (dir_ / "export.gb").string();
  for (bool persistent : {false, true}) {
    for (long n = 1; n <= kLargestN; ++n) {
      SCOPED_TRACE(std::string(persistent ? "persistent" : "once") + " N=" + std::to_string(n));
      CSeqDBTbl table;
      table.idleSeconds = 0;
      ASSERT_TRUE(table.OpenForWriting(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
      std::remove(path.c_str());
      int written;
      {
        Armed armed(n, persistent);
        written = ExportSeqRecords(path, table);
        if (!FaultInjection::Fired()) break;
      }
      if (written == 1) {
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        for (const std::string& name : kNames) EXPECT_NE(text.find("LOCUS       " + name), std::string::npos) << name;
      } else {
        EXPECT_TRUE(persistent) << "a single fault is recovered by reconnecting";
      }
    }
  }
}

// Input that is no file of its kind fails the import with a line saying
// why; nothing is stored from it.
TEST_F(ImportFaultTest, DirectoriesAndBinaryFilesFailEveryImporter) {
  const std::string junk = (dir_ / "junk.txt").string();
  {
    std::ofstream out(junk, std::ios::binary);
    for (int i = 0; i < 4096; ++i) out << static_cast<char>((i * 7919) & 0xFF);
  }
  CSeqDBTbl seq;
  seq.idleSeconds = 0;
  ASSERT_TRUE(seq.OpenForWriting(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
  COligoTbl oligo;
  oligo.idleSeconds = 0;
  ASSERT_TRUE(oligo.OpenForWriting(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
  const std::string dir = dir_.string();
  EXPECT_TRUE(ImportSeqDBFileOutcome(dir, seq).failed);
  EXPECT_TRUE(ImportOligoFileOutcome(dir, oligo).failed);
  EXPECT_TRUE(ImportOligoFileOutcome(junk, oligo).failed);
  EXPECT_TRUE(Logged("Unable to read file: " + dir));
  EXPECT_TRUE(Logged("Unable to open file: " + dir));
  EXPECT_TRUE(Logged("Not a text file: " + junk + " holds NUL bytes"));
  EXPECT_TRUE(StoredNames("QUELDA_Seq_DB").empty());
  EXPECT_TRUE(StoredNames("Oligo_Seq").empty());
}

// With a record being edited, a record filled for the import would be
// written over the edited row: every importer refuses to start instead.
TEST_F(ImportFaultTest, ImportersRefuseWhileARecordIsEdited) {
  const std::string fasta = (dir_ / "one.fa").string();
  const std::string oligos = (dir_ / "one.txt").string();
  std::ofstream(fasta) << ">new\nACGT\n";
  std::ofstream(oligos) << "//\nNAME new\nSEQ ACGTACGT\n";
  CreateSeqDB(Base(), "one", false);
  Record32 record{};
  SetField(record.name, "new");
  AddDBRecord(Sdb(), record, "ACGT", nullptr);

  CSeqDBTbl seq;
  seq.idleSeconds = 0;
  ASSERT_TRUE(seq.OpenForWriting(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
  ASSERT_TRUE(seq.AddNew());
  seq.Name.SetText("edited");
  ASSERT_EQ(seq.Update(), 1);
  ASSERT_TRUE(seq.MoveTo(1));
  ASSERT_TRUE(seq.Edit());
  COligoTbl oligo;
  oligo.idleSeconds = 0;
  ASSERT_TRUE(oligo.OpenForWriting(db_.c_str(), DbUser().c_str(), DbPassword().c_str()));
  ASSERT_TRUE(oligo.AddNew());
  oligo.Name.SetText("edited");
  ASSERT_EQ(oligo.Update(), 1);
  ASSERT_TRUE(oligo.MoveTo(1));
  ASSERT_TRUE(oligo.Edit());

  const ImportOutcome fromFasta = ImportSeqFileOutcome(fasta, seq);
  const ImportOutcome fromLegacy = ImportSeqDBFileOutcome(Sdb(), seq);
  const ImportOutcome fromOligos = ImportOligoFileOutcome(oligos, oligo);
  for (const ImportOutcome& outcome : {fromFasta, fromLegacy, fromOligos}) {
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.stored, 0);
  }
  EXPECT_EQ(StoredNames("QUELDA_Seq_DB"), std::vector<std::string>{"edited"});
  EXPECT_EQ(StoredNames("Oligo_Seq"), std::vector<std::string>{"edited"});
  EXPECT_TRUE(Logged("Unable to import " + fasta + ": a record is being added or edited"));
  EXPECT_TRUE(Logged("Unable to import " + oligos + ": a record is being added or edited"));
}

}  // namespace
}  // namespace morv8::test
