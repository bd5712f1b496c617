// The menu commands of the host window: each calls one export and shows
// what it returned.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>

#include "host/host_window.h"
#include "host/log_pane.h"
#include "host/map_bytes.h"
#include "host/map_list_pane.h"
#include "host/map_picture.h"
#include "host/record_view.h"
#include "host/settings_dialog.h"
#include "include/morv8/morv8_batch_oligo.h"
#include "include/morv8/morv8_readers.h"

namespace morv8::host {
namespace {

// The library writes at most 32 characters and the NUL.
constexpr int kNameBuffer = 64;

// Qt's own file dialog is used instead of the native one; an empty result means the dialog was
// cancelled, and every caller returns on it.
QString DialogFileName(QWidget* parent, const QString& caption, const QString& filter, bool save) {
  const auto options = QFileDialog::DontUseNativeDialog;
  return save ? QFileDialog::getSaveFileName(parent, caption, {}, filter, nullptr, options)
              : QFileDialog::getOpenFileName(parent, caption, {}, filter, nullptr, options);
}

}  // namespace

QString HostWindow::CurrentDatabase() const { return databaseName_; }

void HostWindow::Connect() {
  // Zeroed, so the buffer reads as empty if the library writes no name.
  char name[kNameBuffer] = {};
  if (!MYSQL_ConnectToDB(name)) {
    Say(tr("Connect: cancelled"));
    return;
  }
  // An empty name from the library keeps the name the window already had.
  if (name[0] != '\0') databaseName_ = QString::fromUtf8(name);
  // The count is read after the call, so it shows the rows the library listed through the list
  // adapter during the connect.
  Say(tr("Connect: login confirmed for %1, %2 records listed").arg(databaseName_).arg(list_->topLevelItemCount()));
}

void HostWindow::TestConnection() {
  // The byte array is kept in a variable so the pointer from constData stays valid for both calls.
  const QByteArray name = databaseName_.toUtf8();
  const bool accessible = MYSQL_DBTableAccessible(name.constData());
  const bool current = MYSQL_IsCurrentDB(name.constData());
  Say(tr("Test: %1 accessible: %2, current: %3")
          .arg(databaseName_.isEmpty() ? tr("(no name)") : databaseName_, accessible ? tr("yes") : tr("no"),
               current ? tr("yes") : tr("no")));
}

void HostWindow::Disconnect() {
  MYSQL_DisconnectDB();
  // Only the host's copy of the list is cleared here; the library's state is left to the
  // disconnect export.
  list_->clear();
  nameLabel_->setText(tr("(no database)"));
  Say(tr("Disconnect: done"));
}

void HostWindow::OpenSequenceManager() {
  // Blocks until the manager closes, so the count shows what is listed once the manager is done.
  MYSQL_SDBManager();
  Say(tr("Sequence manager closed; %1 records listed").arg(list_->topLevelItemCount()));
}

void HostWindow::OpenOligoManager() {
  MYSQL_ODBManager();
  Say(tr("Oligo manager closed"));
}

void HostWindow::EditSettings() {
  SettingsDialog dialog(settings_, this);
  // A cancelled dialog leaves both the stored and the applied settings unchanged.
  if (dialog.exec() != QDialog::Accepted) return;
  settings_ = dialog.settings();
  // Saved before being applied, so the next session starts from the same values.
  settings_.Save();
  ApplySettings(settings_, databaseName_);
  Say(tr("Settings: idle %1 min, compression %2, server %3")
          .arg(settings_.idleMinutes)
          .arg(settings_.compressSequences ? tr("on") : tr("off"))
          .arg(settings_.server.isEmpty() ? tr("private local server") : settings_.server));
}

void HostWindow::PickSequence() {
  MYSQL_GetDBSeq reader;
  const bool picked = reader.GetSeqNow();
  // The record is taken from the reader whether or not the pick succeeded; only a successful pick
  // replaces picked_.
  PickedSequence record = TakeFromReader(reader);
  if (!picked) {
    Say(tr("Pick a sequence: nothing picked"));
    return;
  }
  picked_ = record;
  pickedView_->Show({record.name, record.type, record.sequence, record.annotation,
                     tr("picked in the sequence manager"), knownMaps_.value(record.name)});
  ShowTab(pickedView_);
  Say(tr("Pick a sequence: %1, %2 residues").arg(record.name).arg(record.sequence.size()));
}

void HostWindow::PickSeveral() {
  MYSQL_GetDBSeq reader;
  std::vector<std::string> lines;
  // The count shown is the export's return value, not the number of lines it filled.
  const int count = reader.GetSelSeqs(lines);
  QStringList text;
  for (const std::string& line : lines) text << QString::fromStdString(line);
  selection_->setPlainText(text.join(QLatin1Char('\n')));
  ShowTab(selection_);
  Say(tr("Pick several: %1 records of %2").arg(count).arg(QString::fromStdString(reader.name)));
}

void HostWindow::PickOligo() {
  MYSQL_GetOligoDBSeq reader;
  // Only the first picked oligo is used; an empty list counts as nothing picked.
  if (!reader.GetSeqNow() || reader.sequences.empty()) {
    Say(tr("Pick an oligo: nothing picked"));
    return;
  }
  const std::string& sequence = reader.sequences.front();
  MORV8_OligoFigures figures{};
  MORV8_OligoProperties(sequence.c_str(), &figures);
  const QString name = QString::fromStdString(reader.names.front());
  // Name and sequence are HTML-escaped because the label text is built as HTML.
  oligo_->setText(tr("<h3>%1</h3><p><tt>5'-%2-3'</tt></p><p>%3 bases, GC %4 %, Tm %5 °C "
                     "(50 nM oligo, 50 mM salt)</p><p>ΔH %6 kcal/mol, ΔS %7 cal/(K·mol)</p>")
                      .arg(name.toHtmlEscaped(), QString::fromStdString(sequence).toHtmlEscaped())
                      .arg(figures.length)
                      .arg(figures.gc, 0, 'f', 1)
                      .arg(figures.tm, 0, 'f', 1)
                      .arg(figures.enthalpy, 0, 'f', 1)
                      .arg(figures.entropy, 0, 'f', 1));
  ShowTab(oligo_);
  Say(tr("Pick an oligo: %1, Tm %2 °C").arg(name).arg(figures.tm, 0, 'f', 1));
}

void HostWindow::StoreMap() {
  const QString path = DialogFileName(this, tr("Map to store"), tr("DNA Map (*.dmp);;All Files (*)"), false);
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    Say(tr("Store map: %1 cannot be read: %2").arg(path, file.errorString()));
    return;
  }
  // A record keeps the map without the sequence a map file carries.
  const QByteArray blob = MapBlobOf(file.readAll());
  // An empty result from MapBlobOf is taken to mean the file is not a map file, and nothing is
  // sent.
  if (blob.isEmpty()) {
    Say(tr("Store map: %1 is not a map file").arg(path));
    return;
  }
  // The size is cast to int32_t to match the export's parameter type.
  MYSQL_SendMapDataToSDB(reinterpret_cast<const unsigned char*>(blob.constData()), static_cast<int32_t>(blob.size()));
  sentMap_ = blob;
  // The sent map is also remembered by its name, so views of a record with that name can show it.
  RememberMap(blob);
  // The export always returns 1; a refused write is in the library's log
  // lines just above this one.
  Say(tr("Store map: %1 bytes of %2 offered to the chosen record").arg(blob.size()).arg(QFileInfo(path).fileName()));
}

