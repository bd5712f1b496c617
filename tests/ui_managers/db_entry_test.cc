// DBEntry on real widgets: members to controls and back, the map button's
// caption and its two commands, the read-only state and the sequence flag.
#include <QButtonGroup>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>

#include <gtest/gtest.h>

#include "platform/prompts.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/modal_runner.h"
#include "platform/scripted_prompts.h"
#include "seqdata/dmp_data_obj.h"
#include "seqdata/map_serialize.h"
#include "ui/controls/seq_edit.h"
#include "ui/managers/db_entry.h"
#include "ui/map/map_button.h"

namespace morv8::ui {
namespace {

using platform::qt::FindControl;
using platform::qt::FindControlAs;
using platform::qt::ScopedModalResponder;
using seqdata::DMPDataObj;

// 25 letters show as two blocks of ten and one of five.
const std::string kSequence25 = "ACGTACGTACGTACGTACGTACGTA";

// A small circular map drawn for `length` bases, with two features and a name.
DMPDataObj* NewMap(int32_t length) {
  // Returns an owning raw pointer, which callers hand to SetMap or wrap in a unique_ptr. Feature
  // ranges are fractions of `length`, so they fit any length: for 25 bases, integer division
  // places the forward feature at 2..12 and the band at 15..20.
  auto* map = new DMPDataObj;
  map->SetMapType(DMPDataObj::kCircular);
  map->SetCenter({160, 160});
  map->SetRadius(120);
  map->SetSeqLength(length);
  map->SetLineWidth(3);
  map->SetFirstNumber(1);
  seqdata::MapFeature forward;
  forward.kind = 2;
  forward.style = 0x01;
  forward.start = length / 10;
  forward.end = length / 2;
  forward.width = 14;
  // The band copies the forward feature, keeping its width of 14, and then gets its own kind,
  // style and range.
  seqdata::MapFeature band = forward;
  band.kind = 1;
  band.style = 0x03;
  band.start = length * 6 / 10;
  band.end = length * 8 / 10;
  map->SetFeatures({forward, band});
  seqdata::MapText name;
  name.SetText("pEntry");
  name.box = {110, 150, 210, 172};
  name.font.lfHeight = -18;
  name.font.lfWeight = 700;
  std::strcpy(name.font.lfFaceName, "DejaVu Sans");
  map->SetTexts({name});
  return map;
}

// Writes a map file for `length` bases into dir; returns its path.
std::string WriteMapFile(const QTemporaryDir& dir, const char* name, int32_t length) {
  // The map is freed once saved; a failed save is flagged by the EXPECT, but the path is still
  // returned.
  std::unique_ptr<DMPDataObj> map(NewMap(length));
  const std::string path = dir.filePath(name).toStdString();
  EXPECT_TRUE(seqdata::SaveMapFile(*map, path));
  return path;
}

// The map button's caption reads "Add Map" or "Delete Map" according to whether a map is attached.
QString MapCaption(QDialog& d) { return FindControlAs<QPushButton>(&d, DBEntry::kMapCommandId)->text(); }

void ClickMapCommand(QDialog& d) {
  QTest::mouseClick(FindControlAs<QPushButton>(&d, DBEntry::kMapCommandId), Qt::LeftButton);
}

// Fills every text member, picks type 1 and sets the 25-letter sequence, so each field has
// something to show and read back.
void SetRecord(DBEntry& entry) {
  entry.m_name = "pUC19";
  entry.m_definition = "Cloning vector pUC19";
  entry.m_keyword = "vector";
  entry.m_source = "synthetic construct";
  entry.m_ref = "Yanisch-Perron C. 1985";
  entry.m_misc = "misc";
  entry.m_cds = "lacZ";
  entry.m_annotation = "<lacZ<";
  entry.m_type = 1;
  entry.m_sequence = kSequence25;
}

TEST(DBEntry, StartsEmptyEditableAndUnchanged) {
  DBEntry entry;
  EXPECT_TRUE(entry.m_name.empty() && entry.m_definition.empty() && entry.m_annotation.empty() &&
              entry.m_sequence.empty());
  EXPECT_EQ(entry.m_type, 0);
  EXPECT_EQ(entry.m_editable, 1);
  EXPECT_EQ(entry.m_sequenceChanged, 0);
  EXPECT_EQ(entry.Map(), nullptr);
  // The sequence edit defaults to filter mode 2, blocks of ten and an active key filter.
  EXPECT_EQ(entry.sequenceEdit()->inputMode, 2);
  EXPECT_EQ(entry.sequenceEdit()->groupLength, 10);
  EXPECT_EQ(entry.sequenceEdit()->rawInput, 0);
}

TEST(DBEntry, ShowsTheRecordGroupedInCourierNew13) {
  DBEntry entry;
  SetRecord(entry);
  // These font fields are set before opening so the test can show which ones the dialog overwrites
  // and which it keeps.
  entry.m_font.lfItalic = 1;
  entry.m_font.lfWeight = 700;
  entry.m_font.lfHeight = -20;
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    EXPECT_EQ(FindControlAs<QLineEdit>(&d, DBEntry::kNameId)->text(), "pUC19");
    EXPECT_EQ(FindControlAs<QPlainTextEdit>(&d, DBEntry::kDefinitionId)->toPlainText(), "Cloning vector pUC19");
    EXPECT_EQ(FindControlAs<QPlainTextEdit>(&d, DBEntry::kAnnotationId)->toPlainText(), "<lacZ<");
    EXPECT_TRUE(FindControlAs<QRadioButton>(&d, DBEntry::kTypeIds[1])->isChecked());
    auto* edit = FindControlAs<SeqEdit>(&d, DBEntry::kSequenceId);
    EXPECT_EQ(edit->toPlainText(), "ACGTACGTAC GTACGTACGT ACGTA");
    // Loading the record does not count as a user change.
    EXPECT_FALSE(edit->document()->isModified());
    EXPECT_EQ(edit->font().pixelSize(), 13);
    EXPECT_EQ(edit->font().family(), "Courier New");
    EXPECT_EQ(MapCaption(d), "Add Map");
    d.reject();
  });
  EXPECT_EQ(entry.DoModal(), platform::IDCANCEL);
  // The adjusted settings: height, weight and face replaced, the rest kept.
  EXPECT_EQ(entry.m_font.lfHeight, -13);
  EXPECT_EQ(entry.m_font.lfWeight, 400);
  EXPECT_STREQ(entry.m_font.lfFaceName, "Courier New");
  EXPECT_EQ(entry.m_font.lfItalic, 1);
}

