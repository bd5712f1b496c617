/*
 * Implements the oligo record dialog. A static template lays out four labelled line edits with OK
 * and Cancel, and the kTextFields table ties each edit's identifier to its member. DoModal copies
 * the members into the edits and then runs the dialog. accept copies the edits back before
 * closing, so a cancelled dialog leaves the members as they were.
 */
#include "ui/managers/codb_entry.h"

#include <QLineEdit>

#include "platform/prompts.h"
#include "platform/qt/modal_runner.h"

namespace morv8::ui {
namespace {

using platform::qt::ControlKind;
using platform::qt::FindControlAs;

constexpr int kNoId = -1;  // static labels are never looked up

// These pointer-to-member pairs let OnInitDialog and accept walk all four texts in one loop. A new
// text field needs an entry both here and in the template.
struct TextField {
  int id;
  std::string CODBEntry::*member;
};
constexpr TextField kTextFields[] = {
    {CODBEntry::kNameId, &CODBEntry::m_name},
    {CODBEntry::kSourceId, &CODBEntry::m_source},
    {CODBEntry::kMemoId, &CODBEntry::m_memo},
    {CODBEntry::kSequenceId, &CODBEntry::m_sequence},
};

}  // namespace

const platform::qt::DialogTemplate& CODBEntry::Template() {
  static const platform::qt::DialogTemplate kTemplate{
      kTemplateId,
      "Oligo Record",
      QSize(460, 192),
      {
          {kNoId, ControlKind::Label, "Name", QRect(12, 14, 84, 22)},
          {kNameId, ControlKind::Edit, "", QRect(100, 12, 348, 26)},
          {kNoId, ControlKind::Label, "Source", QRect(12, 46, 84, 22)},
          {kSourceId, ControlKind::Edit, "", QRect(100, 44, 348, 26)},
          {kNoId, ControlKind::Label, "Memo", QRect(12, 78, 84, 22)},
          {kMemoId, ControlKind::Edit, "", QRect(100, 76, 348, 26)},
          {kNoId, ControlKind::Label, "Sequence", QRect(12, 110, 84, 22)},
          {kSequenceId, ControlKind::Edit, "", QRect(100, 108, 348, 26)},
          {platform::IDOK, ControlKind::DefaultButton, "OK", QRect(244, 152, 98, 30)},
          {platform::IDCANCEL, ControlKind::PushButton, "Cancel", QRect(350, 152, 98, 30)},
      }};
  return kTemplate;
}

CODBEntry::CODBEntry() {
  setObjectName(QStringLiteral("CODBEntry"));
  platform::qt::BuildDialog(*this, Template());
  // No layout list: the dialog keeps its template size.
  setFixedSize(Template().clientSize);
}

CODBEntry::~CODBEntry() = default;

void CODBEntry::OnInitDialog() {
  for (const TextField& field : kTextFields) {
    auto* edit = FindControlAs<QLineEdit>(this, field.id);
    const std::string& value = this->*field.member;
    edit->setText(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    // This is applied on every DoModal, so a change to m_editable between runs takes effect on the
    // next run.
    edit->setReadOnly(m_editable == 0);
  }
}

int CODBEntry::DoModal() {
  OnInitDialog();
  return platform::qt::RunModalDialog(*this) == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void CODBEntry::accept() {
  for (const TextField& field : kTextFields)
    this->*field.member = FindControlAs<QLineEdit>(this, field.id)->text().toStdString();
  QDialog::accept();
}

}  // namespace morv8::ui
