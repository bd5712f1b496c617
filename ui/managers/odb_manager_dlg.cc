/*
 * The oligo database manager dialog. The constructor builds the template's controls, adds the
 * record list in code and wires each button to a member handler. OnInitDialog, run by DoModal,
 * records the layout, hides the editing commands in the picking modes, inserts the columns and
 * binds the filter bar to OligoManagerMemory before filling the list from OligoTable. Login,
 * creation and disconnection change both State() and the table, then call UpdateControls and
 * FillRecordList. Filtering turns the header texts into a WHERE text, re-queries and refills. In
 * the picking modes, Load or a double-click adds the first selected record's name and sequence to
 * m_names and m_sequences and accepts.
 */
#include "ui/managers/odb_manager_dlg.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>

#include "db/app_tables.h"
#include "db/connection_state.h"
#include "platform/prompts.h"
#include "platform/qt/command_event.h"
#include "platform/qt/modal_runner.h"
#include "platform/qt/notify_event.h"
#include "ui/controls/my_list_ctrl.h"
#include "ui/controls/record_list_menu.h"
#include "ui/managers/filter_columns.h"
#include "ui/managers/header_filter.h"
#include "ui/managers/inpt3dlg.h"
#include "ui/managers/manager_memory.h"
#include "ui/managers/column_fit.h"
#include "ui/managers/screen_scale.h"
#include "ui/managers/sql_console.h"

