#pragma once
// CPrintListCtrl prints the rows of a record list as a paged table and copies
// them to the clipboard as tab-separated text. It works on any QTreeWidget
// (the record list CMyListCtrl is one): header texts and alignments, column
// widths and cell texts and icons are read from it at each call.
//
// A printed page holds, from the top: a framed title band with the document
// name, the column headings with a heavy rule under them, the rows, and a
// framed footer band with the page number and the UTC date and time.
//
// Units: option values (margins, font sizes) are screen pixels; they are
// scaled to printer pixels by the ratio of the two resolutions.
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/system_services.h"

class QFont;
class QPainter;
class QPrinter;
class QTreeWidget;
class QWidget;

namespace morv8::ui {

// The printer settings handed to the print dialog and kept between prints.
struct PrinterSettings {
  static constexpr uint32_t DM_ORIENTATION = 0x1;
  static constexpr int16_t DMORIENT_PORTRAIT = 1;
  static constexpr int16_t DMORIENT_LANDSCAPE = 2;
  uint16_t dmSize = 156;
  uint32_t dmFields = 0;       // which of the fields below are set
  int16_t dmOrientation = 0;   // DMORIENT_* when DM_ORIENTATION is set
};

// Where one printed column goes; see LayOutColumns.
struct PrintedColumn {
  int column;  // index in the list
  int x;       // left edge of its slot, printer pixels
};

struct ColumnRun {
  std::vector<PrintedColumn> columns;
  // Right edge of the last column's slot; the left edge when no column is
  // drawn, so closing lines and rules shrink to nothing.
  int right;
};

class CPrintListCtrl {
 public:
  CPrintListCtrl();
  virtual ~CPrintListCtrl();
  CPrintListCtrl(const CPrintListCtrl&) = delete;
  CPrintListCtrl& operator=(const CPrintListCtrl&) = delete;

  QTreeWidget* m_pList = nullptr;           // not owned; must outlive the calls
  std::unique_ptr<QPrinter> m_hPrinterDC;   // chosen on the first print, kept
  int m_bAutoSize = 0;
  int m_bHeader = 1;
  int m_bFooter = 1;
  int m_bClipColumns = 1;
  int m_bColumnLines = 1;
  int m_bRowLines = 0;
  std::string m_szHeaderFont = "Arial";
  std::string m_szFooterFont = "Arial";
  std::string m_szBodyFont = "Arial";
  int m_nHeaderFontSize = 15;
  int m_nFooterFontSize = 15;
  int m_nBodyFontSize = 15;
  platform::SYSTEMTIME m_time{};
  PrinterSettings m_hDevMode;
  int m_nLeftMargin = 50;
  int m_nTopMargin = 50;
  int m_nRightMargin = 50;
  int m_nBottomMargin = 50;

  // The options the managers set when their dialog opens: landscape, row
  // lines, "Times New Roman" 11 for title, headings and footer.
  void SetManagerOptions(QTreeWidget* list);

  // Prints the list with documentName as title. The print dialog is shown only
  // when no printer was chosen yet. Returns 1 when the document was printed
  // (a list without rows prints no page), 0 when nothing was printed: no
  // printer, no list, or a font that cannot be made.
  int PrintList(QWidget* owner, const std::string& documentName);
  // Puts the headings and rows on the clipboard, tab-separated, each line
  // ended by a line feed.
  void CopyListToClipboard();
  // The text CopyListToClipboard places, as UTF-8.
  static std::string ListText(const QTreeWidget& list);

  // v screen pixels in printer pixels, truncated; -1 without a printer or a
  // screen.
  int ScaleToPrinter(int v) const;
  // The columns printed from x = left with the slot widths given, skipping
  // zero widths and stopping at the page edge.
  static ColumnRun LayOutColumns(const std::vector<int>& widths, int left, int pageWidth, bool clip);
  // The footer's date and time: "dd/mm/yyyy  hh:mm:ss".
  static std::string FooterTime(const platform::SYSTEMTIME& time);

 protected:
  bool SelectPrinter(QWidget* owner);
  void AutoSizeColumns();
  int DrawPageHeader(QPainter& painter, const QFont& headerFont, const QString& documentName);
  int DrawColumnHeaders(QPainter& painter, int y, const QFont& headerFont);
  // Returns the next y, or -1 when the row does not fit above limit.
  int DrawListRow(QPainter& painter, int row, int y, int limit, const QFont& bodyFont);
  void DrawPageFooter(QPainter& painter, int y, const QFont& footerFont, int page);

 private:
  struct Job;  // what one print reads from the list and the printer
  // The rows of one page: [firstRow, endRow). An oversized page holds one
  // row too tall for any page, printed clipped.
  struct PageRows {
    int firstRow;
    int endRow;
    bool oversized;
  };
  // Splits the rows into pages as they fit between the headings and the
  // bottom margin.
  std::vector<PageRows> PaginateRows(int rows) const;
  // The page numbers to print, in order: the chosen ranges, repeated for the
  // copies the print system does not make itself, collated or not.
  static std::vector<int> PageSequence(int pageCount, const QPrinter& printer);
  int HeaderBandBottom() const;
  // Where the first row of a page starts.
  int RowsTop() const;
  void DrawPage(QPainter& painter, const PageRows& rows, int page, const QString& documentName,
                const QFont& headerFont, const QFont& bodyFont, const QFont& footerFont);
  // Lays out the pages, then prints the chosen ones; a list without rows
  // prints no page. Returns 0 when the printer cannot be opened.
  int PrintPages(const QString& documentName, const QFont& headerFont, const QFont& bodyFont,
                 const QFont& footerFont);
  void DrawRowCells(QPainter& painter, int row, int y, int h);
  std::unique_ptr<Job> job_;
};

}  // namespace morv8::ui