void HostWindow::LoadMap() {
  int32_t count = 0;
  // The export fills count with the length of the returned block.
  unsigned char* bytes = MYSQL_LoadMapDataFromSDB(count);
  if (bytes == nullptr) {
    Say(tr("Load map: no map loaded (cancelled, not exactly one record, or the record has no map)"));
    return;
  }
  loadedMap_ = QByteArray(reinterpret_cast<const char*>(bytes), count);
  delete[] bytes;  // the block was made with array new and is the host's
  RememberMap(loadedMap_);
  const QString name = MapName(loadedMap_);
  // A map with no name is listed as "(unnamed)".
  maps_->AddMapBytes(tr("from a record: %1").arg(name.isEmpty() ? tr("(unnamed)") : name), loadedMap_);
  ShowTab(maps_);
  Say(tr("Load map: %1 bytes, map %2").arg(count).arg(name));
}

void HostWindow::OpenMapFile() {
  const QString path = DialogFileName(this, tr("Open map file"), tr("DNA Map (*.dmp);;All Files (*)"), false);
  if (!path.isEmpty()) AddMapFile(path);
}

void HostWindow::AddMapFile(const QString& path) {
  maps_->AddMapFile(path);
  QFile file(path);
  // A file that cannot be read here is still handed to the map pane, but it is not remembered.
  if (file.open(QIODevice::ReadOnly)) RememberMap(MapBlobOf(file.readAll()));
  ShowTab(maps_);
}

