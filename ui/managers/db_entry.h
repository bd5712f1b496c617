#pragma once
// DBEntry: the modal dialog that shows one sequence record for viewing or
// editing: its text fields, its type, its sequence in a SeqEdit (blocks of
// ten letters, numbered lines, caret position) and a preview of its map, with
// a button that adds a map from a .dmp file or deletes the map.
//
// A plain value holder: the manager sets the members (and, when the record
// has one, the map), calls DoModal(), and after IDOK reads the members, the
// sequence-changed flag and the map back. The dialog never touches the
// database. Texts are UTF-8.
//
// Ownership: the map handed to SetMap belongs to the preview button from then
// on and is destroyed with the dialog, so the manager reads (and serialises)
// Map() before the dialog goes.
#include <QDialog>
#include <string>

#include "platform/logfont.h"
#include "platform/qt/dialog_template.h"
#include "ui/managers/layout_list.h"

class QButtonGroup;
class QPushButton;

namespace morv8::seqdata {
class DMPDataObj;
}

namespace morv8::ui {

class CMapButton;
class SeqEdit;

class DBEntry : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 8134;
  static constexpr int kNameId = 1627;
  static constexpr int kDefinitionId = 1636;
  static constexpr int kKeywordId = 1024;
  static constexpr int kSourceId = 1025;
  static constexpr int kRefId = 1026;
  static constexpr int kMiscId = 1027;
  static constexpr int kCdsId = 1028;
  static constexpr int kAnnotationId = 1629;
  static constexpr int kSequenceId = 1628;
  static constexpr int kPositionId = 1053;  // the sequence edit writes the caret position here
  static constexpr int kMapPreviewId = 1619;
  static constexpr int kMapCommandId = 1620;
  // The Type radio buttons in group order: Type 0, 1 and 2.
  static constexpr int kTypeIds[3] = {2882, 2883, 2881};

  static constexpr const char* kAddMapCaption = "Add Map";
  static constexpr const char* kDeleteMapCaption = "Delete Map";

  // The dialog has no parent; RunModalDialog puts it over the host window.
  DBEntry();
  ~DBEntry() override;

  // Runs the dialog modally; IDOK after OK (members read back), else IDCANCEL.
  int DoModal();

  static const platform::qt::DialogTemplate& Template();

  std::string m_name, m_definition, m_keyword, m_source, m_ref, m_misc, m_cds, m_annotation;
  int m_type = 0;           // 0 linear, 1 circular, 2 protein
  std::string m_sequence;   // the record's sequence, without blanks
  LOGFONTA m_font{};        // the manager's copy of the sequence font
  int m_sequenceChanged = 0;  // set to 1 by OK when the user changed the sequence
  int m_editable = 1;       // 0 shows the record read-only

  // Hands the record's map (may be null) to the preview button, which owns
  // it from then on.
  void SetMap(seqdata::DMPDataObj* map);
  // The map the dialog holds now, or null. Owned by the dialog.
  seqdata::DMPDataObj* Map() const;

  SeqEdit* sequenceEdit() const { return sequenceEdit_; }
  CMapButton* mapButton() const { return mapButton_; }
  LayoutList& layoutList() { return layout_; }

 public slots:
  // OK: reads the controls into the members; a changed sequence is taken
  // back without its blanks and flags m_sequenceChanged.
  void accept() override;

 protected:
  // Members to controls, map button caption, sequence font and text, and the
  // read-only state.
  virtual void OnInitDialog();
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Button 1620: deletes the map after asking, or adds one from a file.
  void OnMapCommand();
  void AddMapFromFile();
  void ShowMapCaption();
  void ApplySequenceFont();
  void ApplyEditable();

  SeqEdit* sequenceEdit_ = nullptr;
  CMapButton* mapButton_ = nullptr;
  QButtonGroup* typeGroup_ = nullptr;
  LayoutList layout_;
};

// The sequence font as the entry dialog uses it: the host's settings with a
// height of -13, normal weight and the face "Courier New".
LOGFONTA EntrySequenceFont(const LOGFONTA& hostFont);

}  // namespace morv8::ui
