#pragma once
// CODBEntry: the modal dialog that shows one oligo record's four texts (name,
// source, memo, sequence) for viewing or editing.
//
// A plain value holder: the oligo manager sets the members, calls DoModal(),
// and after IDOK reads the four texts back; the dialog never touches the
// database. With m_editable 0 the four edits are read-only, and OK still
// closes with IDOK. The dialog has a fixed size. Texts are UTF-8.
#include <QDialog>
#include <string>

#include "platform/qt/dialog_template.h"

namespace morv8::ui {

class CODBEntry : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 8135;
  static constexpr int kNameId = 1026;
  static constexpr int kSourceId = 1025;
  static constexpr int kMemoId = 1027;
  static constexpr int kSequenceId = 1028;

  // The dialog has no parent; RunModalDialog puts it over the host window.
  CODBEntry();
  ~CODBEntry() override;

  // Runs the dialog modally; IDOK after OK (texts read back), else IDCANCEL.
  int DoModal();

  static const platform::qt::DialogTemplate& Template();

  std::string m_name, m_source, m_memo, m_sequence;
  int m_editable = 1;

 public slots:
  void accept() override;

 protected:
  virtual void OnInitDialog();
};

}  // namespace morv8::ui
