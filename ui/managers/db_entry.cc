/*
 * Implements the sequence record dialog. BuildDialog makes the ordinary controls from the
 * template, and the constructor makes the Custom ones: the SeqEdit, the map preview button, and
 * three radio buttons in a QButtonGroup whose ids are type values. DoModal runs OnInitDialog to
 * push members, type, map caption, font and read-only state into the controls, then runs modally.
 * accept pulls texts and type back, and pulls the blank-free sequence only when its document was
 * modified. The map button adds a map from a .dmp file or deletes the current one after
 * confirmation.
 */
#include "ui/managers/db_entry.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/prompts.h"
#include "platform/qt/logfont_qt.h"
#include "platform/qt/modal_runner.h"
#include "seqdata/dmp_data_obj.h"
#include "seqdata/map_serialize.h"
#include "ui/controls/seq_edit.h"
#include "ui/map/map_button.h"

namespace morv8::ui {
namespace {

using platform::qt::ControlKind;
using platform::qt::FindControl;

constexpr int kNoId = -1;  // static labels are never looked up

QString ToQt(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The text fields with the member each one shows, in template order.
struct TextField {
  int id;
  std::string DBEntry::*member;
};
// OnInitDialog, ApplyEditable and accept all share this table, so each text field is loaded,
// locked and read back by the same loop.
constexpr TextField kTextFields[] = {
    {DBEntry::kNameId, &DBEntry::m_name},         {DBEntry::kDefinitionId, &DBEntry::m_definition},
    {DBEntry::kKeywordId, &DBEntry::m_keyword},   {DBEntry::kSourceId, &DBEntry::m_source},
    {DBEntry::kRefId, &DBEntry::m_ref},           {DBEntry::kMiscId, &DBEntry::m_misc},
    {DBEntry::kCdsId, &DBEntry::m_cds},           {DBEntry::kAnnotationId, &DBEntry::m_annotation},
};

// A field is a line edit or a multi-line edit, as its template says.
QString FieldText(const QWidget* field) {
  if (auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
  if (auto* text = qobject_cast<const QPlainTextEdit*>(field)) return text->toPlainText();
  return QString();
}

// At most one of the casts succeeds. A field of any other kind is left unchanged here, and
// FieldText returns an empty string for it.
void SetFieldText(QWidget* field, const QString& value) {
  if (auto* line = qobject_cast<QLineEdit*>(field)) line->setText(value);
  if (auto* text = qobject_cast<QPlainTextEdit*>(field)) text->setPlainText(value);
}

void SetFieldReadOnly(QWidget* field, bool readOnly) {
  if (auto* line = qobject_cast<QLineEdit*>(field)) line->setReadOnly(readOnly);
  if (auto* text = qobject_cast<QPlainTextEdit*>(field)) text->setReadOnly(readOnly);
}

// Indexed like kTypeIds, so a caption's position is also the type value its radio button stands
// for.
const char* const kTypeCaptions[3] = {"Linear", "Circular", "Protein"};

}  // namespace

// The face buffer is zeroed before the copy so no bytes of the host's longer face name remain
// after the terminator. All other fields, such as the charset, keep the host's values.
LOGFONTA EntrySequenceFont(const LOGFONTA& hostFont) {
  LOGFONTA font = hostFont;
  font.lfHeight = -13;
  font.lfWeight = 400;
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  std::strcpy(font.lfFaceName, "Courier New");
  return font;
}

const platform::qt::DialogTemplate& DBEntry::Template() {
  // Two columns: the record's texts on the left, type, sequence and map on
  // the right. The sequence edit, the map preview and the Type radio buttons
  // are made by the dialog itself (Custom entries) at these rectangles.
  static const platform::qt::DialogTemplate kTemplate{
      kTemplateId,
      "Sequence Record",
      QSize(860, 650),
      {
          {kNoId, ControlKind::Label, "Name", QRect(12, 14, 88, 22)},
          {kNameId, ControlKind::Edit, "", QRect(100, 12, 320, 26)},
          {kNoId, ControlKind::Label, "Definition", QRect(12, 46, 88, 22)},
          {kDefinitionId, ControlKind::MultiLineEdit, "", QRect(100, 44, 320, 52)},
          {kNoId, ControlKind::Label, "Keyword", QRect(12, 104, 88, 22)},
          {kKeywordId, ControlKind::Edit, "", QRect(100, 102, 320, 26)},
          {kNoId, ControlKind::Label, "Source", QRect(12, 136, 88, 22)},
          {kSourceId, ControlKind::Edit, "", QRect(100, 134, 320, 26)},
          {kNoId, ControlKind::Label, "Reference", QRect(12, 168, 88, 22)},
          {kRefId, ControlKind::MultiLineEdit, "", QRect(100, 166, 320, 70)},
          {kNoId, ControlKind::Label, "Misc", QRect(12, 244, 88, 22)},
          {kMiscId, ControlKind::MultiLineEdit, "", QRect(100, 242, 320, 52)},
          {kNoId, ControlKind::Label, "CDS", QRect(12, 302, 88, 22)},
          {kCdsId, ControlKind::MultiLineEdit, "", QRect(100, 300, 320, 52)},
          {kNoId, ControlKind::Label, "Annotation", QRect(12, 360, 88, 22)},
          {kAnnotationId, ControlKind::MultiLineEdit, "", QRect(100, 358, 320, 280)},
          {kNoId, ControlKind::GroupBox, "Type", QRect(436, 4, 412, 50)},
          {kTypeIds[0], ControlKind::Custom, kTypeCaptions[0], QRect(450, 24, 120, 24)},
          {kTypeIds[1], ControlKind::Custom, kTypeCaptions[1], QRect(580, 24, 120, 24)},
          {kTypeIds[2], ControlKind::Custom, kTypeCaptions[2], QRect(710, 24, 120, 24)},
          {kNoId, ControlKind::Label, "Sequence", QRect(436, 64, 120, 22)},
          {kNoId, ControlKind::Label, "Position", QRect(650, 64, 70, 22)},
          {kPositionId, ControlKind::Edit, "", QRect(722, 62, 126, 26)},
          {kSequenceId, ControlKind::Custom, "", QRect(436, 94, 412, 262)},
          {kMapPreviewId, ControlKind::Custom, "", QRect(436, 366, 280, 272)},
          {kMapCommandId, ControlKind::PushButton, kAddMapCaption, QRect(728, 366, 120, 30)},
          {platform::IDOK, ControlKind::DefaultButton, "OK", QRect(750, 570, 98, 30)},
          {platform::IDCANCEL, ControlKind::PushButton, "Cancel", QRect(750, 608, 98, 30)},
      }};
  return kTemplate;
}

DBEntry::DBEntry() {
  setObjectName(QStringLiteral("DBEntry"));
  const platform::qt::DialogTemplate& form = Template();
  platform::qt::BuildDialog(*this, form);
  // The group maps each radio button to its type index, which accept reads back with checkedId.
  typeGroup_ = new QButtonGroup(this);
  // BuildDialog has already made the other controls, so this loop makes only the Custom entries.
  // Each gets the template's identifier and rectangle so that FindControl can find it.
  for (const platform::qt::ControlTemplate& control : form.controls) {
    QWidget* made = nullptr;
    if (control.id == kSequenceId) {
      made = sequenceEdit_ = new SeqEdit(this, /*inputMode=*/2, /*groupLength=*/10);
    } else if (control.id == kMapPreviewId) {
      made = mapButton_ = new CMapButton(this);
    } else if (control.kind == ControlKind::Custom) {
      auto* radio = new QRadioButton(QString::fromUtf8(control.caption.c_str()), this);
      // The group id is the control's position in kTypeIds, so control 2881 gets id 2 (protein)
      // even though its identifier is the smallest.
      const int index = static_cast<int>(std::find(std::begin(kTypeIds), std::end(kTypeIds), control.id) -
                                         std::begin(kTypeIds));
      typeGroup_->addButton(radio, index);
      made = radio;
    }
    if (made == nullptr) continue;
    platform::qt::SetControlId(made, control.id);
    made->setGeometry(control.rect);
  }
  // The caret position is shown, not typed.
  platform::qt::FindControlAs<QLineEdit>(this, kPositionId)->setReadOnly(true);
  // One slot serves both captions; OnMapCommand decides which action to take by whether a map is
  // held now.
  connect(platform::qt::FindControlAs<QPushButton>(this, kMapCommandId), &QPushButton::clicked, this,
          &DBEntry::OnMapCommand);
}

DBEntry::~DBEntry() = default;

void DBEntry::SetMap(seqdata::DMPDataObj* map) { mapButton_->SetMap(map); }

seqdata::DMPDataObj* DBEntry::Map() const { return mapButton_->Map(); }

void DBEntry::OnInitDialog() {
  for (const TextField& field : kTextFields) SetFieldText(FindControl(this, field.id), ToQt(this->*field.member));
  // An m_type outside 0 to 2 has no button, so this call checks nothing; accept stores 0 if no
  // radio is checked.
  if (QAbstractButton* radio = typeGroup_->button(m_type)) radio->setChecked(true);
  layout_.Record(this);
  ShowMapCaption();
  ApplySequenceFont();
  // An empty sequence leaves the edit as it is instead of calling SetGroupedText.
  if (!m_sequence.empty()) sequenceEdit_->SetGroupedText(m_sequence.c_str());
  // The modified flag is cleared after the text is set, so only the user's own edits make accept
  // re-read the sequence and set m_sequenceChanged.
  sequenceEdit_->document()->setModified(false);
  sequenceEdit_->UpdatePositionField();
  ApplyEditable();
}

void DBEntry::ShowMapCaption() {
  platform::qt::FindControlAs<QPushButton>(this, kMapCommandId)
      ->setText(QString::fromUtf8(Map() != nullptr ? kDeleteMapCaption : kAddMapCaption));
}

void DBEntry::ApplySequenceFont() {
  // m_font is overwritten with the entry font, so the manager reads back the adjusted settings.
  m_font = EntrySequenceFont(m_font);
  QFont font = platform::qt::FontFromLogFont(m_font);
  // Without the face installed, a fixed-pitch face keeps the blocks aligned.
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  sequenceEdit_->setFont(font);
}

void DBEntry::ApplyEditable() {
  const bool editable = m_editable != 0;
  FindControl(this, kMapCommandId)->setEnabled(editable);
  // Buttons have no read-only state, so they are disabled instead, while the text fields below
  // stay enabled but read-only.
  for (int id : kTypeIds) FindControl(this, id)->setEnabled(editable);
  mapButton_->setEnabled(editable);
  for (const TextField& field : kTextFields) SetFieldReadOnly(FindControl(this, field.id), !editable);
  sequenceEdit_->setReadOnly(!editable);
}

int DBEntry::DoModal() {
  OnInitDialog();
  return platform::qt::RunModalDialog(*this) == QDialog::Accepted ? platform::IDOK : platform::IDCANCEL;
}

void DBEntry::accept() {
  for (const TextField& field : kTextFields) this->*field.member = FieldText(FindControl(this, field.id)).toStdString();
  // checkedId gives -1 when no radio is checked, and the max turns that into type 0 (linear).
  m_type = std::max(typeGroup_->checkedId(), 0);
  if (sequenceEdit_->document()->isModified()) {
    std::unique_ptr<char[]> sequence = sequenceEdit_->GetSequenceText();
    // A null result is stored as an empty sequence.
    m_sequence = sequence ? sequence.get() : "";
    m_sequenceChanged = 1;
  }
  QDialog::accept();
}

void DBEntry::OnMapCommand() {
  // Without a map the button means Add Map; with a map it means Delete Map, as ShowMapCaption
  // labels it.
  if (Map() == nullptr) {
    AddMapFromFile();
    return;
  }
  if (platform::CurrentPrompts().MessageBox("Are you sure?", kDeleteMapCaption, platform::MB_YESNO) !=
      platform::IDYES)
    return;
  // The caption is refreshed once the map is gone, so the button offers Add Map again.
  mapButton_->DeleteMap();
  ShowMapCaption();
}

void DBEntry::AddMapFromFile() {
  platform::FileDialogRequest request;
  request.open = true;
  request.flags = platform::OFN_FILEMUSTEXIST | platform::OFN_HIDEREADONLY;
  request.defaultExt = "DNA Map";
  request.filter = "DNA Map (*.dmp)|*.dmp|All Files(*.*)|*.*||";
  std::vector<std::string> paths;
  // A cancelled file dialog or an empty path list leaves the dialog unchanged.
  if (!platform::CurrentPrompts().FileDialog(request, &paths) || paths.empty()) return;
  // The map is held in a unique_ptr so that a failed load or a declined length prompt frees it.
  auto map = std::make_unique<seqdata::DMPDataObj>();
  if (!seqdata::LoadMapFile(*map, paths.front())) return;
  // Compared with the sequence the dialog was opened with, not the one being
  // typed: the map describes the stored record.
  if (map->SeqLength() != static_cast<int64_t>(m_sequence.size()) &&
      platform::CurrentPrompts().MessageBox("Sequence Length NOT match. Add anyway?", kAddMapCaption,
                                            platform::MB_YESNO) != platform::IDYES)
    return;
  // OnMapCommand calls this only when no map is held, and ownership passes to the preview button
  // here.
  mapButton_->SetMap(map.release());
  ShowMapCaption();
}

void DBEntry::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // layout_ is updated after the base class has handled the resize, so it sees the new size.
  layout_.Update();
}

}  // namespace morv8::ui
