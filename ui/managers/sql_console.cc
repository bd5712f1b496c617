/*
 * Runs one console statement on a table. The remembered text and switch fill the prompt, and
 * SqlConsoleStatement decides what runs and which filter and order the table keeps. Any result set
 * becomes a single log message and is freed before that message is sent.
 */
#include "ui/managers/sql_console.h"

#include "db/sq_lite_tbl.h"
#include "platform/host_window.h"
#include "platform/prompts.h"
#include "ui/managers/input_chk_dlg.h"
#include "ui/managers/sql_console_statement.h"

namespace morv8::ui {

std::string ConsoleResultMessage(const std::string& executed, MYSQL_RES* result) {
  std::string message = "Execute SQL: " + executed;
  if (result == nullptr) return message;
  // Each row adds its line break first, so a row whose first field is NULL still leaves an empty
  // line. The lengths from mysql_fetch_lengths keep a field with embedded zero bytes whole; strlen
  // is used only when no lengths come back.
  while (MYSQL_ROW row = mysql_fetch_row(result)) {
    message += "\r\n";
    if (mysql_num_fields(result) > 0 && row[0] != nullptr) {
      const unsigned long* lengths = mysql_fetch_lengths(result);
      message.append(row[0], lengths ? lengths[0] : std::char_traits<char>::length(row[0]));
    }
  }
  return message;
}

void RunSqlConsoleOn(SQLiteTbl& table, ConsoleMemory& memory, const std::function<void()>& fillRecordList) {
  CInputChkDlg dialog;
  dialog.m_windowCaption = "Execute SQL";
  dialog.m_prompt = "Enter SQL";
  dialog.m_value = memory.savedSqlText;
  dialog.m_checkCaption = "Apply to Current Entries";
  dialog.m_check = memory.applyToCurrentEntries;
  if (dialog.DoModal() != platform::IDOK || dialog.m_value.empty()) return;
  memory.savedSqlText = dialog.m_value;
  memory.applyToCurrentEntries = dialog.m_check;

  const SqlConsoleStatement split(dialog.m_value, table.whereText.text(), dialog.m_check != 0);
  // The order and filter texts are set before Execute and Query, so the re-query lists with the
  // parts split off the statement.
  if (split.setsOrder()) table.orderText.SetText(split.order().c_str());
  if (split.setsWhere()) table.whereText.SetText(split.where().c_str());
  MYSQL_RES* result = table.Execute(split.statement().c_str());
  table.Query();
  if (fillRecordList) fillRecordList();
  if (result == nullptr) return;
  const std::string message = ConsoleResultMessage(split.statement(), result);
  // The message already holds its own copies of the fields, so the result can be freed before the
  // host call.
  mysql_free_result(result);
  // A log line of its own, sent whole: a listing of many rows would not fit
  // the host log's line buffer, which drops a line rather than cut it.
  platform::SendTextToHost(platform::kHostLogLine, message.c_str());
}

}  // namespace morv8::ui
