/*
 * Builds the main window: the database label and record list on top, a tab area below, and menus
 * with a toolbar. Signals from the channel are wired into the log and the tabs. The constructor
 * sets things up in a fixed order: the widgets first, then the channel's signal connections, then
 * registration of the channel, then the list and name adapters handed to the library, and the
 * settings last. Say writes each host line to the log and to the status bar. The six fixed tabs
 * cannot be closed; text-file tabs are added as files arrive and can be closed.
 */
#include "host/host_window.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "host/log_pane.h"
#include "host/map_list_pane.h"
#include "host/record_view.h"
#include "host/text_file_tab.h"

namespace morv8::host {

HostWindow::HostWindow(const QString& databaseName, QWidget* parent)
    : QMainWindow(parent), settings_(HostSettings::Load()), channel_(new HostChannel(this, this)),
      databaseName_(databaseName) {
  setObjectName(QStringLiteral("morv8Host"));
  setWindowTitle(tr("MORV8 host"));
  BuildCentralArea();
  BuildActions();
  // The signals are connected before Register, so a line the library sends during registration
  // already has somewhere to go; log_ must exist by then, which is why the widgets are built
  // first.
  WireChannel();
  // The order a host follows: its window first (so the library's first log
  // line reaches it), then its list and name display, then the settings.
  channel_->Register();
  // The window owns the adapters, and the library receives raw pointers to them.
  listAdapter_ = std::make_unique<QtTreeWidgetList>(list_);
  nameAdapter_ = std::make_unique<QtLabelName>(nameLabel_);
  MYSQL_SetDBListCtrl(listAdapter_.get());
  MYSQL_SetDBNameCtrl(nameAdapter_.get());
  ApplySettings(settings_, databaseName_);
  resize(1100, 760);
}

HostWindow::~HostWindow() {
  // The library keeps the list and name pointers for its lifetime and never
  // forgets them; close the database so nothing lists into them any more.
  MYSQL_DisconnectDB();
}

void HostWindow::BuildCentralArea() {
  nameLabel_ = new QLabel(tr("(no database)"));
  nameLabel_->setObjectName(QStringLiteral("databaseLabel"));
  QFont bold = nameLabel_->font();
  bold.setBold(true);
  nameLabel_->setFont(bold);
  list_ = new QTreeWidget;
  list_->setObjectName(QStringLiteral("recordList"));
  list_->setRootIsDecorated(false);
  list_->setAlternatingRowColors(true);
  list_->setHeaderLabels({tr("Name"), tr("Definition"), tr("Length"), tr("Position")});
  list_->setColumnWidth(0, 180);
  list_->setColumnWidth(1, 520);
  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item) { ViewRecord(list_->indexOfTopLevelItem(item)); });
  auto* top = new QWidget;
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->addWidget(nameLabel_);
  topLayout->addWidget(list_);

  tabs_ = new QTabWidget;
  tabs_->setObjectName(QStringLiteral("tabs"));
  tabs_->setTabsClosable(true);
  log_ = new LogPane;
  maps_ = new MapListPane;
  recordView_ = new RecordView;
  pickedView_ = new RecordView;
  pickedView_->setObjectName(QStringLiteral("pickedView"));
  selection_ = new QPlainTextEdit;
  selection_->setObjectName(QStringLiteral("selectionView"));
  selection_->setReadOnly(true);
  // The picked-records tab uses the log's font.
  selection_->setFont(log_->font());
  oligo_ = new QLabel;
  oligo_->setObjectName(QStringLiteral("oligoView"));
  oligo_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  oligo_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  oligo_->setMargin(12);
  tabs_->addTab(log_, tr("Log"));
  tabs_->addTab(maps_, tr("Maps"));
  tabs_->addTab(recordView_, tr("Record"));
  tabs_->addTab(pickedView_, tr("Picked sequence"));
  tabs_->addTab(selection_, tr("Picked records"));
  tabs_->addTab(oligo_, tr("Picked oligo"));
  // The fixed tabs stay; text file tabs can be closed.
  for (int i = 0; i < tabs_->count(); ++i) tabs_->tabBar()->setTabButton(i, QTabBar::RightSide, nullptr);
  connect(tabs_, &QTabWidget::tabCloseRequested, this, [this](int index) {
    // Only text-file tabs are deleted, and a tab widget drops a page once it is destroyed. Close
    // requests on the fixed tabs are ignored.
    if (auto* tab = qobject_cast<TextFileTab*>(tabs_->widget(index))) tab->deleteLater();
  });

  auto* split = new QSplitter(Qt::Vertical);
  split->addWidget(top);
  split->addWidget(tabs_);
  // The list area and the tabs share the height in a 2 to 3 ratio.
  split->setStretchFactor(0, 2);
  split->setStretchFactor(1, 3);
  setCentralWidget(split);
}

