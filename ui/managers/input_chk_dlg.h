#pragma once
// CInputChkDlg: a modal dialog that asks for one text and one yes/no choice;
// the SQL console's statement dialog.
//
// A plain value holder: the caller sets the prompt, the value, the check
// caption and state and the window caption, calls DoModal(), and on IDOK
// reads m_value and m_check. An empty check caption or window caption leaves
// the template's own. The template's fields 1058 and 1055 stay hidden.
#include <QDialog>
#include <string>

#include "platform/qt/dialog_template.h"
#include "ui/managers/layout_list.h"

namespace morv8::ui {

class CInputChkDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 8148;
  static constexpr int kValueId = 1056;
  static constexpr int kCheckId = 1057;
  static constexpr int kPromptId = 1053;
  static constexpr int kHidden1Id = 1058;
  static constexpr int kHidden2Id = 1055;

  CInputChkDlg();
  ~CInputChkDlg() override;

  // Runs the dialog modally; IDOK after OK (value and check read back), else IDCANCEL.
  int DoModal();

  static const platform::qt::DialogTemplate& Template();

  std::string m_value;
  std::string m_checkCaption;
  int m_check = 0;  // 0 or 1
  std::string m_prompt;
  std::string m_windowCaption;
  std::string m_text1058, m_text1055;  // the template's hidden fields

  LayoutList& layoutList() { return layout_; }

 public slots:
  void accept() override;

 protected:
  virtual void OnInitDialog();
  void resizeEvent(QResizeEvent* event) override;

 private:
  LayoutList layout_;
};

}  // namespace morv8::ui
