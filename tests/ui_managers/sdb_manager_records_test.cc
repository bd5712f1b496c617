// The sequence manager's record commands against the private server: Add and
// Edit through the entry dialog, Import by extension, Export as text or maps.
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <fstream>
#include <gmock/gmock.h>

#include "platform/host_window.h"
#include "seqdata/dmp_data_obj.h"
#include "seqdata/map_serialize.h"
#include "tests/ui_managers/sdb_manager_fixture.h"
#include "ui/controls/seq_edit.h"
#include "ui/managers/annotation_marks.h"
#include "ui/managers/db_entry.h"

namespace morv8::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ui::DBEntry;
using ui::ManagerMode;

// A circular map drawn for `length` bases with one feature.
std::unique_ptr<seqdata::DMPDataObj> NewMap(int32_t length) {
  // Builds a circular map with centre (160, 160) and radius 120. It has one feature of kind 2 from
  // base 1 to length/2, so for 12 bases the feature ends at 6.
  auto map = std::make_unique<seqdata::DMPDataObj>();
  map->SetMapType(seqdata::DMPDataObj::kCircular);
  map->SetCenter({160, 160});
  map->SetRadius(120);
  map->SetSeqLength(length);
  seqdata::MapFeature feature;
  feature.kind = 2;
  feature.start = 1;
  feature.end = length / 2;
  feature.width = 14;
  map->SetFeatures({feature});
  return map;
}

// The serialized map as a string, which can go straight into SeqRow::structure.
std::string MapBytes(int32_t length) {
  const std::vector<uint8_t> bytes = seqdata::StoreMapBytes(*NewMap(length));
  return std::string(bytes.begin(), bytes.end());
}

// Works with either a single-line or a multi-line editor. If the control is missing or of another
// type, nothing is set.
void SetText(QDialog& d, int id, const char* text) {
  QWidget* control = FindControl(&d, id);
  if (auto* line = qobject_cast<QLineEdit*>(control)) line->setText(QString::fromUtf8(text));
  if (auto* multi = qobject_cast<QPlainTextEdit*>(control)) multi->setPlainText(QString::fromUtf8(text));
}

// Reads one value through an admin connection. The where text is inserted into the query
// unchanged.
std::string Scalar(ScopedDatabase& db, const std::string& what, const std::string& where) {
  AdminConnection admin;
  return admin.Scalar("SELECT " + what + " FROM `" + db.name() + "`.QUELDA_Seq_DB WHERE " + where);
}

// Each '<' counts and also skips the character after it. For "<a<<b<", the marks at 0, 2 and 5
// count while position 3 is skipped, giving 3. "<<" gives 1.
TEST(CountAnnotationMarks, CountsMarksSkippingTheCharacterAfterEach) {
  const std::pair<const char*, int> cases[] = {{"<a<<b<", 3}, {"", 0}, {"<<", 1}, {"ab<", 1}, {"<x<y", 2},
                                                {"no marks", 0}};
  for (const auto& [text, count] : cases) EXPECT_EQ(ui::CountAnnotationMarks(text), count) << text;
}

// Only the last four characters are compared, ignoring case. "/data/dmp" ends in "/dmp" and
// "x.dmp.txt" ends in ".txt", so both fall back to SequenceFile, and so does the empty path.
TEST(ImportKindForPath, ByTheLastFourCharactersInAnyCase) {
  using Kind = CSDBManagerDlg::ImportKind;
  const std::pair<const char*, Kind> cases[] = {
      {"/data/pUC.DMP", Kind::MapFile},          {"/data/pUC.dmp", Kind::MapFile},
      {"/data/old.sdb", Kind::LegacyDatabase},   {"/data/old.SdB", Kind::LegacyDatabase},
      {"/data/genes.gb", Kind::SequenceFile},    {"/data/dmp", Kind::SequenceFile},
      {"x.dmp.txt", Kind::SequenceFile},         {"", Kind::SequenceFile}};
  for (const auto& [path, kind] : cases) EXPECT_EQ(CSDBManagerDlg::ImportKindForPath(path), kind) << path;
}