void HostWindow::BuildActions() {
  QStyle* style = QApplication::style();
  QToolBar* bar = addToolBar(tr("Commands"));
  bar->setObjectName(QStringLiteral("commands"));
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // SP_CustomBase acts as a marker meaning no icon: such an action goes in the menu only. An
  // action with an icon is also placed on the toolbar. Each action's object name is its translated
  // text.
  auto add = [&](QMenu* menu, const QString& text, auto slot, QStyle::StandardPixmap icon = QStyle::SP_CustomBase,
                 QKeySequence keys = {}) {
    QAction* action = menu->addAction(text, this, slot);
    action->setObjectName(text);
    if (!keys.isEmpty()) action->setShortcut(keys);
    if (icon != QStyle::SP_CustomBase) {
      action->setIcon(style->standardIcon(icon));
      bar->addAction(action);
    }
    return action;
  };
  QMenu* database = menuBar()->addMenu(tr("&Database"));
  add(database, tr("Connect..."), &HostWindow::Connect, QStyle::SP_DriveNetIcon, QKeySequence::Open);
  add(database, tr("Test connection"), &HostWindow::TestConnection);
  add(database, tr("Disconnect"), &HostWindow::Disconnect, QStyle::SP_DialogCloseButton);
  database->addSeparator();
  add(database, tr("Sequence manager..."), &HostWindow::OpenSequenceManager, QStyle::SP_FileDialogDetailedView,
      QKeySequence(Qt::CTRL | Qt::Key_M));
  add(database, tr("Oligo manager..."), &HostWindow::OpenOligoManager, QStyle::SP_FileDialogListView);
  database->addSeparator();
  add(database, tr("Settings..."), &HostWindow::EditSettings);
  // Quit is added directly, so it has no object name and no toolbar button, and it closes the
  // window.
  database->addAction(tr("Quit"), QKeySequence::Quit, this, &QWidget::close);
  bar->addSeparator();

  QMenu* records = menuBar()->addMenu(tr("&Records"));
  add(records, tr("Pick a sequence..."), &HostWindow::PickSequence, QStyle::SP_ArrowRight);
  add(records, tr("Pick several..."), &HostWindow::PickSeveral);
  add(records, tr("Pick an oligo..."), &HostWindow::PickOligo);
  records->addSeparator();
  add(records, tr("Store map into a record..."), &HostWindow::StoreMap, QStyle::SP_DialogSaveButton);
  add(records, tr("Load map from a record..."), &HostWindow::LoadMap, QStyle::SP_DialogOpenButton);
  add(records, tr("Open map file..."), &HostWindow::OpenMapFile);

  QMenu* legacy = menuBar()->addMenu(tr("&Legacy database"));
  add(legacy, tr("Create legacy database..."), &HostWindow::CreateLegacy);
  add(legacy, tr("Add the picked record"), &HostWindow::AddPickedToLegacy);
  add(legacy, tr("Delete a record..."), &HostWindow::DeleteFromLegacy);
}

void HostWindow::WireChannel() {
  connect(channel_, &HostChannel::logLine, log_, &LogPane::AddLibraryLine);
  connect(channel_, &HostChannel::textFileWritten, this, [this](const QString& path) {
    Say(tr("text file received: %1").arg(path));
    OpenTextFile(path);
  });
  connect(channel_, &HostChannel::mapFileWritten, this, [this](const QString& path) {
    Say(tr("map file received: %1").arg(path));
    AddMapFile(path);
  });
  connect(channel_, &HostChannel::timedOut, this, [this](unsigned id) {
    // Any id other than 31 is reported as timer 32.
    Say(id == HostChannel::kOligoTimer ? tr("idle timer 31: oligo table timeout called")
                                       : tr("idle timer 32: sequence table timeout called"));
  });
}

void HostWindow::Say(const QString& line) {
  log_->AddHostLine(line);
  // The status bar shows the line for 8 seconds; the log keeps it.
  statusBar()->showMessage(line, 8000);
}

void HostWindow::ShowTab(QWidget* tab) { tabs_->setCurrentWidget(tab); }

void HostWindow::OpenTextFile(const QString& path) {
  auto* tab = new TextFileTab(path);
  // The tab's title is the file name without its directory.
  tabs_->addTab(tab, QFileInfo(path).fileName());
  ShowTab(tab);
}

}  // namespace morv8::host
