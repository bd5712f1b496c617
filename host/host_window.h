#pragma once
// The reference host's main window. It registers itself with the library as
// the host window (log lines, text and map files, idle timers), registers
// its record list and database label, hands over its settings, and offers
// every export from its menus and toolbar, showing what each returns.
//
// Layout: the database label and the record list on top (filled by the
// library: Name, Definition, Length, position); below, tabs for the log,
// the maps, the record view, what the picks returned and the text files
// the library wrote.
#include <QByteArray>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

#include "host/host_channel.h"
#include "host/host_settings.h"
#include "host/legacy_database.h"
#include "host/picked_sequence.h"
#include "include/morv8/morv8_qt_host_controls.h"

namespace morv8::host {

class LogPane;
class MapListPane;
class RecordView;

class HostWindow : public QMainWindow {
  Q_OBJECT

 public:
  // databaseName: what fnMORV8 is given (the login dialog offers it).
  explicit HostWindow(const QString& databaseName, QWidget* parent = nullptr);
  ~HostWindow() override;

  // --- Widgets, for tests and the demo ---
  LogPane* logPane() const { return log_; }
  MapListPane* mapPane() const { return maps_; }
  RecordView* recordView() const { return recordView_; }
  RecordView* pickedView() const { return pickedView_; }
  QPlainTextEdit* selectionView() const { return selection_; }
  QLabel* oligoView() const { return oligo_; }
  QTreeWidget* recordList() const { return list_; }
  QLabel* databaseLabel() const { return nameLabel_; }
  QTabWidget* tabs() const { return tabs_; }
  HostChannel* channel() const { return channel_; }
  // The map bytes last sent to and loaded from a record.
  const QByteArray& sentMap() const { return sentMap_; }
  const QByteArray& loadedMap() const { return loadedMap_; }
  const PickedSequence& picked() const { return picked_; }
  LegacyDatabase& legacy() { return legacy_; }

 public slots:
  // Database menu
  void Connect();
  void TestConnection();
  void Disconnect();
  void OpenSequenceManager();
  void OpenOligoManager();
  void EditSettings();
  // Records menu
  void PickSequence();
  void PickSeveral();
  void PickOligo();
  void StoreMap();
  void LoadMap();
  void OpenMapFile();
  // Legacy database menu
  void CreateLegacy();
  void AddPickedToLegacy();
  void DeleteFromLegacy();
  // The record at a row of the list, read through its position.
  void ViewRecord(int row);
  // Adds a map file to the map list (also what wParam 20 does).
  void AddMapFile(const QString& path);
  void OpenTextFile(const QString& path);

 private:
  void BuildCentralArea();
  void BuildActions();
  void WireChannel();
  void Say(const QString& line);
  void ShowTab(QWidget* tab);
  void RememberMap(const QByteArray& bytes);
  QString CurrentDatabase() const;

  HostSettings settings_;
  HostChannel* channel_;
  LogPane* log_ = nullptr;
  MapListPane* maps_ = nullptr;
  RecordView* recordView_ = nullptr;
  RecordView* pickedView_ = nullptr;
  QPlainTextEdit* selection_ = nullptr;
  QLabel* oligo_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QLabel* nameLabel_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  // The adapters the library holds on to: they live as long as the window.
  std::unique_ptr<QtTreeWidgetList> listAdapter_;
  std::unique_ptr<QtLabelName> nameAdapter_;
  QString databaseName_;
  QByteArray sentMap_;
  QByteArray loadedMap_;
  // Maps the host has seen, by the name their first text gives them; a
  // record imported from a map file carries that name.
  QHash<QString, QByteArray> knownMaps_;
  PickedSequence picked_;
  LegacyDatabase legacy_;
};

}  // namespace morv8::host