void HostWindow::RememberMap(const QByteArray& bytes) {
  // Maps are keyed by their name, so a later map with the same name replaces the earlier one; maps
  // without a name are not kept.
  if (const QString name = MapName(bytes); !name.isEmpty()) knownMaps_.insert(name, bytes);
}

void HostWindow::ViewRecord(int row) {
  // The library turns the list row into a record position using column 3, the Position column. A
  // value below 1 means there is no record to read.
  const int position = MYSQL_RecIdFromListCtrl(listAdapter_.get(), row, 3);
  MYSQL_GetDBSeq reader;
  if (position < 1 || !reader.GetSeqByIDfromCurrentDB(position)) {
    Say(tr("Record view: the record at row %1 cannot be read (is the database still connected?)").arg(row + 1));
    return;
  }
  const PickedSequence record = TakeFromReader(reader);
  recordView_->Show({record.name, record.type, record.sequence, record.annotation,
                     tr("position %1 of %2").arg(position).arg(nameLabel_->text()), knownMaps_.value(record.name)});
  ShowTab(recordView_);
  Say(tr("Record view: %1 at position %2").arg(record.name).arg(position));
}

void HostWindow::CreateLegacy() {
  const QString path =
      DialogFileName(this, tr("New legacy database"), tr("Sequence database (*.sdb);;All Files (*)"), true);
  if (path.isEmpty()) return;
  if (legacy_.Create(path, QStringLiteral("MORV8 host")))
    Say(tr("Legacy database: created %1 with its .ddb and .adb files").arg(legacy_.sdbPath()));
  else Say(tr("Legacy database: %1 could not be created").arg(path));
}

void HostWindow::AddPickedToLegacy() {
  if (!legacy_.open()) {
    Say(tr("Legacy database: create one first"));
    return;
  }
  if (picked_.empty()) {
    Say(tr("Legacy database: pick a sequence first"));
    return;
  }
  const int number = legacy_.Add(picked_);
  // A positive number is the new record's number; anything else means the record was not added.
  if (number > 0) Say(tr("Legacy database: %1 added as record %2").arg(picked_.name).arg(number));
  else Say(tr("Legacy database: %1 was not added").arg(picked_.name));
}

void HostWindow::DeleteFromLegacy() {
  if (!legacy_.open()) {
    Say(tr("Legacy database: create one first"));
    return;
  }
  bool ok = false;
  // The dialog offers record numbers from 1 to 2^30, starting at 1; cancelling it does nothing.
  const int number = QInputDialog::getInt(this, tr("Delete a record"), tr("Record number"), 1, 1, 1 << 30, 1, &ok);
  if (!ok) return;
  legacy_.Delete(number);  // the library asks "Delete Record #n?" itself
  Say(tr("Legacy database: delete of record %1 handed to the library").arg(number));
}

}  // namespace morv8::host
