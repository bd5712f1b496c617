#pragma once
// SeqEdit: the sequence field of the record entry dialog. A CLineNumberEdit
// that shows a sequence in blocks separated by single blanks (ten letters, a
// blank, ten letters, ...), accepts only sequence keys while the user types,
// regroups the text after each keystroke, shows the caret's sequence position
// in the parent's field 1053, and numbers its lines by base position.
#include <QString>
#include <memory>
#include <string>

#include "ui/controls/line_number_edit.h"

namespace morv8::ui {

constexpr int kPositionFieldId = 1053;

class SeqEdit : public CLineNumberEdit {
  Q_OBJECT

 public:
  // The entry dialog uses letter keys (2), blocks of 10 and filtered input.
  explicit SeqEdit(QWidget* parent = nullptr, int inputMode = 2, int groupLength = 10, int rawInput = 0);

  int inputMode;    // 0: nucleotide keys (IUPAC letters); other: letter keys
  int groupLength;  // letters between two blanks; below 1: no grouping
  int rawInput;     // non-zero: typed characters go through unfiltered

  // Inserts a blank after the first `first` characters of text, then one
  // after every further groupLength characters, none after the last full
  // group. A text shorter than first, or groupLength below 1, is unchanged.
  static void InsertGroupBlanks(std::string& text, int first, int groupLength);
  // Shows text grouped by groupLength (unchanged when groupLength < 1) and
  // tells the margin the group size it was grouped with. Null is empty.
  void SetGroupedText(const char* text);
  // The text without blanks and other non-sequence characters, as a new
  // NUL-terminated array owned by the caller. Leaves the whole text selected.
  std::unique_ptr<char[]> GetSequenceText();
  // Replaces the selection with text and regroups what follows it; the caret
  // ends just after the first inserted character. One undo step.
  void ReplaceSelGrouped(const QString& text);
  // Writes the caret's 1-based sequence position (blanks not counted) into
  // the parent's field 1053, when there is one.
  void UpdatePositionField();
  // The key filter for one typed character code. Returns false when the
  // control is to process the character as usual.
  bool FilterChar(int code);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace morv8::ui
