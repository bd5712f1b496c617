// The connection exports and the record readers against the private server,
// with the host's list as a real Qt widget behind the ready adapter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <cstring>
#include <memory>
#include <string>

#include "db/app_tables.h"
#include "db/connection_state.h"
#include "include/morv8/morv8.h"
#include "include/morv8/morv8_qt_host_controls.h"
#include "include/morv8/morv8_readers.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/modal_runner.h"
#include "tests/support/recording_host.h"
#include "tests/support/test_database.h"
#include "ui/managers/inpt3dlg.h"

namespace morv8::test {
namespace {

using ::testing::ElementsAre;
using platform::qt::FindControlAs;

// Fills the login dialog and presses OK.
platform::qt::ModalResponder Login(const std::string& db, const std::string& user, const std::string& password) {
  // The responder captures the strings by value, so they outlive this call. It fills the database,
  // user and password fields by control id and accepts the dialog.
  return [=](QDialog& dialog) {
    FindControlAs<QLineEdit>(&dialog, ui::INPT3DLG::kField1Id)->setText(QString::fromStdString(db));
    FindControlAs<QLineEdit>(&dialog, ui::INPT3DLG::kField2Id)->setText(QString::fromStdString(user));
    FindControlAs<QLineEdit>(&dialog, ui::INPT3DLG::kField3Id)->setText(QString::fromStdString(password));
    dialog.accept();
  };
}

// SetUp and TearDown both reset the shared connection state, the list limit and holdOpen. TearDown
// also closes both tables, so no test sees another test's connection.
class ExportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLibraryState();
    // Columns as the connect test reads them: 0 holds the name, 1 the definition, 2 the length and
    // 3 the record id.
    list.setColumnCount(4);
  }
  void TearDown() override {
    SeqTable().Close();
    OligoTable().Close();
    ResetLibraryState();
  }
  // The connection state is global, so each test starts from a default state with a record list
  // limit of 60.
  static void ResetLibraryState() {
    State() = ConnectionState{};
    recordListLimit = 60;
    SeqTable().holdOpen = false;
  }

