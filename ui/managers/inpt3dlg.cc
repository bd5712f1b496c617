/*
 * The three-field prompt is built from a static template in the constructor. DoModal first runs
 * OnInitDialog, which copies the public label, value and limit members into the controls, records
 * the layout and masks password fields, then runs the dialog. accept checks every field against
 * its limit and copies the values back only when all three pass. Resizes rescale the recorded
 * controls through layout_.
 */
#include "ui/managers/inpt3dlg.h"

#include <QLabel>
#include <QLineEdit>

#include "platform/prompts.h"
#include "platform/qt/modal_runner.h"

namespace morv8::ui {
namespace {

using platform::qt::ControlKind;

// The longest text a line edit takes when no limit is set.
constexpr int kNoLimit = 32767;

// The explicit byte count decodes the whole string rather than stopping at a NUL byte.
QString ToQt(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void MaskWithStars(QLineEdit* edit) {
  edit->setEchoMode(QLineEdit::Password);
  // The platform's own password glyph differs between styles; the dialog
  // shows '*' as it always has.
  edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

}  // namespace

// The match is a case-sensitive substring test, so "Password" and "Administrator password" both
// mask, while "PASSWORD" would not.
bool IsMaskedLabel(const std::string& label) { return label.find("assw") != std::string::npos; }

// Rectangles are pixels at the 380 x 164 design size; layout_ records them at opening and scales
// them on resize.
const platform::qt::DialogTemplate& INPT3DLG::Template() {
  static const platform::qt::DialogTemplate kTemplate{
      kTemplateId,
      "Database",
      QSize(380, 164),
      {
          {kLabel1Id, ControlKind::Label, "", QRect(14, 16, 150, 22)},
          {kField1Id, ControlKind::Edit, "", QRect(170, 14, 196, 26)},
          {kLabel2Id, ControlKind::Label, "", QRect(14, 52, 150, 22)},
          {kField2Id, ControlKind::Edit, "", QRect(170, 50, 196, 26)},
          {kLabel3Id, ControlKind::Label, "", QRect(14, 88, 150, 22)},
          {kField3Id, ControlKind::Edit, "", QRect(170, 86, 196, 26)},
          {platform::IDOK, ControlKind::DefaultButton, "OK", QRect(170, 126, 94, 28)},
          {platform::IDCANCEL, ControlKind::PushButton, "Cancel", QRect(272, 126, 94, 28)},
      }};
  return kTemplate;
}

// Building only creates the controls; member values reach them in OnInitDialog, so members set
// after construction still take effect.
INPT3DLG::INPT3DLG() {
  setObjectName(QStringLiteral("INPT3DLG"));
  platform::qt::BuildDialog(*this, Template());
}

INPT3DLG::~INPT3DLG() = default;

QLineEdit* INPT3DLG::Field(int id) const { return platform::qt::FindControlAs<QLineEdit>(this, id); }

void INPT3DLG::OnInitDialog() {
  // The rows hold references to the members, so the loop reads their current values on every
  // opening.
  const struct {
    int labelId, fieldId;
    const std::string& label;
    const std::string& value;
    int limit;
  } rows[] = {{kLabel1Id, kField1Id, m_label1, m_field1, m_limit1},
              {kLabel2Id, kField2Id, m_label2, m_field2, m_limit2},
              {kLabel3Id, kField3Id, m_label3, m_field3, m_limit3}};
  for (const auto& row : rows) {
    platform::qt::FindControlAs<QLabel>(this, row.labelId)->setText(ToQt(row.label));
    QLineEdit* field = Field(row.fieldId);
    // The limit is set before the text, so an overlong initial value is cut as it is entered.
    field->setMaxLength(row.limit > 0 ? row.limit : kNoLimit);
    field->setText(ToQt(row.value));
  }
  // Recording happens after the texts are set and at the dialog's opening size, which becomes the
  // reference for every later resize.
  layout_.Record(this);
  // Only fields 2 and 3 are checked: field 1 always holds a database name.
  if (IsMaskedLabel(m_label2)) MaskWithStars(Field(kField2Id));
  if (IsMaskedLabel(m_label3)) MaskWithStars(Field(kField3Id));
}

// OnInitDialog runs on every call, so the same object can be reopened with changed members.
int INPT3DLG::DoModal() {
  OnInitDialog();
  return platform::qt::RunModalDialog(*this) == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

// QString::size counts UTF-16 units, the same unit as setMaxLength. On refusal the field is
// focused and selected so the user can retype it.
bool INPT3DLG::ReadField(int id, int limit, std::string* value) {
  QLineEdit* field = Field(id);
  const QString text = field->text();
  if (limit > 0 && text.size() > limit) {
    platform::AfxMessageBox("Please enter no more than " + std::to_string(limit) + " characters.",
                            platform::MB_ICONWARNING);
    field->setFocus();
    field->selectAll();
    return false;
  }
  *value = text.toStdString();
  return true;
}

void INPT3DLG::accept() {
  // Values go to locals first, so a refusal on field 2 or 3 leaves all three members unchanged.
  std::string field1, field2, field3;
  if (!ReadField(kField1Id, m_limit1, &field1) || !ReadField(kField2Id, m_limit2, &field2) ||
      !ReadField(kField3Id, m_limit3, &field3))
    return;
  m_field1 = field1;
  m_field2 = field2;
  m_field3 = field3;
  QDialog::accept();
}

// The base class handles the event first; Update then scales from the dialog's new size.
void INPT3DLG::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layout_.Update();
}

}  // namespace morv8::ui