TEST(DBEntry, OkReadsEveryFieldAndTheTypeBack) {
  DBEntry entry;
  SetRecord(entry);
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    auto* name = FindControlAs<QLineEdit>(&d, DBEntry::kNameId);
    name->clear();
    QTest::keyClicks(name, "pBR322");
    auto* ref = FindControlAs<QPlainTextEdit>(&d, DBEntry::kRefId);
    // A multi-line reference comes back with its line break intact.
    ref->setPlainText("line one\nline two");
    QTest::mouseClick(FindControlAs<QRadioButton>(&d, DBEntry::kTypeIds[2]), Qt::LeftButton);
    QTest::mouseClick(FindControlAs<QPushButton>(&d, platform::IDOK), Qt::LeftButton);
  });
  ASSERT_EQ(entry.DoModal(), platform::IDOK);
  EXPECT_EQ(entry.m_name, "pBR322");
  EXPECT_EQ(entry.m_ref, "line one\nline two");
  EXPECT_EQ(entry.m_source, "synthetic construct");
  EXPECT_EQ(entry.m_type, 2);
  // The sequence was not touched, so the flag stays 0 and the stored sequence is unchanged.
  EXPECT_EQ(entry.m_sequenceChanged, 0);
  EXPECT_EQ(entry.m_sequence, kSequence25);
}

