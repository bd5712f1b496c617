// The reference host, offscreen, against the private server: a session
// driven through its menus, with the library's dialogs answered by a
// script. It checks what the host shows: the log pane, the record list, the
// record view, the picks, the text and map files the library sent, and a
// map stored into a record and loaded back byte for byte.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "host/demo/dialog_script.h"
#include "host/host_window.h"
#include "host/log_pane.h"
#include "host/login_autofill.h"
#include "host/map_bytes.h"
#include "host/map_list_pane.h"
#include "host/record_view.h"
#include "host/text_file_tab.h"
#include "include/morv8/morv8_batch_map.h"
#include "include/morv8/morv8_batch_oligo.h"
#include "include/morv8/morv8_batch_seqfile.h"
#include "tests/support/test_database.h"

// PrintTo sits in Qt's namespace so gtest finds it by argument-dependent lookup and prints QString
// values as quoted text in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace morv8::host {
namespace {

using test::DbPassword;
using test::DbUser;
using test::ScopedDatabase;

// Control ids inside the library's dialogs, looked up with DialogScript::Control or pressed with
// ClickButton.
constexpr int kList = 1063;
constexpr int kLoad = 1625;  // the SQL button, captioned Load while picking
constexpr int kLogin = 1601;
constexpr int kDisconnect = 1602;
constexpr int kCreateDatabase = 1604;
constexpr int kImport = 1605;
constexpr int kExport = 1606;
constexpr int kClose = 2;
constexpr int kDatabaseField = 1165;

// The samples directory is joined to the name at run time; the source directory is fixed when the
// tests are built.
QString Sample(const char* name) { return QStringLiteral(MORV8_SOURCE_DIR "/samples/") + QLatin1String(name); }

// A file that will not open gives an empty array, so a byte comparison with expected data fails
// instead of stopping the test.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Library dialogs are told apart by object name, such as CSDBManagerDlg for the sequence manager.
bool Is(QWidget* top, const char* objectName) { return top->objectName() == QLatin1String(objectName); }

// Null when the dialog has no control with the list id or it is not a tree widget.
QTreeWidget* ListOf(QWidget* dialog) { return qobject_cast<QTreeWidget*>(DialogScript::Control(dialog, kList)); }

// Every row is checked against the count before the selection changes, so an out-of-range row
// leaves the old selection and returns false.
bool SelectRows(QWidget* dialog, std::initializer_list<int> rows) {
  QTreeWidget* list = ListOf(dialog);
  if (list == nullptr) return false;
  for (int row : rows)
    if (row >= list->topLevelItemCount()) return false;
  list->clearSelection();
  for (int row : rows) list->topLevelItem(row)->setSelected(true);
  return true;
}

// Chooses rows in a manager opened for picking and presses Load.
DialogScript::Step PickRows(const char* manager, std::initializer_list<int> rows) {
  // The initializer_list is copied into a vector because its backing array would not outlive this
  // call, while the lambda runs later. Only the last row is checked against the count, so rows
  // must be listed in ascending order.
  return [manager, rows = std::vector<int>(rows)](QWidget* top) {
    if (!Is(top, manager)) return false;
    QTreeWidget* list = ListOf(top);
    // False while the list is missing or still too short, so the step does not act on a
    // half-filled list.
    if (list == nullptr || list->topLevelItemCount() <= rows.back()) return false;
    list->clearSelection();
    for (int row : rows) list->topLevelItem(row)->setSelected(true);
    return DialogScript::ClickButton(top, kLoad);
  };
}

// Types a path into a file dialog, as a person would, and confirms it.
DialogScript::Step ChooseFile(const QString& path) {
  // The path goes into the dialog's name field rather than through a selection call, and accepting
  // the dialog takes it as typed. If there is no field of that name, the step returns false and
  // nothing is accepted.
  return [path](QWidget* top) {
    auto* dialog = qobject_cast<QFileDialog*>(top);
    if (dialog == nullptr) return false;
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr) return false;
    name->setText(path);
    static_cast<QDialog*>(dialog)->accept();
    return true;
  };
}

