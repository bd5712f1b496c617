/*
 * The statement dialog builds its controls from a static template. DoModal runs OnInitDialog to
 * push the public members into the controls, hide the two extra edits and record the layout, then
 * runs the dialog. accept copies the text, the check state and both hidden edits back into the
 * members without any validation. layout_ rescales the controls on resize.
 */
#include "ui/managers/input_chk_dlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/prompts.h"
#include "platform/qt/modal_runner.h"

namespace morv8::ui {
namespace {

using platform::qt::ControlKind;
using platform::qt::FindControl;
using platform::qt::FindControlAs;

QString ToQt(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// The two hidden edits take a place in the bottom row at design size, and layout_ moves them like
// every other control.
const platform::qt::DialogTemplate& CInputChkDlg::Template() {
  static const platform::qt::DialogTemplate kTemplate{
      kTemplateId,
      "Input",
      QSize(480, 228),
      {
          {kPromptId, ControlKind::Label, "", QRect(14, 12, 452, 22)},
          {kValueId, ControlKind::MultiLineEdit, "", QRect(14, 38, 452, 100)},
          {kCheckId, ControlKind::CheckBox, "Apply", QRect(14, 146, 452, 24)},
          {kHidden1Id, ControlKind::Edit, "", QRect(14, 186, 60, 26)},
          {kHidden2Id, ControlKind::Edit, "", QRect(80, 186, 60, 26)},
          {platform::IDOK, ControlKind::DefaultButton, "OK", QRect(270, 186, 94, 28)},
          {platform::IDCANCEL, ControlKind::PushButton, "Cancel", QRect(372, 186, 94, 28)},
      }};
  return kTemplate;
}

CInputChkDlg::CInputChkDlg() {
  setObjectName(QStringLiteral("CInputChkDlg"));
  platform::qt::BuildDialog(*this, Template());
}

CInputChkDlg::~CInputChkDlg() = default;

// Record runs before the captions change and before the hiding, so the hidden edits are recorded
// and scaled too.
void CInputChkDlg::OnInitDialog() {
  FindControlAs<QLabel>(this, kPromptId)->setText(ToQt(m_prompt));
  FindControlAs<QPlainTextEdit>(this, kValueId)->setPlainText(ToQt(m_value));
  auto* check = FindControlAs<QCheckBox>(this, kCheckId);
  // Any nonzero m_check shows as checked; accept writes back exactly 0 or 1.
  check->setChecked(m_check != 0);
  FindControlAs<QLineEdit>(this, kHidden1Id)->setText(ToQt(m_text1058));
  FindControlAs<QLineEdit>(this, kHidden2Id)->setText(ToQt(m_text1055));
  layout_.Record(this);
  // A caption change only alters text, not geometry, so doing it after Record is harmless.
  if (!m_checkCaption.empty()) check->setText(ToQt(m_checkCaption));
  if (!m_windowCaption.empty()) setWindowTitle(ToQt(m_windowCaption));
  FindControl(this, kHidden1Id)->hide();
  FindControl(this, kHidden2Id)->hide();
}

int CInputChkDlg::DoModal() {
  OnInitDialog();
  return platform::qt::RunModalDialog(*this) == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

// The hidden edits are read back as well, so m_text1058 and m_text1055 round-trip unchanged unless
// code alters the controls.
void CInputChkDlg::accept() {
  m_value = FindControlAs<QPlainTextEdit>(this, kValueId)->toPlainText().toStdString();
  m_check = FindControlAs<QCheckBox>(this, kCheckId)->isChecked() ? 1 : 0;
  m_text1058 = FindControlAs<QLineEdit>(this, kHidden1Id)->text().toStdString();
  m_text1055 = FindControlAs<QLineEdit>(this, kHidden2Id)->text().toStdString();
  QDialog::accept();
}

// The layout rescales from the dialog's new size after the base class handles the event.
void CInputChkDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layout_.Update();
}

}  // namespace morv8::ui