TEST(DBEntry, TypingIntoTheSequenceFlagsItAndOkTakesItWithoutBlanks) {
  DBEntry entry;
  SetRecord(entry);
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    auto* edit = FindControlAs<SeqEdit>(&d, DBEntry::kSequenceId);
    // A g typed at the very start becomes a leading G, and the 26 letters regroup so a letter from
    // each block moves into the next.
    edit->SetSel(0, 0);
    QTest::keyClicks(edit, "g");
    EXPECT_EQ(edit->toPlainText(), "GACGTACGTA CGTACGTACG TACGTA");
    QTest::mouseClick(FindControlAs<QPushButton>(&d, platform::IDOK), Qt::LeftButton);
  });
  ASSERT_EQ(entry.DoModal(), platform::IDOK);
  EXPECT_EQ(entry.m_sequenceChanged, 1);
  EXPECT_EQ(entry.m_sequence, "G" + kSequence25);
}

TEST(DBEntry, CancelLeavesTheMembersAsTheyWere) {
  DBEntry entry;
  SetRecord(entry);
  ScopedModalResponder responder;
  // Text typed into both the name and the sequence is dropped on Cancel, and the sequence flag
  // stays 0.
  responder.Then([](QDialog& d) {
    QTest::keyClicks(FindControlAs<QLineEdit>(&d, DBEntry::kNameId), "x");
    QTest::keyClicks(FindControlAs<SeqEdit>(&d, DBEntry::kSequenceId), "t");
    d.reject();
  });
  EXPECT_EQ(entry.DoModal(), platform::IDCANCEL);
  EXPECT_EQ(entry.m_name, "pUC19");
  EXPECT_EQ(entry.m_sequence, kSequence25);
  EXPECT_EQ(entry.m_sequenceChanged, 0);
}

TEST(DBEntry, ReadOnlyRecordCannotBeChangedAndOkStillConfirms) {
  DBEntry entry;
  SetRecord(entry);
  entry.m_editable = 0;
  // The attached map makes the caption "Delete Map", even though the button that would run it is
  // disabled.
  entry.SetMap(NewMap(25));
  platform::ScriptedPrompts prompts;
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    for (int id : {DBEntry::kNameId, DBEntry::kKeywordId, DBEntry::kSourceId})
      EXPECT_TRUE(FindControlAs<QLineEdit>(&d, id)->isReadOnly()) << id;
    for (int id : {DBEntry::kDefinitionId, DBEntry::kRefId, DBEntry::kMiscId, DBEntry::kCdsId,
                   DBEntry::kAnnotationId, DBEntry::kSequenceId})
      EXPECT_TRUE(FindControlAs<QPlainTextEdit>(&d, id)->isReadOnly()) << id;
    for (int id : DBEntry::kTypeIds) EXPECT_FALSE(FindControl(&d, id)->isEnabled()) << id;
    EXPECT_FALSE(FindControl(&d, DBEntry::kMapCommandId)->isEnabled());
    EXPECT_FALSE(FindControl(&d, DBEntry::kMapPreviewId)->isEnabled());
    EXPECT_EQ(MapCaption(d), "Delete Map");
    auto* edit = FindControlAs<SeqEdit>(&d, DBEntry::kSequenceId);
    // The typed keys, the typed name and the click on another type must all leave the record as it
    // was.
    QTest::keyClicks(edit, "acgt");
    QTest::keyClicks(FindControlAs<QLineEdit>(&d, DBEntry::kNameId), "zz");
    QTest::mouseClick(FindControlAs<QRadioButton>(&d, DBEntry::kTypeIds[0]), Qt::LeftButton);
    QTest::mouseClick(FindControlAs<QPushButton>(&d, platform::IDOK), Qt::LeftButton);
  });
  ASSERT_EQ(entry.DoModal(), platform::IDOK);
  EXPECT_EQ(entry.m_name, "pUC19");
  EXPECT_EQ(entry.m_type, 1);
  EXPECT_EQ(entry.m_sequenceChanged, 0);
  EXPECT_NE(entry.Map(), nullptr);
  EXPECT_EQ(prompts.BeepCount(), 0);  // typed keys are dropped without a beep
}