// HasLine needs a whole log line to match exactly; HasLineWith needs any line to contain the part.
bool HasLine(const QStringList& lines, const QString& text) { return lines.contains(text); }
bool HasLineWith(const QStringList& lines, const QString& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(part); });
}

// Screenshots go under the test output directory, which mkpath creates with any missing parents. A
// failed save is an expectation, so the test goes on.
void SaveScreenshot(QWidget* widget, const char* name) {
  const QString dir = QStringLiteral(MORV8_TEST_OUTPUT_DIR "/host");
  QDir().mkpath(dir);
  EXPECT_TRUE(widget->grab().save(dir + QLatin1Char('/') + QLatin1String(name))) << name;
}

class HostSessionTest : public ::testing::Test {
 protected:
  // Runs after the members below are built, so both scoped databases exist before the imports.
  void SetUp() override {
    ASSERT_FALSE(DbUser().empty()) << "run scripts/db-start.sh first";
    // The host keeps its settings with QSettings: here in a folder of the test's own.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir_.path());
    qputenv("MORV8_DB_USER", QByteArray::fromStdString(DbUser()));
    qputenv("MORV8_PASSWORD", QByteArray::fromStdString(DbPassword()));
    // The shared database a colleague filled: samples through the library.
    int stored = 0;
    const std::string user = DbUser(), password = DbPassword();
    // plasmids.gb holds three sequences. The map import then adds the pMRV5-map record, which is
    // why the host later lists four records.
    ASSERT_EQ(MORV8_BatchImportSeqFile(shared_.c_str(), user.c_str(), password.c_str(),
                                       Sample("plasmids.gb").toLocal8Bit().constData(), &stored), 0);
    ASSERT_EQ(stored, 3);
    // The count written by the map import is not checked, and the oligo import overwrites it.
    ASSERT_EQ(MORV8_BatchImportMap(shared_.c_str(), user.c_str(), password.c_str(),
                                   Sample("pMRV5.dmp").toLocal8Bit().constData(), &stored), 0);
    ASSERT_EQ(MORV8_BatchImportOligos(shared_.c_str(), user.c_str(), password.c_str(),
                                      Sample("primers.txt").toLocal8Bit().constData(), &stored), 0);
    ASSERT_EQ(stored, 12);
  }

  // Members are built in declaration order and destroyed in reverse, so the settings directory
  // outlives both databases.
  QTemporaryDir settingsDir_;
  ScopedDatabase shared_{"host_shared"};
  ScopedDatabase fresh_{"host_fresh"};
};