class SdbRecordsTest : public SdbManagerTest {
 protected:
  // A writable manager over a database with rows, as after Create database.
  void OpenWritable(ScopedDatabase& db, const std::vector<SeqRow>& rows) {
    FillDatabase(db, rows);
    Connect(db);
    SeqTable().writable = true;
  }
};

// The sequence starts as 10 bases, and typing "gg" makes it 12. The annotation "<a<<b<" holds 3
// marks. The map comes from the file queued for the Add Map prompt.
TEST_F(SdbRecordsTest, AddRecordStoresTheEntryWithItsCountsAndMap) {
  ScopedDatabase db("mgr_add");
  OpenWritable(db, {{"old", "ACGT"}});
  QTemporaryDir dir;
  const std::string mapPath = dir.filePath("add.dmp").toStdString();
  ASSERT_TRUE(seqdata::SaveMapFile(*NewMap(12), mapPath));
  prompts.fileAnswers.push_back({mapPath});
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    d.UpdateControls();
    responder.Then([&](QDialog& e) {
      EXPECT_EQ(FindControlAs<QPushButton>(&e, DBEntry::kMapCommandId)->text(), "Add Map");
      SetText(e, DBEntry::kNameId, "pNew");
      SetText(e, DBEntry::kDefinitionId, "new plasmid");
      SetText(e, DBEntry::kAnnotationId, "<a<<b<");
      static_cast<DBEntry&>(e).sequenceEdit()->SetGroupedText("ACGTACGTAC");
      QTest::keyClicks(static_cast<DBEntry&>(e).sequenceEdit(), "gg");
      QTest::mouseClick(FindControlAs<QPushButton>(&e, DBEntry::kMapCommandId), Qt::LeftButton);
      SavePicture(e, "sdb_manager_add_entry.png");
      e.accept();
    });
    Click(d, CSDBManagerDlg::kAddRecordId);
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("old", "pNew"));
    // Column 8 shows "Yes" once a record has a stored map.
    EXPECT_EQ(d.list()->GetItemText(1, 8), "Yes");
    d.reject();
  });
  EXPECT_EQ(Scalar(db, "CONCAT(Length, ' ', NumAnnotation, ' ', Definition)", "Name='pNew'"), "12 3 new plasmid");
  EXPECT_EQ(Scalar(db, "LENGTH(Structure) > 0", "Name='pNew'"), "1");
}

// Double-clicking the first row must open the entry dialog with the row's fields. Adding "TTT" to
// the 10 bases gives a length of 13, which is shown in column 3.
TEST_F(SdbRecordsTest, EditRecordSavesFieldsAndAChangedSequence) {
  ScopedDatabase db("mgr_edit");
  OpenWritable(db, {{"one", "AAAAAAAAAA", 1, "src", "<x"}, {"two", "CCCC"}});
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    SelectRows(*d.list(), {0});
    responder.Then([&](QDialog& e) {
      auto& entry = static_cast<DBEntry&>(e);
      EXPECT_EQ(entry.m_name, "one");
      EXPECT_EQ(entry.m_sequence, "AAAAAAAAAA");
      EXPECT_EQ(entry.m_type, 1);
      EXPECT_EQ(entry.m_editable, 1);
      SetText(e, DBEntry::kSourceId, "edited source");
      entry.sequenceEdit()->moveCursor(QTextCursor::End);
      QTest::keyClicks(entry.sequenceEdit(), "TTT");
      SavePicture(e, "sdb_manager_edit_entry.png");
      e.accept();
    });
    QTest::mouseDClick(d.list()->viewport(), Qt::LeftButton, {},
                       d.list()->visualItemRect(d.list()->topLevelItem(0)).center());
    QApplication::processEvents();
    EXPECT_EQ(d.list()->GetItemText(0, 1), "edited source");
    EXPECT_EQ(d.list()->GetItemText(0, 3), "13");
    d.reject();
  });
  // No queued answer is left over, so the double-click did open the entry dialog.
  EXPECT_EQ(responder.unanswered, 0);
  EXPECT_EQ(Scalar(db, "CONCAT(Source, ' ', Length)", "Name='one'"), "edited source 13");
}