namespace morv8::ui {
namespace {

using platform::qt::ControlKind;
using platform::qt::FindControl;
using platform::qt::FindControlAs;

constexpr int kStaticId = -1;
// All three fields of both the login and the creation prompt get this limit.
constexpr int kCredentialLimit = 32;
// LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_LABELTIP
constexpr int kListExtendedStyle = 0x4030;

QString ToQt(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// An id with no control is ignored.
void EnableControl(const QWidget* dialog, int id, bool enabled) {
  if (QWidget* control = FindControl(dialog, id)) control->setEnabled(enabled);
}

// qobject_cast yields null for a missing control or another kind, so only a label, line edit or
// push button is changed.
void SetControlText(const QWidget* dialog, int id, const std::string& text) {
  QWidget* control = FindControl(dialog, id);
  if (auto* label = qobject_cast<QLabel*>(control)) label->setText(ToQt(text));
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(ToQt(text));
  if (auto* button = qobject_cast<QPushButton*>(control)) button->setText(ToQt(text));
}

// The ID cell of a row read with "%d"; false when it holds no number.
bool RowPosition(const CMyListCtrl& list, int row, int* position) {
  // sscanf needs only leading digits, so a cell "12x" reads as 12.
  return std::sscanf(list.GetItemText(row, CODBManagerDlg::kIdColumn).c_str(), "%d", position) == 1;
}

}  // namespace

const platform::qt::DialogTemplate& CODBManagerDlg::Template() {
  // The sequence manager's arrangement: the list takes the room, the
  // commands stand in a column on its right, grouped by what they act on.
  constexpr int kButtonX = 872, kButtonW = 128, kButtonH = 28;
  // kListId is a Custom placeholder: CreateList makes the real list and gives it this rectangle.
  static const platform::qt::DialogTemplate kTemplate{
      kTemplateId,
      "Oligo Database",
      QSize(1016, 620),
      {
          {kDatabaseLabelId, ControlKind::Label, "", QRect(12, 12, 520, 24)},
          {kStaticId, ControlKind::Label, "Oligos:", QRect(548, 12, 56, 24)},
          {kRecordCountId, ControlKind::Edit, "0", QRect(606, 11, 80, 26)},
          {kEditHintId, ControlKind::Label, "Double-click an oligo to edit it.", QRect(700, 12, 160, 24)},
          {kListId, ControlKind::Custom, "", QRect(12, 46, 848, 562)},
          {kLoginId, ControlKind::PushButton, "Login...", QRect(kButtonX, 46, kButtonW, kButtonH)},
          {kDisconnectId, ControlKind::PushButton, "Disconnect", QRect(kButtonX, 80, kButtonW, kButtonH)},
          {kCreateDatabaseId, ControlKind::PushButton, "Create Database...",
           QRect(kButtonX, 114, kButtonW, kButtonH)},
          {kAddRecordId, ControlKind::PushButton, "Add Oligo...", QRect(kButtonX, 166, kButtonW, kButtonH)},
          {kImportId, ControlKind::PushButton, "Import...", QRect(kButtonX, 200, kButtonW, kButtonH)},
          {kExportId, ControlKind::PushButton, "Export", QRect(kButtonX, 234, kButtonW, kButtonH)},
          {kFilterId, ControlKind::PushButton, "Filter", QRect(kButtonX, 286, kButtonW, kButtonH)},
          {kClearFilterId, ControlKind::PushButton, "Clear Filter", QRect(kButtonX, 320, kButtonW, kButtonH)},
          {kDuplicatesId, ControlKind::PushButton, "Show Duplicates", QRect(kButtonX, 354, kButtonW, kButtonH)},
          {kSqlId, ControlKind::PushButton, "SQL...", QRect(kButtonX, 406, kButtonW, kButtonH)},
          {platform::IDCANCEL, ControlKind::PushButton, "Close", QRect(kButtonX, 580, kButtonW, kButtonH)},
      }};
  return kTemplate;
}

// The order must match InsertRecordRow and OligoFilterColumns. Widths are given at 100 percent and
// scaled by ScaledWidth in InsertColumns.
const std::vector<std::pair<std::string, int>>& CODBManagerDlg::Columns() {
  static const std::vector<std::pair<std::string, int>> kColumns{
      {"Name", 100},  {"Source", 160}, {"Memo", 160}, {"Sequence", 200},
      {"Length", 60}, {"GC", 60},      {"Tm", 60},    {"ID", 60},
  };
  return kColumns;
}

// "%4.1f" keeps one decimal and pads to four characters: 52.345 gives "52.3", 5 gives " 5.0".
std::string CODBManagerDlg::DecimalCell(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%4.1f", value);
  return text;
}

// The constructor sets holdOpen and the destructor clears it. resize keeps the remembered texts
// and ensures one exists per column before the filter bar is bound to them.
CODBManagerDlg::CODBManagerDlg(QWidget* parent, ManagerMode mode) : QDialog(parent), m_mode(mode) {
  OligoTable().holdOpen = true;
  OligoManagerMemory().savedFilterTexts.resize(kColumnCount);
  setObjectName(QStringLiteral("CODBManagerDlg"));
  platform::qt::BuildDialog(*this, Template());
  CreateList();
  ConnectButtons();
  // The record count is display-only: read-only and left out of the focus chain.
  auto* count = FindControlAs<QLineEdit>(this, kRecordCountId);
  count->setReadOnly(true);
  count->setFocusPolicy(Qt::NoFocus);
  list_->setFocus();
}

// Calls OnActivity with null arguments and clears the holdOpen flag that the constructor set.
CODBManagerDlg::~CODBManagerDlg() {
  COligoTbl& table = OligoTable();
  table.OnActivity(nullptr, nullptr, nullptr);
  table.holdOpen = false;
}

// The list is created here rather than from the template. stackUnder places it just below the
// Login button in the sibling order that LayoutList::Record walks.
void CODBManagerDlg::CreateList() {
  list_ = new CMyListCtrl(this);
  platform::qt::SetControlId(list_, kListId);
  for (const auto& control : Template().controls)
    if (control.id == kListId) list_->setGeometry(control.rect);
  list_->stackUnder(FindControl(this, kLoginId));
  list_->setProperty("extendedStyle", kListExtendedStyle);
  list_->header()->setSectionsMovable(true);
}

void CODBManagerDlg::ConnectButtons() {
  // Each id maps to a member-function pointer. The lambda captures a copy, since the array ends
  // with this function. kSqlId is wired separately because it has two roles.
  const std::pair<int, void (CODBManagerDlg::*)()> commands[] = {
      {kLoginId, &CODBManagerDlg::OnLogin},
      {kDisconnectId, &CODBManagerDlg::OnDisconnect},
      {kCreateDatabaseId, &CODBManagerDlg::OnCreateDatabase},
      {kAddRecordId, &CODBManagerDlg::OnAddRecord},
      {kImportId, &CODBManagerDlg::OnImport},
      {kExportId, &CODBManagerDlg::OnExport},
      {kDuplicatesId, &CODBManagerDlg::ShowDuplicateNames},
      {kFilterId, &CODBManagerDlg::ApplyHeaderFilter},
      {kClearFilterId, &CODBManagerDlg::ClearHeaderFilter},
  };
  for (const auto& [id, handler] : commands) {
    auto* button = FindControlAs<QPushButton>(this, id);
    connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
  }
  // In the picking modes OnInitDialog relabels this button "Load".
  connect(FindControlAs<QPushButton>(this, kSqlId), &QPushButton::clicked, this, [this] {
    if (Picking())
      OnLoad();
    else
      RunSqlConsole();
  });
}

int CODBManagerDlg::DoModal() {
  OnInitDialog();
  return platform::qt::RunModalDialog(*this) == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

// Record runs first, at the opening size, and includes the list made in the constructor. Controls
// hidden below stay recorded and keep scaling.
void CODBManagerDlg::OnInitDialog() {
  layout_.Record(this);
  const int percent = ScreenPercent();
  if (Picking()) {
    for (int id : {kCreateDatabaseId, kAddRecordId, kImportId, kExportId, kDisconnectId, kEditHintId})
      FindControl(this, id)->hide();
    SetControlText(this, kSqlId, "Load");
  }
  // InsertColumns returns early once columns exist, so reopening adds no duplicate columns.
  InsertColumns(percent);
  list_->SetNumericColumn(kLengthColumn);
  list_->SetNumericColumn(kIdColumn);
  list_->EnableFilterBar(&OligoManagerMemory().savedFilterTexts);
  // This must follow InsertColumns, because it walks the per-column filter edits.
  WatchFilterEdits();
  FillRecordList();
  UpdateControls();
  printer_.SetManagerOptions(list_);
  // The menu is created only once, on the first opening.
  if (menu_ == nullptr) menu_ = new RecordListMenu(this, list_, &printer_);
}

void CODBManagerDlg::InsertColumns(int percent) {
  if (list_->GetColumnCount() > 0) return;
  int column = 0;
  for (const auto& [title, width] : Columns()) list_->InsertColumn(column++, title, ScaledWidth(width, percent));
}

// Enter in a filter box applies the filter and Escape does nothing: neither
// may reach the dialog, where Escape would close the manager.
void CODBManagerDlg::WatchFilterEdits() {
  // A column without a filter edit is skipped.
  for (int i = 0; i < list_->GetColumnCount(); ++i)
    if (QLineEdit* edit = list_->GetHeaderCtrl()->FilterEdit(i)) edit->installEventFilter(this);
}

// A ShortcutOverride for these keys is accepted but not consumed, so no shortcut fires and the key
// press is still delivered. The following KeyPress is consumed: Enter applies the filter, and
// Escape is swallowed.
bool CODBManagerDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (enter || key == Qt::Key_Escape) {
      event->accept();
      if (enter && event->type() == QEvent::KeyPress) ApplyHeaderFilter();
      return event->type() == QEvent::KeyPress;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// writable requires both a connection and a writable table. After a read-only login, for example,
// the list, Export and Filter are enabled, while Add, Import and SQL/Load stay disabled. Create,
// Clear Filter and Show Duplicates are always enabled.
void CODBManagerDlg::UpdateControls() {
  const ConnectionState& state = State();
  COligoTbl& table = OligoTable();
  // The label reads "host: database name", and the name is "None" after a disconnection.
  SetControlText(this, kDatabaseLabelId, std::string(table.host) + ": " + state.odbName);
  const bool connected = state.odbConnected;
  const bool writable = connected && table.IsWritable();
  list_->setEnabled(connected);
  EnableControl(this, kLoginId, !connected);
  EnableControl(this, kDisconnectId, connected);
  EnableControl(this, kAddRecordId, writable);
  EnableControl(this, kImportId, writable);
  EnableControl(this, kExportId, connected);
  EnableControl(this, kFilterId, connected);
  // Load too: a read-only user picks an oligo by double-click.
  EnableControl(this, kSqlId, writable);
  for (int id : {kCreateDatabaseId, kClearFilterId, kDuplicatesId}) EnableControl(this, id, true);
}

// Fills columns 0 to 7 in Columns() order from the table's current record. The ID cell holds
// Position(), which Load and the selection helpers read back.
void CODBManagerDlg::InsertRecordRow(int row, COligoTbl& table) {
  list_->InsertItem(row, table.Name.text());
  list_->SetItemText(row, 1, table.Source.text());
  list_->SetItemText(row, 2, table.Memo.text());
  list_->SetItemText(row, 3, table.Sequence.text());
  list_->SetItemText(row, kLengthColumn, std::to_string(table.Length));
  list_->SetItemText(row, 5, DecimalCell(table.GC));
  list_->SetItemText(row, 6, DecimalCell(table.Tm));
  list_->SetItemText(row, kIdColumn, std::to_string(table.Position()));
}

// The list is always emptied first, so a disconnected dialog shows no rows. The count is left as
// it was when not connected.
void CODBManagerDlg::FillRecordList() {
  list_->DeleteAllItems();
  COligoTbl& table = OligoTable();
  if (!State().odbConnected || !table.IsConnected()) return;
  const int32_t total = table.RowCount();
  SetControlText(this, kRecordCountId, std::to_string(total));
  // With no rows the count shows 0 and the list stays empty.
  if (total < 1) return;
  // Rows are added to the tree in one go: inserting tens of thousands one
  // by one would repaint and re-sort after each.
  list_->setUpdatesEnabled(false);
  // Record positions start at 1. The loop stops after total rows, at EOF, or when the connection
  // drops, whichever comes first.
  table.MoveTo(1);
  for (int32_t row = 0; row < total && table.IsConnected() && !table.IsEOF(); ++row) {
    InsertRecordRow(row, table);
    table.MoveNext();
  }
  // Painting resumes only after every row is in place.
  list_->setUpdatesEnabled(true);
  // The first row becomes current and selected, so Load has a selection without a click.
  if (list_->GetItemCount() > 0) {
    list_->setCurrentItem(list_->topLevelItem(0));
    list_->topLevelItem(0)->setSelected(true);
  }
}

// Clearing the WHERE text means the next connection starts unfiltered.
void CODBManagerDlg::OnDisconnect() {
  ConnectionState& state = State();
  state.odbConnected = false;
  state.odbName = "None";
  COligoTbl& table = OligoTable();
  table.whereText.SetText("");
  table.Close();
  list_->DeleteAllItems();
  SetControlText(this, kRecordCountId, "0");
  UpdateControls();
}

// The dialog is disconnected first, so cancelling the prompt leaves it disconnected. An empty
// database or user name aborts. The user and password are stored before the open attempt, so the
// next prompt shows them again.
void CODBManagerDlg::OnLogin() {
  OnDisconnect();
  ConnectionState& state = State();
  INPT3DLG dialog;
  dialog.m_label1 = "Database name";
  dialog.m_label2 = "User name";
  dialog.m_label3 = "Password";
  dialog.m_field1 = state.odbName;
  dialog.m_field2 = state.odbUser;
  dialog.m_field3 = state.odbPassword;
  dialog.m_limit1 = dialog.m_limit2 = dialog.m_limit3 = kCredentialLimit;
  if (dialog.DoModal() != platform::IDOK) return;
  if (dialog.m_field1.empty() || dialog.m_field2.empty()) return;
  state.odbName = dialog.m_field1;
  CopyCredential(state.odbUser, dialog.m_field2.c_str());
  CopyCredential(state.odbPassword, dialog.m_field3.c_str());
  COligoTbl& table = OligoTable();
  // If the open fails, the table is closed and odbConnected stays false.
  if (!table.Open(state.odbName.c_str(), state.odbUser, state.odbPassword)) {
    table.Close();
    return;
  }
  state.odbConnected = true;
  UpdateControls();
  FillRecordList();
}

// The administrator name and password are stored only after Create succeeds.
void CODBManagerDlg::OnCreateDatabase() {
  OnDisconnect();
  ConnectionState& state = State();
  INPT3DLG dialog;
  dialog.m_label1 = "Enter database name";
  dialog.m_label2 = "Administrator name";
  dialog.m_label3 = "Administrator password";
  dialog.m_field1 = "database1";
  dialog.m_field2 = state.odbUser;
  dialog.m_field3 = state.odbPassword;
  dialog.m_limit1 = dialog.m_limit2 = dialog.m_limit3 = kCredentialLimit;
  if (dialog.DoModal() != platform::IDOK || dialog.m_field1.empty()) return;
  state.odbName = dialog.m_field1;
  if (!OligoTable().Create(state.odbName.c_str(), dialog.m_field2.c_str(), dialog.m_field3.c_str())) return;
  state.odbConnected = true;
  UpdateControls();
  FillRecordList();
  CopyCredential(state.odbUser, dialog.m_field2.c_str());
  CopyCredential(state.odbPassword, dialog.m_field3.c_str());
}

// The list is refilled from the table's selection only when FindDuplicates returns true; otherwise
// it is left as it was.
void CODBManagerDlg::ShowDuplicateNames() {
  if (OligoTable().FindDuplicates()) FillRecordList();
}

// Positions come in row order. Rows whose ID cell does not parse, or holds 0 or less, are skipped.
std::vector<int32_t> CODBManagerDlg::SelectedPositions() const {
  std::vector<int32_t> positions;
  for (int row = 0; row < list_->GetItemCount(); ++row) {
    int value = 0;
    if (list_->topLevelItem(row)->isSelected() && RowPosition(*list_, row, &value) && value > 0)
      positions.push_back(value);
  }
  return positions;
}

// Only the first selected row counts. If its ID cell does not parse the result is 0, with no
// fallback to later rows; no selection also gives 0.
int32_t CODBManagerDlg::FirstSelectedPosition() const {
  for (int row = 0; row < list_->GetItemCount(); ++row) {
    if (!list_->topLevelItem(row)->isSelected()) continue;
    int value = 0;
    return RowPosition(*list_, row, &value) ? value : 0;
  }
  return 0;
}

// Each Load adds to m_names and m_sequences rather than replacing them. The choice is read from
// the table at the row's ID, not from the list cells.
void CODBManagerDlg::OnLoad() {
  const int32_t position = FirstSelectedPosition();
  if (position < 1) return;
  COligoTbl& table = OligoTable();
  if (!table.MoveTo(position) || table.IsEOF()) return;
  m_names.push_back(table.Name.text());
  m_sequences.push_back(table.Sequence.text());
  accept();
}

void CODBManagerDlg::OnDoubleClick() {
  if (Picking())
    OnLoad();
  else
    OnEditRecord();
}

// Every NotifyEvent is marked handled with result 1 and consumed, whatever its code. Every
// CommandEvent is consumed, but only a double-click acts.
bool CODBManagerDlg::event(QEvent* event) {
  if (event->type() == platform::qt::NotifyEvent::EventType()) {
    auto* notify = static_cast<platform::qt::NotifyEvent*>(event);
    // A changed filter text is only remembered by the header; the filter
    // applies through the Filter command and the filter buttons.
    if (notify->record().idFrom == kListId && notify->record().code == CMyListCtrl::HDN_FILTERBTNCLICK)
      ApplyHeaderFilter();
    notify->result = 1;
    return true;
  }
  if (event->type() == platform::qt::CommandEvent::EventType()) {
    if (static_cast<platform::qt::CommandEvent*>(event)->commandId() == CMyListCtrl::kDoubleClickCommand)
      OnDoubleClick();
    return true;
  }
  return QDialog::event(event);
}

// The layout is updated first, so the columns are fitted to the list's new width.
void CODBManagerDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layout_.Update();
  ResizeColumnsToFit();
}

void CODBManagerDlg::ResizeColumnsToFit() {
  if (list_ != nullptr) FitColumnsToList(*list_, list_->GetColumnCount());
}

// --- Header filter and SQL console, shared with the sequence manager ---

void CODBManagerDlg::ApplyHeaderFilter() {
  // Steps: clear the list, build the clause from the header texts (which also saves them), set the
  // WHERE text and re-query, then refill. For example, Name "abc" with Length "<500" gives Name
  // LIKE '%abc%' AND Length<'500'.
  list_->DeleteAllItems();
  HeaderFilterClause clause(OligoFilterColumns());
  ReadHeaderFilterTexts(*list_, OligoManagerMemory().savedFilterTexts, clause);
  ApplyWhereAndQuery(OligoTable(), clause.where());
  FillRecordList();
}

void CODBManagerDlg::ClearHeaderFilter() {
  // Applying right after clearing re-queries the table and overwrites the remembered texts with
  // the header's current ones.
  list_->GetHeaderCtrl()->ClearFilter(-1);
  ApplyHeaderFilter();
}

void CODBManagerDlg::RunSqlConsole() {
  // The console gets this dialog's refill as its callback, so the list can show the table's new
  // selection after a statement.
  RunSqlConsoleOn(OligoTable(), OligoManagerMemory().console, [this] { FillRecordList(); });
}

}  // namespace morv8::ui
