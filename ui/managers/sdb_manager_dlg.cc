/*
 * Implements the sequence database manager: the constructor builds the controls from a static
 * template, adds the record list and wires each command button to a handler working on SeqTable()
 * and the shared ConnectionState. DoModal runs OnInitDialog before the modal loop, so a mode the
 * opener sets after construction still shapes the dialog. Login, Create Database and Disconnect
 * all pass through EndConnection, and every change ends in FillRecordList and UpdateControls,
 * which refill the list and re-enable commands from the connection state. In the pick modes button
 * kSqlId becomes Load. OnLoad then fills m_positions, or m_name plus annotation_ and sequence_,
 * which the opener takes with TakeAnnotation and TakeSequence; buffers not taken are freed on
 * destruction.
 */
#include "ui/managers/sdb_manager_dlg.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "db/app_tables.h"
#include "db/connection_state.h"
#include "include/morv8/morv8_host_controls.h"
#include "platform/prompts.h"
#include "platform/qt/command_event.h"
#include "platform/qt/modal_runner.h"
#include "platform/qt/notify_event.h"
#include "ui/controls/my_list_ctrl.h"
#include "ui/controls/record_list_menu.h"
#include "ui/managers/host_list_relist.h"
#include "ui/managers/inpt3dlg.h"
#include "ui/managers/manager_memory.h"
#include "ui/managers/column_fit.h"
#include "ui/managers/screen_scale.h"

