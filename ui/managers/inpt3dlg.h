#pragma once
// INPT3DLG: a modal dialog that asks for three labelled texts. It serves as
// the login dialog (database name, user name, password) and as the database
// creation dialog (database name, administrator name, administrator password).
//
// A plain value holder: the caller sets the labels, the initial field texts
// and the limits, calls DoModal(), and on IDOK reads the three field texts.
// Texts are UTF-8. A field whose label contains "assw" shows '*' for every
// character. The dialog is resizable; its controls keep their proportions.
// A line edit cannot hold more than its limit, so an initial text longer than
// its field's limit is shown (and read back) cut to the limit.
#include <QDialog>
#include <string>

#include "platform/qt/dialog_template.h"
#include "ui/managers/layout_list.h"

class QLineEdit;

namespace morv8::ui {

class INPT3DLG : public QDialog {
  Q_OBJECT

 public:
  // Control identifiers of the dialog's template.
  static constexpr int kTemplateId = 8132;
  static constexpr int kField1Id = 1165;
  static constexpr int kField2Id = 1166;
  static constexpr int kField3Id = 1167;
  static constexpr int kLabel1Id = 1053;
  static constexpr int kLabel2Id = 1055;
  static constexpr int kLabel3Id = 1163;
  static constexpr int kDefaultLimit = 32;

  // The dialog has no parent; RunModalDialog puts it over the host window.
  INPT3DLG();
  ~INPT3DLG() override;

  // Runs the dialog modally; IDOK after OK (fields read back), else IDCANCEL.
  int DoModal();

  // The dialog's template, as data.
  static const platform::qt::DialogTemplate& Template();

  std::string m_field1, m_field2, m_field3;
  std::string m_label1, m_label2, m_label3;
  // Maximum number of characters of each field; 0 or less means no limit.
  int m_limit1 = kDefaultLimit, m_limit2 = kDefaultLimit, m_limit3 = kDefaultLimit;

  LayoutList& layoutList() { return layout_; }

 public slots:
  // OK: reads the fields back; a field longer than its limit is refused with
  // a message and the dialog stays open.
  void accept() override;

 protected:
  // Members to controls, layout recording and password masking.
  virtual void OnInitDialog();
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* Field(int id) const;
  bool ReadField(int id, int limit, std::string* value);

  LayoutList layout_;
};

// True when a field with this label shows its characters as '*'.
bool IsMaskedLabel(const std::string& label);

}  // namespace morv8::ui