TEST_F(HostSessionTest, EveryExportFromTheMenusShowsItsResult) {
  LoginAutofill autofill;
  HostWindow window(QString::fromStdString(shared_.name()));
  window.show();
  window.AddMapFile(Sample("pMRV5.dmp"));  // the host's own map file, so the map record can show it
  // A reference to the pane's own list, so each later read sees every line added since.
  const QStringList& log = window.logPane()->lines();
  const QString shared = QString::fromStdString(shared_.name());
  // value(0) gives an empty string when nothing was logged, so an empty log fails the check
  // instead of reading out of range.
  EXPECT_EQ(log.value(0), "Database driver loaded");

  // Connect: the login is confirmed and the library lists the database.
  autofill.ConfirmNextLogin();
  window.Connect();
  ASSERT_EQ(window.recordList()->topLevelItemCount(), 4);
  EXPECT_EQ(window.databaseLabel()->text(), shared);
  EXPECT_EQ(window.recordList()->topLevelItem(3)->text(0), "pMRV5-map");
  EXPECT_EQ(window.recordList()->topLevelItem(3)->text(3), "4");
  EXPECT_TRUE(HasLine(log, "Database connected: " + shared));
  EXPECT_TRUE(HasLine(log, "host: Connect: login confirmed for " + shared + ", 4 records listed"));
  // 10 * 60 * 1000 ms is ten minutes.
  EXPECT_EQ(window.channel()->TimerPeriod(HostChannel::kSequenceTimer), 10 * 60 * 1000);
  window.TestConnection();
  EXPECT_EQ(log.back(), "host: Test: " + shared + " accessible: yes, current: yes");

  // The record view, by double-click on the list.
  QTreeWidget* list = window.recordList();
  // Emitting the signal directly stands in for a double-click on row 0, the pMRV5 record.
  emit list->itemDoubleClicked(list->topLevelItem(0), 0);
  RecordView* view = window.recordView();
  EXPECT_TRUE(view->heading().contains("pMRV5")) << view->heading().toStdString();
  EXPECT_TRUE(view->heading().contains("circular DNA, 5000 residues"));
  EXPECT_TRUE(view->sequenceText().startsWith("        1 aaattcttct aatctcgaga "));
  // With 60 residues a line, the last line of 5000 begins at 83 * 60 + 1, which is 4981.
  EXPECT_TRUE(view->sequenceText().contains("\n     4981 "));
  ASSERT_EQ(view->features()->topLevelItemCount(), 8);
  const auto lacIRows = view->features()->findItems("lacI", Qt::MatchExactly, 1);
  ASSERT_EQ(lacIRows.size(), 1);
  EXPECT_EQ(lacIRows[0]->text(0), "CDS");
  EXPECT_EQ(lacIRows[0]->text(2), "complement(670..1750)");
  EXPECT_FALSE(view->showsMap());
  // Row 3 is the map record, so the view switches to its map.
  window.ViewRecord(3);
  EXPECT_TRUE(view->heading().contains("pMRV5-map"));
  EXPECT_TRUE(view->showsMap());
  SaveScreenshot(&window, "record-view.png");

  // The sequence manager, then the picks.
  {
    // The script is filled before the call that opens the modal dialog. done() is checked once
    // that call returns; a failure message shows the last widget the script saw and the whole log.
    DialogScript script;
    script.Then([](QWidget* top) { return Is(top, "CSDBManagerDlg") && DialogScript::ClickButton(top, kClose); });
    window.OpenSequenceManager();
    EXPECT_TRUE(script.done()) << script.lastSeen().toStdString() << "\n" << window.logPane()->lines().join('\n').toStdString();
  }
  EXPECT_TRUE(HasLine(log, "Connect to DB manager"));
  {
    DialogScript script;
    // Row 1 of the manager is pMRV3-exp, which has 3200 residues.
    script.Then(PickRows("CSDBManagerDlg", {1}));
    window.PickSequence();
    EXPECT_TRUE(script.done()) << script.lastSeen().toStdString() << "\n" << window.logPane()->lines().join('\n').toStdString();
  }
  EXPECT_EQ(window.picked().name, "pMRV3-exp");
  EXPECT_EQ(window.picked().sequence.size(), 3200);
  EXPECT_TRUE(window.pickedView()->heading().contains("pMRV3-exp"));
  EXPECT_EQ(window.pickedView()->features()->findItems("rfp", Qt::MatchExactly, 1).size(), 1);
  EXPECT_EQ(log.back(), "host: Pick a sequence: pMRV3-exp, 3200 residues");
  {
    DialogScript script;
    script.Then(PickRows("CSDBManagerDlg", {0, 2}));
    window.PickSeveral();
    EXPECT_TRUE(script.done()) << script.lastSeen().toStdString() << "\n" << window.logPane()->lines().join('\n').toStdString();
  }
  // A negative width in arg pads on the right. Each line is the name left-aligned in 20
  // characters, then the record number right-aligned in 10: rows 0 and 2 are records 1 and 3.
  EXPECT_EQ(window.selectionView()->toPlainText(), QStringLiteral("%1%2\n%3%4")
                                                       .arg(QStringLiteral("pMRV5"), -20)
                                                       .arg(1, 10)
                                                       .arg(QStringLiteral("frag8-lin"), -20)
                                                       .arg(3, 10));
  EXPECT_EQ(log.back(), "host: Pick several: 2 records of " + shared);
  {
    DialogScript script;
    script.Then([](QWidget* top) { return Is(top, "CODBManagerDlg") && DialogScript::ClickButton(top, kLogin); });
    // The database field of the login dialog is filled with the shared database name before the
    // dialog is accepted.
    script.Then([&](QWidget* top) {
      if (!Is(top, "INPT3DLG")) return false;
      static_cast<QLineEdit*>(DialogScript::Control(top, kDatabaseField))->setText(shared);
      static_cast<QDialog*>(top)->accept();
      return true;
    });
    // A login is read-only, where the oligo manager picks by double-click.
    script.Then([](QWidget* top) {
      QTreeWidget* list = ListOf(top);
      // Waits until at least three oligos are listed, then double-clicks row 2, lacI-F.
      if (!Is(top, "CODBManagerDlg") || list == nullptr || list->topLevelItemCount() < 3) return false;
      DialogScript::DoubleClickRow(list, 2);
      return true;
    });
    window.PickOligo();
    EXPECT_TRUE(script.done()) << script.lastSeen().toStdString() << "\n" << window.logPane()->lines().join('\n').toStdString();
  }
  MORV8_OligoFigures lacI{};
  // The expected Tm comes from the library's own calculation and is formatted with one decimal, so
  // the test holds no fixed value.
  MORV8_OligoProperties("ATGAAGCTTGCTTGGAGGTGGA", &lacI);
  EXPECT_TRUE(window.oligoView()->text().contains("lacI-F"));
  EXPECT_TRUE(window.oligoView()->text().contains("5'-ATGAAGCTTGCTTGGAGGTGGA-3'"));
  EXPECT_EQ(log.back(), QStringLiteral("host: Pick an oligo: lacI-F, Tm %1 °C").arg(lacI.tm, 0, 'f', 1));

  // A login opens the database read-only: a map offered to it is refused,
  // and the log says so.
  {
    DialogScript script;
    script.Then(ChooseFile(Sample("frag8.dmp")));
    // Row 0 of the read-only shared database is offered the frag8 map, and the log must report the
    // refusal.
    script.Then(PickRows("CSDBManagerDlg", {0}));
    window.StoreMap();
    EXPECT_TRUE(script.done()) << script.lastSeen().toStdString() << "\n" << window.logPane()->lines().join('\n').toStdString();
  }
  EXPECT_TRUE(HasLineWith(log, "Map data not stored in record 1"));

  // A database created in the manager is writable: fill it by an import,
  // export its records (a text file for the host to open), then store a map
  // into a record and load it back.
  const QString fresh = QString::fromStdString(fresh_.name());
  {
    DialogScript script;
    // Order matters: disconnect, create and name the new database, import into it, select its
    // three rows and export them, then close.
    script.Then([](QWidget* top) { return Is(top, "CSDBManagerDlg") && DialogScript::ClickButton(top, kDisconnect); });
    script.Then([](QWidget* top) { return Is(top, "CSDBManagerDlg") && DialogScript::ClickButton(top, kCreateDatabase); });
    script.Then([&](QWidget* top) {
      if (!Is(top, "INPT3DLG")) return false;
      static_cast<QLineEdit*>(DialogScript::Control(top, kDatabaseField))->setText(fresh);
      static_cast<QDialog*>(top)->accept();
      return true;
    });
    script.Then([](QWidget* top) { return Is(top, "CSDBManagerDlg") && DialogScript::ClickButton(top, kImport); });
    script.Then(ChooseFile(Sample("plasmids.gb")));
    script.Then([](QWidget* top) {
      return Is(top, "CSDBManagerDlg") && SelectRows(top, {0, 1, 2}) && DialogScript::ClickButton(top, kExport);
    });
    script.Then([](QWidget* top) { return Is(top, "CSDBManagerDlg") && DialogScript::ClickButton(top, kClose); });
    window.OpenSequenceManager();
    EXPECT_TRUE(script.done()) << script.lastSeen().toStdString() << "\n" << window.logPane()->lines().join('\n').toStdString();
  }
  EXPECT_TRUE(HasLine(log, "Database created: " + fresh)) << log.join('\n').toStdString();
  // The new database lists its own three records, none of the database
  // shown before.
  EXPECT_EQ(window.recordList()->topLevelItemCount(), 3);
  EXPECT_EQ(window.databaseLabel()->text(), fresh);
  // The exported text file is expected to be the current tab once the manager closes.
  auto* textTab = qobject_cast<TextFileTab*>(window.tabs()->currentWidget());
  ASSERT_NE(textTab, nullptr) << "the exported text file was not opened";
  EXPECT_TRUE(QFile::exists(textTab->path()));
  EXPECT_TRUE(HasLine(log, "host: text file received: " + textTab->path()));
  EXPECT_TRUE(textTab->text().contains("pMRV3-exp"));
  EXPECT_TRUE(textTab->text().contains("frag8-lin"));

  // The expected bytes come from the same helper the host uses to turn a map file into a record's
  // blob.
  const QByteArray blob = MapBlobOf(ReadFile(Sample("frag8.dmp")));
  {
    DialogScript script;
    script.Then(ChooseFile(Sample("frag8.dmp")));
    script.Then(PickRows("CSDBManagerDlg", {2}));
    window.StoreMap();
    EXPECT_TRUE(script.done()) << script.lastSeen().toStdString() << "\n" << window.logPane()->lines().join('\n').toStdString();
  }
  EXPECT_EQ(window.sentMap(), blob);
  EXPECT_EQ(log.back(), QStringLiteral("host: Store map: %1 bytes of frag8.dmp offered to the chosen record").arg(blob.size()));
  // The line before the last must not carry the refusal that the read-only database produced.
  EXPECT_FALSE(log.value(log.size() - 2).contains("not stored")) << log.value(log.size() - 2).toStdString();
  // Counted before the load so the pane can be checked for exactly one new map.
  const int mapsBefore = window.mapPane()->list()->count();
  {
    DialogScript script;
    script.Then(PickRows("CSDBManagerDlg", {2}));
    window.LoadMap();
    EXPECT_TRUE(script.done()) << script.lastSeen().toStdString() << "\n" << window.logPane()->lines().join('\n').toStdString();
  }
  EXPECT_EQ(window.loadedMap(), blob);  // byte for byte
  EXPECT_EQ(window.mapPane()->list()->count(), mapsBefore + 1);
  // The preview's pixmap must not be null after the load.
  ASSERT_NE(window.mapPane()->preview()->pixmap().isNull(), true);
  SaveScreenshot(window.mapPane(), "map-view.png");
  // A record without a map loads nothing.
  {
    DialogScript script;
    // Row 0 was never given a map in this database.
    script.Then(PickRows("CSDBManagerDlg", {0}));
    window.LoadMap();
    EXPECT_TRUE(script.done()) << script.lastSeen().toStdString() << "\n" << window.logPane()->lines().join('\n').toStdString();
  }
  EXPECT_TRUE(log.back().startsWith("host: Load map: no map loaded"));

  // The record with the map exports as a map file (wParam 20): the stored
  // bytes and then the record's sequence.
  {
    DialogScript script;
    // Row 2 is the record given the frag8 map above; exporting it alone produces the map file.
    script.Then([](QWidget* top) {
      return Is(top, "CSDBManagerDlg") && SelectRows(top, {2}) && DialogScript::ClickButton(top, kExport);
    });
    script.Then([](QWidget* top) { return Is(top, "CSDBManagerDlg") && DialogScript::ClickButton(top, kClose); });
    window.OpenSequenceManager();
    EXPECT_TRUE(script.done()) << script.lastSeen().toStdString() << "\n" << window.logPane()->lines().join('\n').toStdString();
  }
  const QStringList mapFiles = window.mapPane()->files();
  ASSERT_FALSE(mapFiles.isEmpty());
  EXPECT_TRUE(mapFiles.back().endsWith("/Untitled0.dmp")) << mapFiles.back().toStdString();  // first of the export
  EXPECT_TRUE(HasLine(log, "host: map file received: " + mapFiles.back()));
  // The stored blob must open the exported file.
  EXPECT_TRUE(ReadFile(mapFiles.back()).startsWith(blob)) << mapFiles.back().toStdString();
  window.tabs()->setCurrentWidget(window.logPane());
  SaveScreenshot(&window, "main-window.png");

  // The idle timer: the host answers it with the timeout export.
  window.channel()->Expire(HostChannel::kSequenceTimer);
  EXPECT_TRUE(HasLine(log, "host: idle timer 32: sequence table timeout called"));
  window.TestConnection();
  EXPECT_TRUE(log.back().endsWith("accessible: no, current: no"));
}

