// The application tables: their CREATE statements, the idle timer restarted
// by every statement, and the idle timeout.
#include "db/oligo_tbl.h"
#include "db/seq_db_tbl.h"
#include "platform/system_services.h"
#include "tests/db/test_tables.h"

namespace morv8::test {
namespace {

using ::testing::ElementsAre;

// Create is checked by the exact CREATE TABLE text it sent, while OpenForWriting on the oligo
// table ends with a row count over Oligo_Seq; the separate admin connection then reads
// information_schema, so the nine columns are what the server holds rather than what the object
// reports.
TEST_F(DbTest, ApplicationTablesCreateTheirTables) {
  ScopedDatabase db("apptables");
  CSeqDBTbl seq;
  COligoTbl oligo;
  ASSERT_TRUE(seq.Create(db.c_str(), user.c_str(), pass.c_str()));
  EXPECT_EQ(seq.LastStatement(),
            "CREATE TABLE QUELDA_Seq_DB (  ROWID INT NOT NULL AUTO_INCREMENT, Type INT, Name TEXT, Source TEXT, "
            "Ref TEXT, Misc TEXT, Definition TEXT, Keyword TEXT, Annotation MEDIUMTEXT, cds TEXT, Structure BLOB, Sequence "
            "LONGBLOB, Length INT, NumAnnotation INT, PRIMARY KEY (ROWID))");
  ASSERT_TRUE(oligo.OpenForWriting(db.c_str(), user.c_str(), pass.c_str()));
  EXPECT_EQ(oligo.LastStatement(), "SELECT COUNT(*) FROM Oligo_Seq");
  AdminConnection admin;
  EXPECT_EQ(admin.Scalar("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema='" + db.name() +
                         "' AND table_name='Oligo_Seq'"),
            "9");
}

TEST_F(DbTest, OpenLoadsTheSelectionAndClosesOnFailure) {
  ScopedDatabase db("appopen");
  {
    // The writer lives only inside this block, so its object is gone before seq opens the database
    // it created.
    CSeqDBTbl writer;
    ASSERT_TRUE(writer.Create(db.c_str(), user.c_str(), pass.c_str()));
  }
  CSeqDBTbl seq;
  // Type is 1 on a fresh object and 0 after ClearValues, which shows ClearValues resets fields to
  // zero and not to their starting values.
  EXPECT_EQ(seq.Type, 1);
  ASSERT_TRUE(seq.Open(db.c_str(), user.c_str(), pass.c_str()));
  EXPECT_EQ(seq.Position(), 1);
  EXPECT_TRUE(seq.schemaChecked);
  seq.ClearValues();
  EXPECT_EQ(seq.Type, 0);
  // Emptying the captured log here leaves only the lines from the refused second open for the
  // check below.
  host.Clear();
  // A second open is refused by the generic open, which closes the table.
  EXPECT_FALSE(seq.Open(db.c_str(), user.c_str(), pass.c_str()));
  EXPECT_FALSE(seq.IsConnected());
  EXPECT_THAT(host.LogLines(), ElementsAre("Database closed"));
}

TEST_F(DbTest, EveryStatementRestartsTheIdleTimer) {
  ScopedDatabase db("timer");
  CSeqDBTbl seq;
  // With 90 idle seconds, the timer is expected with id 32 and 90 * 1000 = 90000 milliseconds.
  seq.idleSeconds = 90;
  ASSERT_TRUE(seq.Create(db.c_str(), user.c_str(), pass.c_str()));
  host.Clear();
  ASSERT_EQ(seq.Query(), 1);
  ASSERT_FALSE(host.timers.empty());
  for (const auto& [id, ms] : host.timers) {
    EXPECT_EQ(id, 32u);
    EXPECT_EQ(ms, 90000u);
  }
  // The sequence table's name alone restarts its timer; the oligo table's does not.
  host.Clear();
  // Reading the sequence table's name starts one timer; the oligo table's name starts none, and
  // only its Query starts timer 31 with 60 * 1000 = 60000 milliseconds.
  seq.TableName();
  EXPECT_EQ(host.timers.size(), 1u);
  COligoTbl oligo;
  oligo.idleSeconds = 60;
  host.Clear();
  oligo.TableName();
  EXPECT_TRUE(host.timers.empty());
  oligo.Query();
  EXPECT_THAT(host.timers, ElementsAre(std::make_pair(31u, 60000u)));
}

TEST_F(DbTest, NoIdleTimerWhenTheIdlePeriodIsZero) {
  ScopedDatabase db("notimer");
  CSeqDBTbl seq;
  // Zero idle seconds means no timer at all, even after Create and Query.
  seq.idleSeconds = 0;
  ASSERT_TRUE(seq.Create(db.c_str(), user.c_str(), pass.c_str()));
  ASSERT_EQ(seq.Query(), 1);
  EXPECT_TRUE(host.timers.empty());
}

TEST_F(DbTest, IdleTimeoutClosesUnlessHeldOpen) {
  ScopedDatabase db("idle");
  platform::SYSTEMTIME fixed{2024, 3, 2, 5, 14, 7, 9, 0};
  // The fixed clock makes the logged time exactly 14:07:09; passing nullptr at the end returns
  // later tests to the real clock.
  platform::SetFixedSystemTime(&fixed);
  CSeqDBTbl seq;
  ASSERT_TRUE(seq.Create(db.c_str(), user.c_str(), pass.c_str()));
  // While holdOpen is set, IdleTimeout neither disconnects nor logs anything.
  seq.holdOpen = true;
  host.Clear();
  seq.IdleTimeout();
  EXPECT_TRUE(seq.IsConnected());
  EXPECT_TRUE(host.LogLines().empty());
  seq.holdOpen = false;
  seq.IdleTimeout();
  EXPECT_FALSE(seq.IsConnected());
  EXPECT_THAT(host.LogLines(), ElementsAre("14:07:09 Database QUELDA_Seq_DB disconnected.", "Database closed"));
  // The message used the table's name, which restarted the timer: a second
  // timeout on the closed table reports again.
  EXPECT_FALSE(host.timers.empty());
  host.Clear();
  // A timeout on the already closed table logs both lines again.
  seq.IdleTimeout();
  EXPECT_THAT(host.LogLines(), ElementsAre("14:07:09 Database QUELDA_Seq_DB disconnected.", "Database closed"));
  platform::SetFixedSystemTime(nullptr);
}

TEST_F(DbTest, AFailedOpenHasAlreadyStartedTheTimer) {
  CSeqDBTbl seq;
  // The database does not exist, so Open fails, yet a timer has already been recorded.
  EXPECT_FALSE(seq.Open("t_no_such_database_here", user.c_str(), pass.c_str()));
  EXPECT_FALSE(host.timers.empty());
}

}  // namespace
}  // namespace morv8::test
