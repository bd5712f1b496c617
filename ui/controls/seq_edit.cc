#include "ui/controls/seq_edit.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <cstring>

#include "companion/text_cleanup.h"
#include "platform/prompts.h"
#include "platform/qt/dialog_template.h"
#include "platform/qt/multi_line_edit.h"

namespace morv8::ui {
namespace {

// The character a key press types, as the character message carried it; -1
// for keys that type nothing (navigation, Delete) and for shortcuts, which
// the control handles as key presses.
int CharCode(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
  if (event.key() == Qt::Key_Delete || event.text().isEmpty()) return -1;
  return event.text().at(0).unicode();
}

// Letter keys: digits stand for bases, lower case becomes upper case.
int LetterKey(int code) {
  switch (code) {
    case '1': return 'A';
    case '2': return 'C';
    case '3': return 'G';
    case '4': return 'T';
    case '0': return 'N';
    default: break;
  }
  if (code >= 'a' && code <= 'z') return code - 'a' + 'A';
  return (code >= 'A' && code <= 'Z') ? code : 0;
}

// Nucleotide keys and the one-letter text each inserts. The upper-case keys
// A, C, G, T and N are deliberately absent: they beep like other keys.
int NucleotideKey(int code) {
  struct Entry {
    char keys[3];
    char letter;
  };
  static constexpr Entry kTable[] = {
      {"1a", 'A'}, {"2c", 'C'}, {"3g", 'G'}, {"4t", 'T'}, {"0n", 'N'},
      {"Bb", 'B'}, {"Rr", 'R'}, {"Mm", 'M'}, {"Ww", 'W'}, {"Ss", 'S'},
      {"Yy", 'Y'}, {"Kk", 'K'}, {"Vv", 'V'}, {"Hh", 'H'}, {"Dd", 'D'},
  };
  for (const Entry& entry : kTable)
    if (code == entry.keys[0] || code == entry.keys[1]) return entry.letter;
  return 0;
}

void SetFieldNumber(QWidget* field, int number) {
  QString text = QString::number(number);
  if (auto* edit = qobject_cast<QLineEdit*>(field))
    edit->setText(text);
  else if (auto* label = qobject_cast<QLabel*>(field))
    label->setText(text);
  else
    field->setProperty("text", text);
}

}  // namespace

SeqEdit::SeqEdit(QWidget* parent, int inputMode, int groupLength, int rawInput)
    : CLineNumberEdit(parent), inputMode(inputMode), groupLength(groupLength), rawInput(rawInput) {}

void SeqEdit::InsertGroupBlanks(std::string& text, int first, int groupLength) {
  const auto length = static_cast<long long>(text.size());
  if (first < 0 || groupLength < 1 || length < first) return;
  std::string grouped;
  grouped.reserve(text.size() + text.size() / static_cast<size_t>(groupLength) + 2);
  grouped.append(text, 0, static_cast<size_t>(first));
  grouped.push_back(' ');
  long long at = first;
  long long rest = length - first;
  while (rest > groupLength) {
    grouped.append(text, static_cast<size_t>(at), static_cast<size_t>(groupLength));
    grouped.push_back(' ');
    at += groupLength;
    rest -= groupLength;
  }
  grouped.append(text, static_cast<size_t>(at), std::string::npos);
  text.swap(grouped);
}

void SeqEdit::SetGroupedText(const char* text) {
  std::string sequence = text ? text : "";
  if (groupLength < 1) {
    setPlainText(QString::fromStdString(sequence));
    m_margin.m_groupSize = 0;
  } else if (sequence.empty()) {
    setPlainText(QString());
  } else {
    InsertGroupBlanks(sequence, groupLength, groupLength);
    setPlainText(QString::fromStdString(sequence));
    m_margin.m_groupSize = groupLength;
  }
  m_margin.update();
}

std::unique_ptr<char[]> SeqEdit::GetSequenceText() {
  SetSel(0, -1);
  QByteArray bytes = toPlainText().toUtf8();
  auto text = std::make_unique<char[]>(static_cast<size_t>(bytes.size()) + 1 + 128);
  std::memcpy(text.get(), bytes.constData(), static_cast<size_t>(bytes.size()));
  text[static_cast<size_t>(bytes.size())] = '\0';
  PurSeq(text.get(), 0);
  return text;
}

void SeqEdit::ReplaceSelGrouped(const QString& text) {
  if (groupLength < 1) {
    ReplaceSel(text);
    return;
  }
  QTextCursor step(document());
  step.beginEditBlock();
  int s = 0, e = 0;
  GetSel(&s, nullptr);
  ReplaceSel(text);
  SetSel(s, -1);
  GetSel(nullptr, &e);
  if (e - s > 0) {
    // The text before s is grouped already; only the tail is regrouped.
    std::string tail = toPlainText().mid(s).toStdString();
    PurSeq(tail.data(), 0);
    tail.resize(std::strlen(tail.c_str()));
    InsertGroupBlanks(tail, groupLength - s % (groupLength + 1), groupLength);
    ReplaceSel(QString::fromStdString(tail));
  }
  if (document()->characterAt(s) == QLatin1Char(' ')) ++s;
  SetSel(s + 1, s + 1);
  step.endEditBlock();
  ScrollCaret();
}

void SeqEdit::UpdatePositionField() {
  QWidget* field = parentWidget() ? platform::qt::FindControl(parentWidget(), kPositionFieldId) : nullptr;
  if (!field) return;
  int s = 0;
  GetSel(&s, nullptr);
  int position = groupLength >= 1 ? groupLength * (s / (groupLength + 1)) + s % (groupLength + 1) : s;
  SetFieldNumber(field, position + 1);
}

bool SeqEdit::FilterChar(int code) {
  if (isReadOnly()) return true;  // dropped without a beep
  if (rawInput != 0) return false;
  int letter = inputMode != 0 ? LetterKey(code) : NucleotideKey(code);
  if (letter != 0) {
    ReplaceSelGrouped(QString(QLatin1Char(static_cast<char>(letter))));
    return true;
  }
  if ((code >= 33 && code <= 145) || code == 13) {
    platform::MessageBeep(0);
    return true;
  }
  return false;
}

void SeqEdit::keyPressEvent(QKeyEvent* event) {
  // A tab is no sequence character: Ctrl+Tab types nothing here and goes on
  // to the dialog, as Tab does.
  if (platform::qt::IsTabInsertKey(*event)) {
    event->ignore();
    return;
  }
  int code = CharCode(*event);
  if (code >= 0 && FilterChar(code))
    event->accept();
  else
    CLineNumberEdit::keyPressEvent(event);
  // Also after a typed letter, so the field follows the caret at once.
  UpdatePositionField();
}

void SeqEdit::mousePressEvent(QMouseEvent* event) {
  CLineNumberEdit::mousePressEvent(event);
  UpdatePositionField();
}

}  // namespace morv8::ui