TEST_F(HostSessionTest, LegacyDatabaseTakesThePickedRecordAndMarksOneDeleted) {
  LoginAutofill autofill;
  HostWindow window(QString::fromStdString(shared_.name()));
  autofill.ConfirmNextLogin();
  window.Connect();
  const QStringList& log = window.logPane()->lines();
  // Before any legacy database exists, adding is refused with a message.
  window.AddPickedToLegacy();
  EXPECT_EQ(log.back(), "host: Legacy database: create one first");
  QTemporaryDir dir;
  const QString sdb = dir.filePath("local.sdb");
  {
    DialogScript script;
    script.Then(ChooseFile(sdb));
    // Choosing local.sdb creates the .sdb, .ddb and .adb files side by side.
    window.CreateLegacy();
    EXPECT_TRUE(script.done()) << script.lastSeen().toStdString() << "\n" << window.logPane()->lines().join('\n').toStdString();
  }
  for (const char* ext : {"local.sdb", "local.ddb", "local.adb"}) EXPECT_TRUE(QFile::exists(dir.filePath(ext))) << ext;
  window.AddPickedToLegacy();
  // A legacy database alone is not enough; a picked sequence is also needed.
  EXPECT_EQ(log.back(), "host: Legacy database: pick a sequence first");
  {
    DialogScript script;
    // Row 2 of the shared database is frag8-lin, which becomes legacy record 1.
    script.Then(PickRows("CSDBManagerDlg", {2}));
    window.PickSequence();
    EXPECT_TRUE(script.done()) << script.lastSeen().toStdString() << "\n" << window.logPane()->lines().join('\n').toStdString();
  }
  window.AddPickedToLegacy();
  EXPECT_EQ(log.back(), "host: Legacy database: frag8-lin added as record 1");
  // Adding the record must grow the .ddb file to at least 2400 bytes.
  EXPECT_EQ(QFileInfo(dir.filePath("local.ddb")).size() >= 2400, true);
  QString question;
  QString told;
  {
    // The delete brings up three dialogs in turn: a number input answered with record 1, the
    // confirmation question, then the notice. The texts of the two message boxes are kept for the
    // checks below.
    DialogScript script;
    script.Then([](QWidget* top) {
      auto* input = qobject_cast<QInputDialog*>(top);
      if (input == nullptr) return false;
      input->setIntValue(1);
      input->accept();
      return true;
    });
    script.Then([&](QWidget* top) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (box == nullptr) return false;
      question = box->text();
      box->button(QMessageBox::Ok)->click();
      return true;
    });
    script.Then([&](QWidget* top) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (box == nullptr) return false;
      told = box->text();
      box->button(QMessageBox::Ok)->click();
      return true;
    });
    window.DeleteFromLegacy();
    EXPECT_TRUE(script.done()) << script.lastSeen().toStdString() << "\n" << window.logPane()->lines().join('\n').toStdString();
  }
  EXPECT_EQ(question, "Delete Record #1?");
  EXPECT_EQ(told, "Record deleted!");
  // The record's status byte, just after the 260-byte header, marks it deleted.
  EXPECT_EQ(ReadFile(sdb).at(260), '*');
}

}  // namespace
}  // namespace morv8::host
