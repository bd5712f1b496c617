#pragma once
// Every question the library puts to the user goes through one interface:
// message boxes, beeps, the open/save file dialog, the font dialog and the
// print dialog. The Qt side shows real dialogs; tests install ScriptedPrompts,
// which records every question and answers from a queue.
#include <string>
#include <vector>

#include "platform/logfont.h"

namespace morv8::platform {

// Message box button sets and answers, with their Windows values.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Open/save dialog flags used by the library (Windows values).
constexpr unsigned OFN_READONLY = 0x00000001;
constexpr unsigned OFN_OVERWRITEPROMPT = 0x00000002;
constexpr unsigned OFN_HIDEREADONLY = 0x00000004;
constexpr unsigned OFN_ALLOWMULTISELECT = 0x00000200;
constexpr unsigned OFN_PATHMUSTEXIST = 0x00000800;
constexpr unsigned OFN_FILEMUSTEXIST = 0x00001000;
constexpr unsigned OFN_EXPLORER = 0x00080000;

struct FileDialogRequest {
  bool open = true;          // false: a save dialog
  std::string defaultExt;    // without the dot, may be empty
  std::string fileName;      // initial file name, may be empty
  unsigned flags = 0;        // OFN_* values
  std::string filter;        // "Text (*.txt)|*.txt|All (*.*)|*.*||" as the caller gives it
  std::string title;         // may be empty
};

// An inclusive range of page numbers, counted from 1.
struct PageRange {
  int from = 1;
  int to = 1;
  bool operator==(const PageRange&) const = default;
};

// What the print dialog chose; every field is honoured by the printout, and
// the dialog offers nothing else. An empty outputFile means the named printer.
struct PrinterChoice {
  std::string printerName;
  std::string outputFile;  // a PDF file when set
  bool landscape = false;
  int copies = 1;
  // Paper size in millimetres, portrait (width <= height); 0 keeps the
  // printer's default paper.
  double paperWidthMm = 0;
  double paperHeightMm = 0;
  // Page margins in millimetres; negative keeps the printer's default.
  double marginLeftMm = -1, marginTopMm = -1, marginRightMm = -1, marginBottomMm = -1;
  // The pages to print; empty prints every page.
  std::vector<PageRange> pageRanges;
  bool grayscale = false;
  // With several copies: whole documents one after the other (true) or each
  // page repeated (false).
  bool collate = true;

  // A choice that prints into a PDF file with the printer's default paper.
  static PrinterChoice PdfFile(const std::string& path, bool landscape = false) {
    PrinterChoice choice;
    choice.outputFile = path;
    choice.landscape = landscape;
    return choice;
  }
};

class Prompts {
 public:
  virtual ~Prompts() = default;
  // Returns IDOK, IDCANCEL, IDYES or IDNO.
  virtual int MessageBox(const std::string& text, const std::string& title, unsigned type) = 0;
  virtual void MessageBeep(unsigned type) = 0;
  // Fills paths (several with OFN_ALLOWMULTISELECT) and returns true on OK.
  virtual bool FileDialog(const FileDialogRequest& request, std::vector<std::string>* paths) = 0;
  // Starts from *font and writes the choice back on OK.
  virtual bool ChooseFont(LOGFONTA* font) = 0;
  // Starts from *choice and writes the choice back on OK.
  virtual bool PrintDialog(PrinterChoice* choice) = 0;
};

// The prompts in force. Without an installed implementation, a console one
// writes boxes to standard error and answers with the box's first button.
Prompts& CurrentPrompts();
// Installs prompts (not owned); null restores the console prompts.
void SetPrompts(Prompts* prompts);

// AfxMessageBox with a plain OK box and the application's title.
int AfxMessageBox(const std::string& text, unsigned type = MB_OK);
void MessageBeep(unsigned type);

}  // namespace morv8::platform