  // A sequence database with `count` records named r1, r2, ...; the last one
  // has no sequence.
  void FillSequences(ScopedDatabase& db, int count) {
    CSeqDBTbl writer;
    writer.idleSeconds = 0;
    ASSERT_TRUE(writer.Create(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
    // Query is expected to return 1 on the new table before the records are written.
    ASSERT_EQ(writer.Query(), 1);
    // BeginWriteGroup and EndWriteGroup bracket all the inserts.
    writer.BeginWriteGroup(500);
    for (int i = 1; i <= count; ++i) {
      ASSERT_TRUE(writer.AddNew());
      writer.Name.SetText(("r" + std::to_string(i)).c_str());
      writer.Definition.SetText(("definition " + std::to_string(i)).c_str());
      writer.Annotation.SetText("<CDS");
      // The types cycle through i % 3: record 1 gets type 1, record 2 type 2, and record 3 type 0.
      writer.Type = i % 3;
      // Only the last record is left without a sequence and a length.
      if (i < count) {
        writer.Sequence.compressed = 1;
        writer.Sequence.SetSequence("ACGTACGTAC");
        writer.Length = 10;
      }
      ASSERT_EQ(writer.Update(), 1);
    }
    writer.EndWriteGroup();
  }

  RecordingHost host;
  QTreeWidget list;
  // The adapter is declared after the list, so it wraps a widget that already exists and is
  // destroyed before it.
  QtTreeWidgetList listAdapter{&list};
};

TEST_F(ExportsTest, ConnectWithoutAListStoresTheLoginOnly) {
  platform::qt::ScopedModalResponder responder;
  responder.Then(Login("genes", "ann", "secret"));
  char buffer[64];
  // Filling the buffer with 'z' shows whether connect writes into it; here buffer[0] must stay
  // 'z'.
  std::memset(buffer, 'z', sizeof buffer);
  EXPECT_TRUE(MYSQL_ConnectToDB(buffer));
  EXPECT_EQ(State().sdbName, "genes");
  EXPECT_STREQ(State().sdbUser, "ann");
  EXPECT_STREQ(State().sdbPassword, "secret");
  // With no list registered, the login is stored but no connection is made.
  EXPECT_FALSE(State().sdbConnected);
  EXPECT_FALSE(SeqTable().IsConnected());
  EXPECT_EQ(buffer[0], 'z');
}

TEST_F(ExportsTest, TheLoginDialogOffersTheStoredLoginWithItsLabelsAndLimits) {
  State().sdbName = "genes";
  CopyCredential(State().sdbUser, "ann");
  CopyCredential(State().sdbPassword, "secret");
  struct Row {
    int labelId, fieldId;
    const char* label;
    const char* value;
  } rows[] = {{ui::INPT3DLG::kLabel1Id, ui::INPT3DLG::kField1Id, "Database name", "genes"},
              {ui::INPT3DLG::kLabel2Id, ui::INPT3DLG::kField2Id, "User name", "ann"},
              {ui::INPT3DLG::kLabel3Id, ui::INPT3DLG::kField3Id, "Password", "secret"}};
  platform::qt::ScopedModalResponder responder;
  responder.Then([&](QDialog& dialog) {
    for (const Row& row : rows) {
      SCOPED_TRACE(row.label);
      auto* label = FindControlAs<QLabel>(&dialog, row.labelId);
      auto* field = FindControlAs<QLineEdit>(&dialog, row.fieldId);
      ASSERT_NE(label, nullptr);
      ASSERT_NE(field, nullptr);
      EXPECT_EQ(label->text().toStdString(), row.label);
      EXPECT_EQ(field->text().toStdString(), row.value);
      // Each of the three fields is limited to 32 characters.
      EXPECT_EQ(field->maxLength(), 32);
    }
    dialog.reject();
  });
  char buffer[64] = "";
  // Cancelling returns false and leaves the stored name as it was.
  EXPECT_FALSE(MYSQL_ConnectToDB(buffer));
  EXPECT_EQ(State().sdbName, "genes");
}

TEST_F(ExportsTest, DisconnectClosesTheConnectedDatabaseAndForgetsItsName) {
  ScopedDatabase db("disconnect");
  FillSequences(db, 1);
  ASSERT_TRUE(SeqTable().Open(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
  // The connected state is set by hand, as a successful connect would set it.
  State().sdbConnected = true;
  State().sdbName = db.name();
  // The log is cleared so that only the lines written by the disconnect are checked.
  host.Clear();
  EXPECT_TRUE(MYSQL_DisconnectDB());
  EXPECT_FALSE(SeqTable().IsConnected());
  EXPECT_FALSE(State().sdbConnected);
  EXPECT_EQ(State().sdbName, "");
  EXPECT_THAT(host.LogLines(), ElementsAre("Database closed"));
}

TEST_F(ExportsTest, ConnectRefusesCancelAndEmptyNames) {
  platform::qt::ScopedModalResponder responder;
  // The three dialogs are answered in turn: cancel, an empty database name, then an empty user
  // name. Each connect returns false.
  responder.Then([](QDialog& d) { d.reject(); }).Then(Login("", "ann", "x")).Then(Login("db", "", "x"));
  char buffer[64] = "";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(MYSQL_ConnectToDB(buffer));
  EXPECT_EQ(State().sdbName, "");
}

TEST_F(ExportsTest, ConnectListsTheFirstRecordsUpToTheLimit) {
  ScopedDatabase db("list100");
  FillSequences(db, 100);
  QLabel nameLabel;
  QtLabelName nameAdapter(&nameLabel);
  ASSERT_TRUE(MYSQL_SetDBListCtrl(&listAdapter));
  ASSERT_TRUE(MYSQL_SetDBNameCtrl(&nameAdapter));
  platform::qt::ScopedModalResponder responder;
  responder.Then(Login(db.name(), DbUser(), DbPassword()));
  char buffer[64] = "";
  ASSERT_TRUE(MYSQL_ConnectToDB(buffer));
  EXPECT_EQ(std::string(buffer), db.name());
  EXPECT_EQ(nameLabel.text().toStdString(), db.name());
  EXPECT_TRUE(State().sdbConnected);
  // 100 records and a limit of 60 give 60 rows. Row i shows record r(i+1) with id i+1 in column 3.
  ASSERT_EQ(list.topLevelItemCount(), 60);
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(list.topLevelItem(i)->text(3).toInt(), i + 1);
    EXPECT_EQ(list.topLevelItem(i)->text(0).toStdString(), "r" + std::to_string(i + 1));
  }
  EXPECT_EQ(list.topLevelItem(0)->text(1).toStdString(), "definition 1");
  EXPECT_EQ(list.topLevelItem(0)->text(2).toStdString(), "10");
  EXPECT_TRUE(list.topLevelItem(0)->isSelected());
  EXPECT_EQ(list.currentItem(), list.topLevelItem(0));
  // Row 59, column 3 holds the 60th record's id.
  EXPECT_EQ(MYSQL_RecIdFromListCtrl(&listAdapter, 59, 3), 60);
}

TEST_F(ExportsTest, AFailedConnectionStillConfirmsTheLoginWithAnEmptyList) {
  ASSERT_TRUE(MYSQL_SetDBListCtrl(&listAdapter));
  list.addTopLevelItem(new QTreeWidgetItem(QStringList{"old"}));
  platform::qt::ScopedModalResponder responder;
  responder.Then(Login("t_no_such_db_anywhere", DbUser(), DbPassword()));
  char buffer[64] = "";
  // Connect still returns true when the database is missing. The old row is cleared, the state
  // stays unconnected and the failure is logged.
  EXPECT_TRUE(MYSQL_ConnectToDB(buffer));
  EXPECT_EQ(list.topLevelItemCount(), 0);
  EXPECT_FALSE(State().sdbConnected);
  EXPECT_THAT(host.LogLines(), ::testing::Contains("Failed connect to Database: t_no_such_db_anywhere"));
}

// The dialog limits the name to 32 characters; the host's buffer holds 32
// bytes and a NUL. A name of 32 two-byte characters is cut to 16 of them.
TEST_F(ExportsTest, ALongNameIsCutInBytesAtACharacterBoundary) {
  ASSERT_TRUE(MYSQL_SetDBListCtrl(&listAdapter));
  std::string name;
  // 40 copies of a two-byte character make 80 bytes. The dialog keeps 32 characters, and the
  // buffer keeps 32 bytes, which is 16 whole characters.
  for (int i = 0; i < 40; ++i) name += "\xC3\xBC";  // "ü"
  platform::qt::ScopedModalResponder responder;
  responder.Then(Login(name, DbUser(), DbPassword()));
  char buffer[80];
  std::memset(buffer, 'z', sizeof buffer);
  EXPECT_TRUE(MYSQL_ConnectToDB(buffer));
  EXPECT_EQ(std::string(buffer), name.substr(0, 32));
  // Byte 32 is the NUL, and everything from byte 33 on must still be 'z'.
  for (size_t i = 33; i < sizeof buffer; ++i) ASSERT_EQ(buffer[i], 'z') << i;
  EXPECT_EQ(State().sdbName, name.substr(0, 32));
}

TEST_F(ExportsTest, CurrentDatabaseNamesMatchAsDocumented) {
  // The stored name is a Windows-style path. Per the table, current means a case-insensitive tail
  // of it, so "nes" matches and "Gene" and "XC:..." do not. Only the exact final part "Genes"
  // counts as accessible.
  State().sdbName = "C:\\Data\\Genes";
  State().sdbConnected = true;
  struct Case {
    const char* name;
    bool isCurrent;
    bool accessible;
  } cases[] = {
      {"Genes", true, true},        {"genes", true, false},         {"nes", true, false},
      {"data\\genes", true, false}, {"C:\\Data\\Genes", true, false}, {"XC:\\Data\\Genes", false, false},
      {"Gene", false, false},       {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MYSQL_IsCurrentDB(c.name), c.isCurrent);
    EXPECT_EQ(MYSQL_DBTableAccessible(c.name), c.accessible);
  }
  // Once disconnected, even the exact name is neither current nor accessible.
  State().sdbConnected = false;
  EXPECT_FALSE(MYSQL_IsCurrentDB("Genes"));
  EXPECT_FALSE(MYSQL_DBTableAccessible("Genes"));
}

TEST_F(ExportsTest, DisconnectWithNothingConnectedLogsNothing) {
  EXPECT_TRUE(MYSQL_DisconnectDB());
  // Nothing was connected, so the host receives no message at all.
  EXPECT_TRUE(host.messages.empty());
}

TEST_F(ExportsTest, RegistrationAndRecordIdsFromTheList) {
  EXPECT_FALSE(MYSQL_SetDBListCtrl(nullptr));
  EXPECT_FALSE(MYSQL_SetDBNameCtrl(nullptr));
  // The id column is parsed from its start: "12" gives 12, "x7" gives -1, and " 42abc" gives 42,
  // skipping the leading space and ignoring the trailing letters.
  list.addTopLevelItem(new QTreeWidgetItem(QStringList{"a", "", "", "12"}));
  list.addTopLevelItem(new QTreeWidgetItem(QStringList{"b", "", "", "x7"}));
  list.addTopLevelItem(new QTreeWidgetItem(QStringList{"c", "", "", " 42abc"}));
  EXPECT_EQ(MYSQL_RecIdFromListCtrl(&listAdapter, 0, 3), 12);
  EXPECT_EQ(MYSQL_RecIdFromListCtrl(&listAdapter, 1, 3), -1);
  EXPECT_EQ(MYSQL_RecIdFromListCtrl(&listAdapter, 2, 3), 42);
  // A negative row, a row past the end and a null list each give -1.
  EXPECT_EQ(MYSQL_RecIdFromListCtrl(&listAdapter, -1, 3), -1);
  EXPECT_EQ(MYSQL_RecIdFromListCtrl(&listAdapter, 9, 3), -1);
  EXPECT_EQ(MYSQL_RecIdFromListCtrl(nullptr, 0, 3), -1);
}

TEST_F(ExportsTest, TimeoutsClearTheStateEvenWhenTheTableIsHeldOpen) {
  ScopedDatabase db("timeouts");
  FillSequences(db, 2);
  ASSERT_TRUE(SeqTable().Open(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
  State().sdbConnected = true;
  State().sdbName = db.name();
  // holdOpen keeps the table connected through the timeout, but the state is cleared anyway.
  SeqTable().holdOpen = true;
  MYSQL_SDBTimeout();
  EXPECT_TRUE(SeqTable().IsConnected());
  EXPECT_FALSE(State().sdbConnected);
  EXPECT_EQ(State().sdbName, "");
  State().odbConnected = true;
  State().odbName = "oligos";
  host.Clear();
  // The oligo timeout also clears its state, and its last log line is "Database closed".
  MYSQL_ODBTimeout();
  EXPECT_FALSE(State().odbConnected);
  EXPECT_EQ(State().odbName, "");
  ASSERT_FALSE(host.LogLines().empty());
  EXPECT_THAT(host.LogLines().back(), "Database closed");
}

TEST_F(ExportsTest, SequenceReaderReadsByPosition) {
  MYSQL_GetDBSeq reader;
  unsigned char type = 99;
  // With no table open, the reader returns -1 and logs that no database is connected.
  EXPECT_EQ(reader.GetRecInfo(0, type), -1);
  EXPECT_THAT(host.LogLines(), ElementsAre("No database connected!"));
  EXPECT_FALSE(reader.GetSeqByIDfromCurrentDB(1));

  ScopedDatabase db("reader");
  FillSequences(db, 3);
  ASSERT_TRUE(SeqTable().Open(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
  // With three records, positions 0 and 4 are outside 1..3 and return 1. Position 2 returns 0 and
  // its type, 2.
  EXPECT_EQ(reader.GetRecInfo(0, type), 1);
  EXPECT_EQ(reader.GetRecInfo(4, type), 1);
  EXPECT_EQ(reader.GetRecInfo(2, type), 0);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(reader.type, 2);

  ASSERT_TRUE(reader.GetSeqByIDfromCurrentDB(1));
  // The reader allocates the text it returns; the test takes ownership and frees it as arrays.
  std::unique_ptr<char[]> sequence(reader.sequence), annotation(reader.annotation);
  EXPECT_EQ(reader.name, "r1");
  EXPECT_STREQ(reader.sequence, "ACGTACGTAC");
  EXPECT_STREQ(reader.annotation, "<CDS");
  EXPECT_EQ(reader.type, 1);

  // A record without sequence, or a position past the end, changes nothing.
  for (int position : {3, 4, 1000}) {
    SCOPED_TRACE(position);
    // Position 3 has no sequence, and 4 and 1000 are past the end. Each call returns false and
    // keeps the earlier name and pointer.
    EXPECT_FALSE(reader.GetSeqByIDfromCurrentDB(position));
    EXPECT_EQ(reader.name, "r1");
    EXPECT_EQ(reader.sequence, sequence.get());
  }
  MYSQL_GetDBSeq copy(reader);
  // The copy holds the same pointers as the original, not copies of the text.
  EXPECT_EQ(copy.sequence, reader.sequence);
  copy.sequence = copy.annotation = nullptr;
}

TEST_F(ExportsTest, OligoReaderReportsTheLengthByte) {
  ScopedDatabase db("oligoreader");
  {
    // The writer lives in its own scope, so it is closed before the reader opens the table.
    COligoTbl writer;
    writer.idleSeconds = 0;
    ASSERT_TRUE(writer.OpenForWriting(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
    ASSERT_TRUE(writer.AddNew());
    writer.Name.SetText("p20");
    writer.Sequence.SetText("ACGTACGTACGTACGTACGT");
    writer.Length = 20;
    ASSERT_EQ(writer.Update(), 1);
  }
  MYSQL_GetOligoDBSeq reader;
  unsigned char length = 0;
  host.Clear();
  EXPECT_EQ(reader.GetRecInfo(1, length), -1);
  EXPECT_THAT(host.LogLines(), ElementsAre("No oligo database connected!"));
  ASSERT_TRUE(OligoTable().Open(db.c_str(), DbUser().c_str(), DbPassword().c_str()));
  // Record 1 returns 0 and reports its stored length of 20.
  EXPECT_EQ(reader.GetRecInfo(1, length), 0);
  EXPECT_EQ(length, 20);
  ASSERT_TRUE(reader.GetSeqByIDfromCurrentDB(1));
  EXPECT_THAT(reader.names, ElementsAre("p20"));
  EXPECT_THAT(reader.sequences, ElementsAre("ACGTACGTACGTACGTACGT"));
  // Position 2 does not exist: the read fails and clears the names.
  EXPECT_FALSE(reader.GetSeqByIDfromCurrentDB(2));
  EXPECT_TRUE(reader.names.empty());
}

}  // namespace
}  // namespace morv8::test