TEST(DBEntry, DeleteMapAsksAndOnlyYesDeletes) {
  // Each answer gets a fresh entry and fresh scripted prompts, so one pass cannot affect the
  // other.
  for (int answer : {platform::IDNO, platform::IDYES}) {
    SCOPED_TRACE(answer);
    DBEntry entry;
    SetRecord(entry);
    entry.SetMap(NewMap(25));
    platform::ScriptedPrompts prompts;
    prompts.boxAnswers.push_back(answer);
    ScopedModalResponder responder;
    responder.Then([](QDialog& d) {
      EXPECT_EQ(MapCaption(d), "Delete Map");
      ClickMapCommand(d);
      d.accept();
    });
    entry.DoModal();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, "Are you sure?");
    EXPECT_EQ(prompts.asked[0].title, "Delete Map");
    // Masking the low four bits keeps only the button set of the message box type, apart from icon
    // and other flags.
    EXPECT_EQ(prompts.asked[0].type & 0xF, platform::MB_YESNO);
    const bool deleted = answer == platform::IDYES;
    EXPECT_EQ(entry.Map() == nullptr, deleted);
    // The controls still exist after DoModal returns, so the caption is read from the entry itself
    // and must already reflect the answer.
    EXPECT_EQ(FindControlAs<QPushButton>(&entry, DBEntry::kMapCommandId)->text(),
              deleted ? "Add Map" : "Delete Map");
  }
}

TEST(DBEntry, AddMapReadsTheChosenFileAndAsksOnlyWhenTheLengthDiffers) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string matching = WriteMapFile(dir, "matching.dmp", 25);
  const std::string longer = WriteMapFile(dir, "longer.dmp", 4000);
  const std::string damaged = dir.filePath("damaged.dmp").toStdString();
  {
    // The bytes of a valid 25-base map are written only half-way, so the file opens but fails to
    // load; no map is added and no question is asked.
    std::vector<uint8_t> bytes = seqdata::StoreMapBytes(*std::unique_ptr<DMPDataObj>(NewMap(25)));
    FILE* f = std::fopen(damaged.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size() / 2, f);  // the records promised are cut off
    std::fclose(f);
  }
  const std::string kAsk = "Sequence Length NOT match. Add anyway?";
  struct Case {
    const char* name;
    std::string sequence;
    std::vector<std::string> chosen;  // empty: the file dialog is cancelled
    std::vector<int> answers;
    bool asked;
    bool added;
  } cases[] = {
      {"cancelled", kSequence25, {}, {}, false, false},
      {"damaged_file", kSequence25, {damaged}, {}, false, false},
      {"matching_length", kSequence25, {matching}, {}, false, true},
      {"other_length_no", kSequence25, {longer}, {platform::IDNO}, true, false},
      {"other_length_yes", kSequence25, {longer}, {platform::IDYES}, true, true},
      // A record opened without its sequence compares with 0 and always asks.
      {"no_sequence", "", {matching}, {platform::IDNO}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DBEntry entry;
    entry.m_sequence = c.sequence;
    platform::ScriptedPrompts prompts;
    // An empty choice is still queued, so the file dialog answers with a cancel.
    prompts.fileAnswers.push_back(c.chosen);
    for (int a : c.answers) prompts.boxAnswers.push_back(a);
    ScopedModalResponder responder;
    responder.Then([](QDialog& d) {
      EXPECT_EQ(MapCaption(d), "Add Map");
      ClickMapCommand(d);
      d.accept();
    });
    entry.DoModal();
    // The file request is always the first prompt; any message box comes after it.
    ASSERT_GE(prompts.asked.size(), 1u);
    const platform::FileDialogRequest& request = prompts.asked[0].file;
    EXPECT_TRUE(request.open);
    EXPECT_EQ(request.flags, platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY);
    EXPECT_EQ(request.defaultExt, "DNA Map");
    EXPECT_EQ(request.filter, "DNA Map (*.dmp)|*.dmp|All Files(*.*)|*.*||");
    const std::vector<std::string> boxes = prompts.BoxTexts();
    // BoxTexts counts only message boxes, so a cancelled, damaged or matching file gives none.
    EXPECT_EQ(boxes.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_EQ(boxes[0], kAsk);
      EXPECT_EQ(prompts.asked.back().title, "Add Map");
    }
    EXPECT_EQ(entry.Map() != nullptr, c.added);
    EXPECT_EQ(FindControlAs<QPushButton>(&entry, DBEntry::kMapCommandId)->text(),
              c.added ? "Delete Map" : "Add Map");
    if (c.added) {
      // An added map keeps both features written by NewMap.
      EXPECT_EQ(entry.Map()->FeaturesInUse().size(), 2u);
    }
  }
}