// The 23000-base record reaches the dialog with an empty sequence. Typing into that empty editor
// must not replace the stored bases, while Misc is still saved for both rows.
TEST_F(SdbRecordsTest, EditWithoutTouchingTheSequenceOrOfALongRecordKeepsIt) {
  ScopedDatabase db("mgr_edit_long");
  const std::string longSequence(23000, 'G');
  OpenWritable(db, {{"long", longSequence}, {"short", "ACGTAC"}});
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    for (int row : {0, 1}) {
      SelectRows(*d.list(), {row});
      responder.Then([&](QDialog& e) {
        auto& entry = static_cast<DBEntry&>(e);
        EXPECT_EQ(entry.m_sequence, row == 0 ? "" : "ACGTAC");
        // Typing into an empty edit of a long record must not replace it.
        if (row == 0) QTest::keyClicks(entry.sequenceEdit(), "AC");
        SetText(e, DBEntry::kMiscId, "seen");
        e.accept();
      });
      d.OnEditRecord();
    }
    d.reject();
  });
  EXPECT_EQ(Scalar(db, "CONCAT(Length, ' ', Misc)", "Name='long'"), "23000 seen");
  EXPECT_EQ(Scalar(db, "CONCAT(Length, ' ', Misc)", "Name='short'"), "6 seen");
  SeqTable().MoveTo(1);
  // plain takes over the returned buffer and frees it with delete[]. The decoded bases must equal
  // the original 23000 Gs.
  std::unique_ptr<char[]> plain(SeqTable().Sequence.GetSequence());
  ASSERT_TRUE(plain);
  EXPECT_EQ(std::string(plain.get()), longSequence);
}

// Cutting the bytes to 120 leaves a map that cannot be read. The entry shows no map and offers Add
// Map, and accepting it must write the bytes back unchanged.
TEST_F(SdbRecordsTest, EditKeepsDamagedMapBytesAndDeletesAReadableMap) {
  ScopedDatabase db("mgr_edit_map");
  // A map cut short: its counts promise records the bytes do not hold.
  const std::string damaged = MapBytes(12).substr(0, 120);
  OpenWritable(db, {{"damaged", "ACGT", 0, "", "", damaged}, {"mapped", "ACGTACGTACGT", 1, "", "", MapBytes(12)}});
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    SelectRows(*d.list(), {0});
    responder.Then([&](QDialog& e) {
      EXPECT_EQ(static_cast<DBEntry&>(e).Map(), nullptr);
      EXPECT_EQ(FindControlAs<QPushButton>(&e, DBEntry::kMapCommandId)->text(), "Add Map");
      e.accept();
    });
    d.OnEditRecord();
    SelectRows(*d.list(), {1});
    // The map command on a readable map asks "Are you sure?". The queued IDYES answer lets it
    // delete the map, so that row's Structure becomes empty or NULL.
    prompts.boxAnswers.push_back(platform::IDYES);
    responder.Then([&](QDialog& e) {
      EXPECT_NE(static_cast<DBEntry&>(e).Map(), nullptr);
      QTest::mouseClick(FindControlAs<QPushButton>(&e, DBEntry::kMapCommandId), Qt::LeftButton);
      e.accept();
    });
    d.OnEditRecord();
    EXPECT_THAT(Column(*d.list(), 8), ElementsAre("Yes", "No"));
    d.reject();
  });
  EXPECT_EQ(Scalar(db, "HEX(Structure)", "Name='damaged'"), QByteArray::fromStdString(damaged).toHex().toUpper().toStdString());
  EXPECT_EQ(Scalar(db, "IFNULL(LENGTH(Structure), 0)", "Name='mapped'"), "0");
  EXPECT_THAT(prompts.BoxTexts(), ElementsAre("Are you sure?"));
}