namespace morv8::ui {
namespace {

using platform::qt::ControlKind;
using platform::qt::FindControl;
using platform::qt::FindControlAs;

// The id given to plain labels; this file never looks them up.
constexpr int kStaticId = -1;
// Input limit of each of the three fields in the login and create prompts.
constexpr int kCredentialLimit = 32;
// LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_LABELTIP
constexpr int kListExtendedStyle = 0x4030;

// Passes the size, so the whole string is converted rather than only the part before a first NUL.
QString ToQt(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An id with no control is ignored.
void EnableControl(const QWidget* dialog, int id, bool enabled) {
  if (QWidget* control = FindControl(dialog, id)) control->setEnabled(enabled);
}

// Only labels, line edits and push buttons take text; any other kind, or an id with no control, is
// left unchanged.
void SetControlText(const QWidget* dialog, int id, const std::string& text) {
  QWidget* control = FindControl(dialog, id);
  if (auto* label = qobject_cast<QLabel*>(control)) label->setText(ToQt(text));
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(ToQt(text));
  if (auto* button = qobject_cast<QPushButton*>(control)) button->setText(ToQt(text));
}

}  // namespace

const platform::qt::DialogTemplate& CSDBManagerDlg::Template() {
  // Laid out for a screen of 1280 x 800: the list takes the room, the
  // commands stand in a column on its right, grouped by what they act on.
  constexpr int kButtonX = 992, kButtonW = 128, kButtonH = 28;
  // Built once on first use; layout_ later records these rectangles so the controls can keep their
  // proportions.
  static const platform::qt::DialogTemplate kTemplate{
      kTemplateId,
      "Sequence Database",
      QSize(1136, 660),
      {
          {kDatabaseLabelId, ControlKind::Label, "", QRect(12, 12, 500, 24)},
          {kStaticId, ControlKind::Label, "Records:", QRect(524, 12, 64, 24)},
          {kRecordCountId, ControlKind::Edit, "0", QRect(590, 11, 80, 26)},
          {kStaticId, ControlKind::Label, "List limit:", QRect(688, 12, 70, 24)},
          {kListLimitId, ControlKind::Edit, "", QRect(760, 11, 70, 26)},
          {kTypeCheckId, ControlKind::CheckBox, "Protein only", QRect(848, 11, 130, 26)},
          {kListId, ControlKind::Custom, "", QRect(12, 46, 968, 602)},
          {kLoginId, ControlKind::PushButton, "Login...", QRect(kButtonX, 46, kButtonW, kButtonH)},
          {kDisconnectId, ControlKind::PushButton, "Disconnect", QRect(kButtonX, 80, kButtonW, kButtonH)},
          {kCreateDatabaseId, ControlKind::PushButton, "Create Database...",
           QRect(kButtonX, 114, kButtonW, kButtonH)},
          {kAddRecordId, ControlKind::PushButton, "Add Record...", QRect(kButtonX, 166, kButtonW, kButtonH)},
          {kImportId, ControlKind::PushButton, "Import...", QRect(kButtonX, 200, kButtonW, kButtonH)},
          {kExportId, ControlKind::PushButton, "Export", QRect(kButtonX, 234, kButtonW, kButtonH)},
          {kFilterId, ControlKind::PushButton, "Filter", QRect(kButtonX, 286, kButtonW, kButtonH)},
          {kClearFilterId, ControlKind::PushButton, "Clear Filter", QRect(kButtonX, 320, kButtonW, kButtonH)},
          {kDuplicatesId, ControlKind::PushButton, "Show Duplicates", QRect(kButtonX, 354, kButtonW, kButtonH)},
          {kSqlId, ControlKind::PushButton, "SQL...", QRect(kButtonX, 406, kButtonW, kButtonH)},
          {platform::IDCANCEL, ControlKind::PushButton, "Close", QRect(kButtonX, 620, kButtonW, kButtonH)},
      }};
  return kTemplate;
}

// Widths are pixels at 96 dpi, scaled in InsertColumns; the order here is the column index
// InsertRecordRow writes to.
const std::vector<std::pair<std::string, int>>& CSDBManagerDlg::Columns() {
  static const std::vector<std::pair<std::string, int>> kColumns{
      {"Name", 100},    {"Source", 120},     {"Ref", 120},  {"Length", 100},   {"Definition", 100},
      {"Keyword", 100}, {"Annotation", 160}, {"Misc", 100}, {"Structure", 60}, {"ID", 60},
  };
  return kColumns;
}

// holdOpen keeps the table open while the dialog lives. The saved filter texts get one slot per
// column, kept across openings in SequenceManagerMemory. BuildDialog must come first, since
// CreateList and ConnectButtons look up template controls.
CSDBManagerDlg::CSDBManagerDlg(QWidget* parent) : QDialog(parent) {
  SeqTable().holdOpen = true;
  SequenceManagerMemory().savedFilterTexts.resize(kColumnCount);
  setObjectName(QStringLiteral("CSDBManagerDlg"));
  // The manager can fill the screen; its controls keep their proportions.
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  platform::qt::BuildDialog(*this, Template());
  CreateList();
  ConnectButtons();
  auto* count = FindControlAs<QLineEdit>(this, kRecordCountId);
  // The count box only displays RowCount, so it takes no input or focus.
  count->setReadOnly(true);
  count->setFocusPolicy(Qt::NoFocus);
  list_->setFocus();
}

// Drops the table's activity callbacks and holdOpen, then frees any result buffers the opener did
// not take.
CSDBManagerDlg::~CSDBManagerDlg() {
  CSeqDBTbl& table = SeqTable();
  table.OnActivity(nullptr, nullptr, nullptr);
  table.holdOpen = false;
  ReleaseResults();
}

void CSDBManagerDlg::CreateList() {
  list_ = new CMyListCtrl(this);
  platform::qt::SetControlId(list_, kListId);
  // The list takes its rectangle from the template's kListId entry.
  for (const auto& control : Template().controls)
    if (control.id == kListId) list_->setGeometry(control.rect);
  // Behind the controls created before it, as the template's order has it.
  list_->stackUnder(FindControl(this, kLoginId));
  list_->setProperty("extendedStyle", kListExtendedStyle);
  // Columns can be dragged to a new order.
  list_->header()->setSectionsMovable(true);
}

void CSDBManagerDlg::ConnectButtons() {
  // kSqlId is wired separately because its action depends on the mode.
  const std::pair<int, void (CSDBManagerDlg::*)()> commands[] = {
      {kLoginId, &CSDBManagerDlg::OnLogin},
      {kDisconnectId, &CSDBManagerDlg::OnDisconnect},
      {kCreateDatabaseId, &CSDBManagerDlg::OnCreateDatabase},
      {kAddRecordId, &CSDBManagerDlg::OnAddRecord},
      {kImportId, &CSDBManagerDlg::OnImport},
      {kExportId, &CSDBManagerDlg::OnExport},
      {kDuplicatesId, &CSDBManagerDlg::ShowDuplicateNames},
      {kFilterId, &CSDBManagerDlg::ApplyHeaderFilter},
      {kClearFilterId, &CSDBManagerDlg::ClearHeaderFilter},
  };
  for (const auto& [id, handler] : commands) {
    auto* button = FindControlAs<QPushButton>(this, id);
    // Structured bindings cannot be captured directly before C++20, so the init-capture copies the
    // member pointer.
    connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
  }
  // The mode is read at click time: the pick modes load the selection, the others open the SQL
  // console.
  connect(FindControlAs<QPushButton>(this, kSqlId), &QPushButton::clicked, this, [this] {
    if (m_mode == ManagerMode::PickOne || m_mode == ManagerMode::PickMany)
      OnLoad();
    else
      RunSqlConsole();
  });
}

// QDialog::Accepted comes only through accept() in OnLoad, so IDOK means results were stored.
int CSDBManagerDlg::DoModal() {
  OnInitDialog();
  return platform::qt::RunModalDialog(*this) == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CSDBManagerDlg::OnInitDialog() {
  ConnectionState& state = State();
  // The host's list is emptied while the manager is open; reject relists it on close.
  if (state.dbListCtrl != nullptr) state.dbListCtrl->DeleteAllItems();
  const int percent = ScreenPercent();
  // Records the controls before the pick modes hide some, so resizeEvent can rescale them through
  // layout_.Update.
  layout_.Record(this);
  if (m_mode == ManagerMode::PickOne || m_mode == ManagerMode::PickMany) {
    // Picking hides the commands that add to or create a database; Export and the filters stay.
    for (int id : {kImportId, kCreateDatabaseId, kAddRecordId}) FindControl(this, id)->hide();
    SetControlText(this, kSqlId, "Load");
  }
  InsertColumns(percent);
  // The Length and ID columns sort as numbers.
  list_->SetNumericColumn(3);
  list_->SetNumericColumn(kIdColumn);
  // The bar edits the texts kept in SequenceManagerMemory, so typed filters survive reopening.
  // WatchFilterEdits follows because it looks up the bar's edits.
  list_->EnableFilterBar(&SequenceManagerMemory().savedFilterTexts);
  WatchFilterEdits();
  // Shows the stored limit, so FillRecordList reads the same value back.
  SetControlText(this, kListLimitId, std::to_string(recordListLimit));
  FindControlAs<QCheckBox>(this, kTypeCheckId)->setChecked(SequenceManagerMemory().typeFilterChecked != 0);
  FillRecordList();
  UpdateControls();
  printer_.SetManagerOptions(list_);
  // Created once; a second OnInitDialog keeps the first menu.
  if (menu_ == nullptr) menu_ = new RecordListMenu(this, list_, &printer_);
}

void CSDBManagerDlg::InsertColumns(int percent) {
  // Guards against a second OnInitDialog adding the columns twice.
  if (list_->GetColumnCount() > 0) return;
  int column = 0;
  for (const auto& [title, width] : Columns()) {
    list_->InsertColumn(column++, title, ScaledWidth(width, percent));
  }
}

// Enter in a filter box applies the filter and Escape does nothing: neither
// may reach the dialog, where Escape would close the manager.
void CSDBManagerDlg::WatchFilterEdits() {
  // Columns without a filter edit are skipped.
  for (int i = 0; i < list_->GetColumnCount(); ++i)
    if (QLineEdit* edit = list_->GetHeaderCtrl()->FilterEdit(i)) edit->installEventFilter(this);
}

bool CSDBManagerDlg::eventFilter(QObject* watched, QEvent* event) {
  // ShortcutOverride is caught too, so the dialog's Enter and Escape shortcuts cannot claim the
  // key before the edit sees it.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter || key == Qt::Key_Escape) {
      // Accepting the override sends the key on to the edit as a KeyPress. That KeyPress alone
      // applies the filter and is consumed, so the filter runs once.
      event->accept();
      if (enter && event->type() == QEvent::KeyPress) ApplyHeaderFilter();
      return event->type() == QEvent::KeyPress;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CSDBManagerDlg::UpdateControls() {
  const ConnectionState& state = State();
  CSeqDBTbl& table = SeqTable();
  // After EndConnection the name is empty, so the label shows only the host.
  SetControlText(this, kDatabaseLabelId, std::string(table.host) + ": " + state.sdbName);
  const bool connected = state.sdbConnected;
  // Writing needs a connection and a writable table.
  const bool writable = connected && table.IsWritable();
  const bool picking = m_mode == ManagerMode::PickOne || m_mode == ManagerMode::PickMany;
  list_->setEnabled(connected);
  EnableControl(this, kLoginId, !connected);
  EnableControl(this, kDisconnectId, connected);
  EnableControl(this, kAddRecordId, writable);
  EnableControl(this, kImportId, writable);
  EnableControl(this, kFilterId, connected);
  // In the pick modes the button is Load and needs only a connection; otherwise it is SQL and
  // needs write access.
  EnableControl(this, kSqlId, picking ? connected : writable);
  // These stay enabled in every state.
  for (int id : {kCreateDatabaseId, kExportId, kClearFilterId, kDuplicatesId, kListLimitId, kTypeCheckId})
    EnableControl(this, id, true);
}

// GetDlgItemInt, signed: blanks, a sign and digits, nothing else; 0 when the
// text is not such a number or does not fit.
int32_t CSDBManagerDlg::ReadListLimit() const {
  // Surrounding blanks are trimmed, so " 250 " gives 250, while "12abc" or an empty box gives 0.
  const std::string text = FindControlAs<QLineEdit>(this, kListLimitId)->text().trimmed().toStdString();
  if (text.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0' || value > INT32_MAX || value < INT32_MIN) return 0;
  if (text[0] != '-' && text[0] != '+' && (text[0] < '0' || text[0] > '9')) return 0;
  return static_cast<int32_t>(value);
}

void CSDBManagerDlg::InsertRecordRow(int row, CSeqDBTbl& table) {
  // Each cell goes to the column at the same index in Columns().
  list_->InsertItem(row, table.Name.text());
  list_->SetItemText(row, 1, table.Source.text());
  list_->SetItemText(row, 2, table.Ref.text());
  list_->SetItemText(row, 3, std::to_string(table.Length));
  list_->SetItemText(row, 4, table.Definition.text());
  list_->SetItemText(row, 5, table.Keyword.text());
  list_->SetItemText(row, 6, table.Annotation.text());
  list_->SetItemText(row, 7, table.Misc.text());
  // Structure shows "Yes" when the record holds at least one structure.
  list_->SetItemText(row, 8, table.Structure.count() >= 1 ? "Yes" : "No");
  // The ID cell holds the table's 1-based position, which SelectedPositions and
  // FirstSelectedPosition read back to move the table.
  list_->SetItemText(row, kIdColumn, std::to_string(table.Position()));
}

void CSDBManagerDlg::FillRecordList() {
  // Cleared first, so a closed or disconnected table leaves an empty list.
  list_->DeleteAllItems();
  CSeqDBTbl& table = SeqTable();
  if (!State().sdbConnected || !table.IsConnected()) return;
  const int32_t total = table.RowCount();
  // A positive typed limit replaces the stored one; 0 keeps it. With total 5000 and limit 1000,
  // 1000 rows are listed and the count box shows 5000.
  if (const int32_t limit = ReadListLimit(); limit > 0) recordListLimit = limit;
  const int32_t shown = total <= recordListLimit ? total : recordListLimit;
  SetControlText(this, kRecordCountId, std::to_string(total));
  // Positions start at 1, so the walk begins at the first record.
  if (table.connection) table.MoveTo(1);
  for (int32_t row = 0; row < shown; ++row) {
    // Stops once the cursor passes the last record, so fewer than shown rows may be listed.
    if (total == 0 || table.Position() > total) break;
    InsertRecordRow(row, table);
    if (table.IsConnected() && table.Position() <= total) table.MoveTo(table.Position() + 1);
  }
  // The first row is selected, so Load and edit have a target without a click.
  if (total != 0 && list_->GetItemCount() > 0) {
    list_->setCurrentItem(list_->topLevelItem(0));
    list_->topLevelItem(0)->setSelected(true);
  }
}

// Closes the table only when connected, but always empties the list and count, so Login, Create
// and Disconnect each start from a disconnected dialog.
void CSDBManagerDlg::EndConnection() {
  ConnectionState& state = State();
  if (state.sdbConnected) {
    SeqTable().Close();
    state.sdbName.clear();
    state.sdbConnected = false;
  }
  list_->DeleteAllItems();
  SetControlText(this, kRecordCountId, "0");
  UpdateControls();
}

void CSDBManagerDlg::OnLogin() {
  // The current connection ends before the prompt, even if the user then cancels.
  EndConnection();
  ConnectionState& state = State();
  INPT3DLG dialog;
  dialog.m_label1 = "Database name";
  dialog.m_label2 = "User name";
  dialog.m_label3 = "Password";
  dialog.m_field1 = state.sdbName;
  dialog.m_field2 = state.sdbUser;
  dialog.m_field3 = state.sdbPassword;
  dialog.m_limit1 = dialog.m_limit2 = dialog.m_limit3 = kCredentialLimit;
  if (dialog.DoModal() != platform::IDOK) return;
  // A blank database or user name aborts with the state untouched; the password may be blank.
  if (dialog.m_field1.empty() || dialog.m_field2.empty()) return;
  state.sdbName = dialog.m_field1;
  CopyCredential(state.sdbUser, dialog.m_field2.c_str());
  CopyCredential(state.sdbPassword, dialog.m_field3.c_str());
  CSeqDBTbl& table = SeqTable();
  // On a failed open the table is closed, and sdbConnected stays false from EndConnection.
  if (!table.Open(state.sdbName.c_str(), state.sdbUser, state.sdbPassword)) {
    table.Close();
    return;
  }
  state.sdbConnected = true;
  FillRecordList();
  UpdateControls();
  // Shows the new database in the host's name control.
  if (state.dbNameCtrl != nullptr) state.dbNameCtrl->SetWindowText(state.sdbName.c_str());
}

void CSDBManagerDlg::OnDisconnect() { EndConnection(); }

void CSDBManagerDlg::OnCreateDatabase() {
  EndConnection();
  ConnectionState& state = State();
  INPT3DLG dialog;
  dialog.m_label1 = "Database name";
  dialog.m_label2 = "Administrator name";
  dialog.m_label3 = "Administrator password";
  // Proposes a default database name instead of the last one used.
  dialog.m_field1 = "seq_db1";
  dialog.m_field2 = state.sdbUser;
  dialog.m_field3 = state.sdbPassword;
  dialog.m_limit1 = dialog.m_limit2 = dialog.m_limit3 = kCredentialLimit;
  if (dialog.DoModal() != platform::IDOK || dialog.m_field1.empty()) return;
  state.sdbName = dialog.m_field1;
  // The host's name control shows the new name before Create runs.
  if (state.dbNameCtrl != nullptr) state.dbNameCtrl->SetWindowText(state.sdbName.c_str());
  // On failure the dialog stays disconnected and the typed credentials are not kept.
  if (!SeqTable().Create(state.sdbName.c_str(), dialog.m_field2.c_str(), dialog.m_field3.c_str())) return;
  state.sdbConnected = true;
  UpdateControls();
  // The administrator credentials become the login credentials only after Create succeeds.
  CopyCredential(state.sdbUser, dialog.m_field2.c_str());
  CopyCredential(state.sdbPassword, dialog.m_field3.c_str());
}

void CSDBManagerDlg::ShowDuplicateNames() {
  // The list is refilled only when FindDuplicates returns true.
  if (SeqTable().FindDuplicates()) FillRecordList();
}

// Rows are taken in list order, and an ID cell that does not parse or is not positive is skipped:
// selected IDs "12", "x", "7" give {12, 7}.
std::vector<int32_t> CSDBManagerDlg::SelectedPositions() const {
  std::vector<int32_t> positions;
  for (int row = 0; row < list_->GetItemCount(); ++row) {
    if (!list_->topLevelItem(row)->isSelected()) continue;
    int value = 0;
    if (std::sscanf(list_->GetItemText(row, kIdColumn).c_str(), "%d", &value) == 1 && value > 0)
      positions.push_back(value);
  }
  return positions;
}

int32_t CSDBManagerDlg::FirstSelectedPosition() const {
  for (int row = 0; row < list_->GetItemCount(); ++row) {
    if (!list_->topLevelItem(row)->isSelected()) continue;
    int value = 0;
    // Only the first selected row counts; if its ID does not parse, the result is 0 and later rows
    // are not tried.
    if (std::sscanf(list_->GetItemText(row, kIdColumn).c_str(), "%d", &value) != 1) return 0;
    return value;
  }
  return 0;
}

// Frees only buffers still owned; the Take methods null them first, so a taken buffer is never
// freed here.
void CSDBManagerDlg::ReleaseResults() {
  delete[] annotation_;
  annotation_ = nullptr;
  delete[] sequence_;
  sequence_ = nullptr;
}

// The caller owns the returned buffer, and a second call returns null.
char* CSDBManagerDlg::TakeAnnotation() {
  char* taken = annotation_;
  annotation_ = nullptr;
  return taken;
}

char* CSDBManagerDlg::TakeSequence() {
  char* taken = sequence_;
  sequence_ = nullptr;
  return taken;
}

void CSDBManagerDlg::OnLoad() {
  // Appends to m_positions without clearing it, and stays open when no selected row has a valid
  // ID.
  if (m_mode == ManagerMode::PickMany) {
    for (int32_t position : SelectedPositions()) m_positions.push_back(position);
    if (!m_positions.empty()) accept();
    return;
  }
  const int32_t position = FirstSelectedPosition();
  // With nothing selected, or an ID that does not parse, the dialog stays open.
  if (position < 1) return;
  CSeqDBTbl& table = SeqTable();
  if (!table.MoveTo(position)) return;
  // Records with no length or no stored sequence are not loaded.
  if (table.Length < 1 || table.Sequence.count() < 1) return;
  char* plain = table.Sequence.GetSequence();
  // A stored sequence that cannot be decoded is no sequence to hand over.
  if (plain == nullptr) return;
  m_name = table.Name.text();
  // Earlier results are freed before new ones are stored, so repeated loads do not pile up
  // buffers.
  ReleaseResults();
  if (table.Annotation.HasText()) {
    const std::string text = table.Annotation.text();
    annotation_ = new char[text.size() + 1];
    // Copies size + 1 characters, so the buffer keeps its terminator.
    std::copy(text.c_str(), text.c_str() + text.size() + 1, annotation_);
  }
  // sequence_ owns the decoded buffer until TakeSequence or ReleaseResults.
  sequence_ = plain;
  accept();
}

void CSDBManagerDlg::OnDoubleClick() {
  // Only PickOne loads on a double-click; PickMany and the managing modes open the editor.
  if (m_mode == ManagerMode::PickOne)
    OnLoad();
  else
    OnEditRecord();
}

// Other list commands are ignored, though event() still consumes them.
void CSDBManagerDlg::OnListCommand(int commandId) {
  if (commandId == CMyListCtrl::kDoubleClickCommand) OnDoubleClick();
}

bool CSDBManagerDlg::event(QEvent* event) {
  if (event->type() == platform::qt::NotifyEvent::EventType()) {
    auto* notify = static_cast<platform::qt::NotifyEvent*>(event);
    // A filter text that changed is only remembered by the header; the
    // filter applies through the Filter command and the filter buttons.
    if (notify->record().idFrom == kListId && notify->record().code == CMyListCtrl::HDN_FILTERBTNCLICK)
      ApplyHeaderFilter();
    // Every notify event is marked handled, not only the filter button's.
    notify->result = 1;
    return true;
  }
  if (event->type() == platform::qt::CommandEvent::EventType()) {
    OnListCommand(static_cast<platform::qt::CommandEvent*>(event)->commandId());
    return true;
  }
  return QDialog::event(event);
}

void CSDBManagerDlg::resizeEvent(QResizeEvent* event) {
  // The base runs first, so layout_.Update sees the new size, and the columns are refitted after
  // the list has moved.
  QDialog::resizeEvent(event);
  layout_.Update();
  ResizeColumnsToFit();
}

void CSDBManagerDlg::ResizeColumnsToFit() {
  // Resizes can arrive before CreateList has made the list.
  if (list_ != nullptr) FitColumnsToList(*list_, list_->GetColumnCount());
}

void CSDBManagerDlg::reject() {
  const ConnectionState& state = State();
  // Relists the host's list, emptied in OnInitDialog, only while connected.
  if (state.dbListCtrl != nullptr && state.sdbConnected) RelistHostList();
  QDialog::reject();
}

}  // namespace morv8::ui