// Typing "ggg" makes the shown sequence 28 letters long, but the map's 25 bases are compared with
// the 25 letters of m_sequence, so nothing is asked. The added map also stays after Cancel.
TEST(DBEntry, TheLengthComparedIsTheOpenedSequenceNotTheTypedOne) {
  QTemporaryDir dir;
  const std::string path = WriteMapFile(dir, "map.dmp", 25);
  DBEntry entry;
  entry.m_sequence = kSequence25;
  platform::ScriptedPrompts prompts;
  prompts.fileAnswers.push_back({path});
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    QTest::keyClicks(FindControlAs<SeqEdit>(&d, DBEntry::kSequenceId), "ggg");
    ClickMapCommand(d);
    d.reject();
  });
  entry.DoModal();
  EXPECT_TRUE(prompts.BoxTexts().empty());
  EXPECT_NE(entry.Map(), nullptr);
}

TEST(DBEntry, ResizingKeepsTheControlsInProportion) {
  DBEntry entry;
  ScopedModalResponder responder;
  responder.Then([](QDialog& d) {
    QWidget* edit = FindControl(&d, DBEntry::kSequenceId);
    const QRect before = edit->geometry();
    d.resize(d.width() * 2, d.height());
    // Doubling the width doubles the edit's left edge while its height stays fixed.
    EXPECT_EQ(edit->geometry().left(), before.left() * 2);
    EXPECT_EQ(edit->geometry().height(), before.height());
    d.reject();
  });
  entry.DoModal();
  EXPECT_EQ(entry.layoutList().hasGrip(), 1);
}

// Creates the gallery folder under the test output directory if needed and returns the picture's
// path there.
QString GalleryPath(const char* name) {
  const QString dir = QStringLiteral(MORV8_TEST_OUTPUT_DIR) + QStringLiteral("/gallery");
  QDir().mkpath(dir);
  return dir + QLatin1Char('/') + QLatin1String(name);
}

// One picture is taken of an editable record and one of a read-only record. The 45-letter repeat
// taken 40 times gives 1800 letters, which are cut to 1686 to match the map's length.
TEST(DBEntry, GalleryPictures) {
  struct Case {
    const char* file;
    int editable;
  } cases[] = {{"db_entry.png", 1}, {"db_entry_read_only.png", 0}};
  for (const Case& c : cases) {
    DBEntry entry;
    SetRecord(entry);
    entry.m_annotation = "<lacZ alpha 146..469\n<bla 1626..2486\n<ori 867..1455";
    std::string sequence;
    for (int i = 0; i < 40; ++i) sequence += "TCGCGCGTTTCGGTGATGACGGTGAAAACCTCTGACACATGCAGC";
    entry.m_sequence = sequence.substr(0, 1686);
    entry.m_editable = c.editable;
    entry.SetMap(NewMap(1686));
    ScopedModalResponder responder;
    // The callback captures the case by reference so each picture gets its own file name.
    responder.Then([&](QDialog& d) {
      QApplication::processEvents();
      EXPECT_TRUE(d.grab().save(GalleryPath(c.file)));
      d.reject();
    });
    entry.DoModal();
  }
}

}  // namespace
}  // namespace morv8::ui