// Without writable set, the entry is shown read-only. A name changed in it must not reach either
// the list or the database.
TEST_F(SdbRecordsTest, ReadOnlyEditWritesNothing) {
  ScopedDatabase db("mgr_edit_ro");
  FillDatabase(db, {{"one", "ACGT"}});
  Connect(db);
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    responder.Then([&](QDialog& e) {
      EXPECT_EQ(static_cast<DBEntry&>(e).m_editable, 0);
      static_cast<DBEntry&>(e).m_name = "changed";
      e.accept();
    });
    d.OnEditRecord();
    EXPECT_THAT(Column(*d.list(), 0), ElementsAre("one"));
    d.reject();
  });
  EXPECT_EQ(Scalar(db, "Name", "1"), "one");
}

// Three prompts are queued in order. The .DMP map adds one row with a map. The GenBank fixture
// adds two more rows. The missing .SDB file makes the legacy importer beep and adds nothing.
TEST_F(SdbRecordsTest, ImportGoesToTheImporterOfTheExtension) {
  ScopedDatabase db("mgr_import");
  OpenWritable(db, {});
  QTemporaryDir dir;
  const std::string mapPath = dir.filePath("pmap.DMP").toStdString();
  {
    auto map = NewMap(8);
    map->SetSequence("ACGTACGT");
    ASSERT_TRUE(seqdata::SaveMapFile(*map, mapPath));
  }
  const std::string gbPath = std::string(MORV8_SOURCE_DIR) + "/tests/seqdata/fixtures/two_genbank_records.gb";
  prompts.fileAnswers = {{mapPath}, {gbPath}, {dir.filePath("missing.SDB").toStdString()}};
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    d.UpdateControls();
    Click(d, CSDBManagerDlg::kImportId);
    EXPECT_EQ(d.list()->GetItemCount(), 1);
    EXPECT_EQ(d.list()->GetItemText(0, 8), "Yes");
    Click(d, CSDBManagerDlg::kImportId);
    EXPECT_EQ(d.list()->GetItemCount(), 3);
    EXPECT_EQ(prompts.BeepCount(), 0);
    Click(d, CSDBManagerDlg::kImportId);
    EXPECT_EQ(prompts.BeepCount(), 1) << "the legacy importer beeps at a file it cannot open";
    EXPECT_EQ(d.list()->GetItemCount(), 3);
    d.reject();
  });
  ASSERT_GE(prompts.asked.size(), 1u);
  // The first file prompt lists sequence, map, previous DB and all files.
  EXPECT_EQ(prompts.asked[0].file.filter,
            "Sequence Files(*.seq)|*.seq|Map Files(*.dmp)|*.dmp|Previous DB Files(*.sdb)|*.sdb|All Files(*.*)|*.*||");
}

// With rows 2 and 0 selected, only r3 and r1 are written, and the host is asked to open the temp
// Untitled.txt. With no selection, all three rows are written.
TEST_F(SdbRecordsTest, ExportWritesTheSelectionOrEverythingAndTellsTheHost) {
  ScopedDatabase db("mgr_export");
  OpenWritable(db, NumberedRows(3));
  RunManager(ManagerMode::Manage, [&](CSDBManagerDlg& d) {
    const std::string file = platform::GetTempPathA() + "Untitled.txt";
    auto exported = [&] {
      std::ifstream in(file);
      return std::string(std::istreambuf_iterator<char>(in), {});
    };
    host.Clear();
    SelectRows(*d.list(), {2, 0});
    Click(d, CSDBManagerDlg::kExportId);
    EXPECT_THAT(host.Texts(platform::kHostOpenTextFile), ElementsAre(file));
    std::string text = exported();
    EXPECT_THAT(text, HasSubstr("r1"));
    EXPECT_THAT(text, HasSubstr("r3"));
    EXPECT_EQ(text.find("r2"), std::string::npos);
    d.list()->clearSelection();
    Click(d, CSDBManagerDlg::kExportId);
    text = exported();
    for (const char* name : {"r1", "r2", "r3"}) EXPECT_THAT(text, HasSubstr(name));
    d.reject();
  });
}

}  // namespace
}  // namespace morv8::test
