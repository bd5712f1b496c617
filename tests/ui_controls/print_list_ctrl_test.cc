// The printed record list: pages printed to PDF through the scripted print
// dialog and read back with poppler's pdftotext and pdfinfo, the column
// layout, the footer time and the clipboard text.
#include "ui/controls/print_list_ctrl.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QPrinter>
#include <QScreen>
#include <QTreeWidget>
#include <regex>

#include <gtest/gtest.h>

#include "platform/scripted_prompts.h"
#include "tests/ui_controls/edits_test_support.h"

namespace morv8::ui {
namespace {

using testing::OutputDir;
using testing::RunTool;

// Runs pdfinfo and reads its "Pages:" value; a missing file or unreadable output gives 0, which
// tests also use to see that nothing was printed.
int PdfPages(const std::string& path) {
  std::smatch match;
  std::string info = RunTool("pdfinfo '" + path + "' 2>/dev/null");
  if (!std::regex_search(info, match, std::regex("Pages:\\s+(\\d+)"))) return 0;
  return std::stoi(match[1]);
}

// Returns the rest of the key's line from pdfinfo, or "" when the key is absent; the key is placed
// into the regular expression unescaped.
std::string PdfInfo(const std::string& path, const std::string& key) {
  std::smatch match;
  std::string info = RunTool("pdfinfo '" + path + "' 2>/dev/null");
  if (!std::regex_search(info, match, std::regex(key + ":\\s+([^\\n]*)"))) return "";
  return match[1];
}

// The text of a single page; -layout keeps each printed row on one text line, and "-" sends the
// text to standard output.
std::string PageText(const std::string& path, int page) {
  std::string p = std::to_string(page);
  return RunTool("pdftotext -layout -f " + p + " -l " + p + " '" + path + "' - 2>/dev/null");
}

struct Word {
  double xMin, xMax;
  std::string text;
};

// The words of a page with their horizontal extent, in points.
std::vector<Word> PageWords(const std::string& path, int page) {
  std::string p = std::to_string(page);
  // -bbox writes each word as an HTML element with its box; the expression relies on the
  // attributes coming in the order xMin, yMin, xMax, yMax.
  std::string html = RunTool("pdftotext -bbox -f " + p + " -l " + p + " '" + path + "' - 2>/dev/null");
  std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>");
  std::vector<Word> words;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
    words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), (*it)[3]});
  return words;
}

// Occurrences may overlap, since each search resumes one character after the last hit: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class PrintListCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fields follow SYSTEMTIME's order (year, month, day of week, day, hour, minute, second,
    // millisecond), which makes the footer text the tests expect predictable.
    platform::SYSTEMTIME at{2024, 3, 2, 5, 14, 7, 9, 0};
    platform::SetFixedSystemTime(&at);
    list.setColumnCount(2);
    list.setHeaderLabels({"Name", "Length"});
    list.setColumnWidth(0, 150);
    list.setColumnWidth(1, 80);
    printer.m_pList = &list;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // One PDF per test, named after it and removed first, so existence checks and page counts see
    // only this test's output.
    pdf = OutputDir("print_list") + "/" + info->name() + ".pdf";
    QFile::remove(QString::fromStdString(pdf));
  }
  // Clearing the fixed time lets later code use the real clock again.
  void TearDown() override { platform::SetFixedSystemTime(nullptr); }

  // Names are zero-padded to three digits, so all of them have the same length, none is contained
  // in another, and Count finds each one exactly once.
  void AddRows(int count, const char* prefix = "Row") {
    for (int i = 1; i <= count; ++i) {
      auto* item = new QTreeWidgetItem(&list);
      item->setText(0, QString::asprintf("%s%03d", prefix, i));
      item->setText(1, QString::number(100 + i));
    }
  }
  // Queues one dialog answer that prints to this test's PDF.
  void AnswerPdf() { prompts.printAnswers.push_back(platform::PrinterChoice::PdfFile(pdf)); }
  // Counts only the print prompts among everything the scripted prompts were asked.
  int PrintDialogs() const {
    int n = 0;
    for (const auto& q : prompts.asked) n += q.kind == platform::PromptRecord::Kind::Print;
    return n;
  }

  platform::ScriptedPrompts prompts;
  QTreeWidget list;
  CPrintListCtrl printer;
  std::string pdf;
};

// The PDF is removed between the two prints, so the page found afterwards must come from the
// second print, which reached the first printer without a second dialog.
TEST_F(PrintListCtrlTest, SecondPrintGoesToTheSamePrinterWithoutTheDialog) {
  AddRows(3);
  AnswerPdf();
  EXPECT_EQ(printer.PrintList(nullptr, "seq_db1"), 1);
  EXPECT_EQ(PdfPages(pdf), 1);
  QFile::remove(QString::fromStdString(pdf));
  EXPECT_EQ(printer.PrintList(nullptr, "seq_db1"), 1);
  EXPECT_EQ(PrintDialogs(), 1);
  EXPECT_EQ(PdfPages(pdf), 1) << "the second print reached the first printer";
}

// With no answer queued the dialog counts as cancelled and PrintList returns 0; without a list the
// dialog is still shown but nothing is printed.
TEST_F(PrintListCtrlTest, NothingIsPrintedWithoutAPrinterOrAList) {
  AddRows(2);
  EXPECT_EQ(printer.PrintList(nullptr, "x"), 0);  // dialog cancelled
  EXPECT_EQ(PrintDialogs(), 1);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
  printer.m_pList = nullptr;
  AnswerPdf();
  EXPECT_EQ(printer.PrintList(nullptr, "x"), 0);  // the dialog is asked again, but no list
  EXPECT_EQ(PrintDialogs(), 2);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

// An empty list still counts as printed, but no page is begun, so no file is written.
TEST_F(PrintListCtrlTest, ListWithoutRowsPrintsNoPage) {
  AnswerPdf();
  EXPECT_EQ(printer.PrintList(nullptr, "empty"), 1);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

// Each page repeats the title, the headings, its own page footer and the fixed time exactly once.
TEST_F(PrintListCtrlTest, PageBreaksRepeatTitleHeadingsAndFooter) {
  AddRows(120);
  AnswerPdf();
  ASSERT_EQ(printer.PrintList(nullptr, "Primer stock"), 1);
  int pages = PdfPages(pdf);
  ASSERT_GE(pages, 2);
  std::string all;
  for (int page = 1; page <= pages; ++page) {
    std::string text = PageText(pdf, page);
    SCOPED_TRACE("page " + std::to_string(page));
    EXPECT_EQ(Count(text, "Primer stock"), 1u);
    EXPECT_EQ(Count(text, "Name"), 1u);
    EXPECT_EQ(Count(text, "Length"), 1u);
    EXPECT_EQ(Count(text, "Page : " + std::to_string(page)), 1u);
    EXPECT_EQ(Count(text, "05/03/2024"), 1u);
    EXPECT_EQ(Count(text, "14:07:09"), 1u);
    all += text;
  }
  // Every row once, in order, none lost or doubled at a page break.
  size_t at = 0;
  for (int i = 1; i <= 120; ++i) {
    std::string row = QString::asprintf("Row%03d", i).toStdString();
    EXPECT_EQ(Count(all, row), 1u) << row;
    size_t found = all.find(row);
    EXPECT_GT(found, at == 0 ? 0 : at) << row;
    // A row that is not found leaves at unchanged, so the next row is compared with the last row
    // found; Count reports the miss itself.
    at = found == std::string::npos ? at : found;
  }
}

// A body font size of 4000 makes each row taller than a page, so each of the three rows gets a
// page of its own and the footer still numbers the third.
TEST_F(PrintListCtrlTest, RowTallerThanAPageIsPrintedOnItsOwnPageAndPrintingGoesOn) {
  AddRows(3);
  printer.m_nBodyFontSize = 4000;
  AnswerPdf();
  EXPECT_EQ(printer.PrintList(nullptr, "huge"), 1);
  EXPECT_EQ(PdfPages(pdf), 3);
  EXPECT_EQ(Count(PageText(pdf, 3), "Page : 3"), 1u);
}

// The zero-width column is skipped, and the 5000-wide column does not fit the page, so neither its
// heading nor its cells appear.
TEST_F(PrintListCtrlTest, ZeroWidthAndOverlongColumnsAreNotPrinted) {
  list.setColumnCount(4);
  list.setHeaderLabels({"Name", "Hidden", "Length", "Wide"});
  list.setColumnWidth(1, 0);
  list.setColumnWidth(3, 5000);
  auto* item = new QTreeWidgetItem(&list);
  item->setText(0, "A1");
  item->setText(1, "secret");
  item->setText(2, "120");
  item->setText(3, "beyond");
  AnswerPdf();
  ASSERT_EQ(printer.PrintList(nullptr, "cols"), 1);
  std::string text = PageText(pdf, 1);
  for (const char* shown : {"Name", "Length", "A1", "120"}) EXPECT_EQ(Count(text, shown), 1u) << shown;
  for (const char* cut : {"Hidden", "secret", "Wide", "beyond"}) EXPECT_EQ(Count(text, cut), 0u) << cut;
}

// Headings take their alignment from the list header: left, centre and right, in three 200-pixel
// columns.
TEST_F(PrintListCtrlTest, HeadingsAlignAsTheListHeader) {
  list.setColumnCount(3);
  list.setHeaderLabels({"Lft", "Mid", "Rgt"});
  for (int col = 0; col < 3; ++col) list.setColumnWidth(col, 200);
  list.headerItem()->setTextAlignment(1, Qt::AlignHCenter);
  list.headerItem()->setTextAlignment(2, Qt::AlignRight);
  AddRows(1);
  AnswerPdf();
  ASSERT_EQ(printer.PrintList(nullptr, "align"), 1);
  std::map<std::string, Word> words;
  for (const Word& w : PageWords(pdf, 1)) words[w.text] = w;
  ASSERT_TRUE(words.count("Lft") && words.count("Mid") && words.count("Rgt"));
  // Slots are 200 screen pixels times the whole scale factor wide; the
  // columns follow each other, so slot edges follow from the first heading.
  int k = printer.ScaleToPrinter(100) / 100;
  double slot = 200.0 * k * 72 / printer.m_hPrinterDC->logicalDpiX();
  double left = words["Lft"].xMin;
  double mid = (words["Mid"].xMin + words["Mid"].xMax) / 2;
  EXPECT_NEAR(mid, left + slot * 1.5, 3.0);
  EXPECT_NEAR(words["Rgt"].xMax, left + slot * 3, 3.0);
}

// Remembers what the print dialog was offered.
class OfferRecordingPrompts : public platform::ScriptedPrompts {
 public:
  std::vector<bool> offeredLandscape;
  // Notes whether the offered choice already asks for landscape, then answers as queued.
  bool PrintDialog(platform::PrinterChoice* choice) override {
    offeredLandscape.push_back(choice->landscape);
    return ScriptedPrompts::PrintDialog(choice);
  }
};

// SetManagerOptions sets the list, row lines and fonts. The print dialog is then offered
// landscape, the page is wider than tall, and the PDF title is the name given to PrintList.
TEST_F(PrintListCtrlTest, ManagerOptionsPrintLandscapeWithRowLines) {
  OfferRecordingPrompts offers;
  offers.printAnswers.push_back(platform::PrinterChoice::PdfFile(pdf, true));
  printer.m_pList = nullptr;
  printer.SetManagerOptions(&list);
  EXPECT_EQ(printer.m_pList, &list);
  EXPECT_EQ(printer.m_bRowLines, 1);
  EXPECT_EQ(printer.m_szHeaderFont, "Times New Roman");
  EXPECT_EQ(printer.m_szFooterFont, "Times New Roman");
  EXPECT_EQ(printer.m_szBodyFont, "Arial");
  EXPECT_EQ(printer.m_nHeaderFontSize, 11);
  EXPECT_EQ(printer.m_nBodyFontSize, 15);
  AddRows(2);
  ASSERT_EQ(printer.PrintList(nullptr, "landscape"), 1);
  EXPECT_EQ(offers.offeredLandscape, std::vector<bool>{true});
  std::smatch size;
  std::string pageSize = PdfInfo(pdf, "Page size");
  ASSERT_TRUE(std::regex_search(pageSize, size, std::regex("([0-9.]+) x ([0-9.]+)")));
  EXPECT_GT(std::stod(size[1]), std::stod(size[2])) << pageSize;
  EXPECT_EQ(PdfInfo(pdf, "Title"), "landscape");
}

// Before a printer exists ScaleToPrinter returns -1. Afterwards it scales by printer dpi over
// screen dpi with integer division: at 600 and 96 dpi, 100 gives 625 and 15 gives 93.
TEST_F(PrintListCtrlTest, ScaleToPrinterUsesTheTwoResolutions) {
  EXPECT_EQ(printer.ScaleToPrinter(100), -1) << "no printer yet";
  AddRows(1);
  AnswerPdf();
  ASSERT_EQ(printer.PrintList(nullptr, "dpi"), 1);
  int screenDpi = static_cast<int>(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
  int printerDpi = printer.m_hPrinterDC->logicalDpiY();
  EXPECT_EQ(printer.ScaleToPrinter(100), 100 * printerDpi / screenDpi);
  EXPECT_EQ(printer.ScaleToPrinter(15), 15 * printerDpi / screenDpi);
}

// Columns are laid out from the left edge at 50 toward the right edge at 600, and widths 100 and
// 200 end at 350. Clipped, 100 then 500 would reach 650, past 600, so the run stops at 150.
// Unclipped, the column crossing the edge is kept (650) and the run stops there. A first column
// wider than the page leaves right at 50.
TEST(PrintListColumnsTest, LayOutColumnsSkipsAndClips) {
  struct Case {
    const char* name;
    std::vector<int> widths;
    bool clip;
    std::vector<int> columns;
    int right;
  } cases[] = {
      {"all fit", {100, 200}, true, {0, 1}, 350},
      {"zero width skipped", {100, 0, 200}, true, {0, 2}, 350},
      {"clipped at the first that does not fit", {100, 500, 50}, true, {0}, 150},
      {"unclipped runs past the edge", {100, 500, 50}, false, {0, 1}, 650},
      {"first wider than the page: ends at the left margin", {900}, true, {}, 50},
      {"no columns", {}, true, {}, 50},
  };
  for (const Case& c : cases) {
    ColumnRun run = CPrintListCtrl::LayOutColumns(c.widths, 50, 600, c.clip);
    std::vector<int> columns;
    for (const PrintedColumn& p : run.columns) columns.push_back(p.column);
    EXPECT_EQ(columns, c.columns) << c.name;
    EXPECT_EQ(run.right, c.right) << c.name;
  }
}

// Day, month and four-digit year, then two blanks, then the time; the day of week and milliseconds
// are not shown.
TEST(PrintListFooterTest, FooterTimeIsDayMonthYearThenTime) {
  EXPECT_EQ(CPrintListCtrl::FooterTime({2024, 3, 2, 5, 14, 7, 9, 0}), "05/03/2024  14:07:09");
  EXPECT_EQ(CPrintListCtrl::FooterTime({1999, 12, 5, 31, 0, 0, 5, 999}), "31/12/1999  00:00:05");
}

// The headings form the first line and each row a further line. Cells are tab-separated and every
// line ends in "\n", so an empty last cell still leaves its tab. A list without headings or rows
// gives "".
TEST(PrintListCopyTest, ListTextIsTabSeparatedWithLineFeeds) {
  struct Case {
    QStringList headings;
    std::vector<QStringList> rows;
    std::string expected;
  } cases[] = {
      {{"Name", "Length"}, {{"A1", "120"}}, "Name\tLength\nA1\t120\n"},
      {{"Name"}, {{"A1"}, {"B2"}}, "Name\nA1\nB2\n"},
      {{"Name", "Memo"}, {{"A1", ""}}, "Name\tMemo\nA1\t\n"},
      {{}, {}, ""},
  };
  for (const Case& c : cases) {
    QTreeWidget list;
    list.setColumnCount(static_cast<int>(c.headings.size()));
    list.setHeaderLabels(c.headings);
    for (const QStringList& row : c.rows) new QTreeWidgetItem(&list, row);
    EXPECT_EQ(CPrintListCtrl::ListText(list), c.expected);
  }
}

// Without m_pList the copy leaves the clipboard as it was.
TEST(PrintListCopyTest, CopyPutsTheListOnTheClipboard) {
  QTreeWidget list;
  list.setHeaderLabels({"Name", "Length"});
  new QTreeWidgetItem(&list, QStringList{"A1", "120"});
  CPrintListCtrl printer;
  QApplication::clipboard()->setText("before");
  printer.CopyListToClipboard();  // no list: nothing changes
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
  printer.m_pList = &list;
  printer.CopyListToClipboard();
  EXPECT_EQ(QApplication::clipboard()->text(), "Name\tLength\nA1\t120\n");
}

}  // namespace
}  // namespace morv8::ui

namespace morv8::ui {
namespace {

// The footer page numbers of the printed pages, in order.
std::vector<int> FooterPages(const std::string& pdf) {
  // Each page's footer number, or 0 where no footer is found; a missing PDF gives no entries,
  // since PdfPages reads 0.
  std::vector<int> numbers;
  for (int page = 1; page <= PdfPages(pdf); ++page) {
    std::smatch match;
    std::string text = PageText(pdf, page);
    numbers.push_back(std::regex_search(text, match, std::regex("Page : (\\d+)")) ? std::stoi(match[1]) : 0);
  }
  return numbers;
}

// A fresh CPrintListCtrl per case makes the dialog be asked again instead of the first printer
// being reused. Ranges pick pages; collated copies repeat the whole range and uncollated copies
// repeat each page. A range past the three pages prints nothing, so no footer is found.
TEST_F(PrintListCtrlTest, PagesRangesCopiesAndCollationReachThePrintout) {
  using platform::PageRange;
  struct Case {
    const char* name;
    std::vector<PageRange> ranges;
    int copies;
    bool collate;
    std::vector<int> footers;
  } cases[] = {
      {"all_pages", {}, 1, true, {1, 2, 3}},
      {"second_page_only", {{2, 2}}, 1, true, {2}},
      {"first_and_last", {{1, 1}, {3, 3}}, 1, true, {1, 3}},
      {"two_collated_copies", {{2, 3}}, 2, true, {2, 3, 2, 3}},
      {"two_copies_page_by_page", {{2, 3}}, 2, false, {2, 2, 3, 3}},
      {"range_past_the_end", {{5, 9}}, 1, true, {}},
  };
  AddRows(80);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(QString::fromStdString(pdf));
    platform::PrinterChoice choice = platform::PrinterChoice::PdfFile(pdf, true);  // three pages
    choice.pageRanges = c.ranges;
    choice.copies = c.copies;
    choice.collate = c.collate;
    prompts.printAnswers.push_back(choice);
    CPrintListCtrl fresh;
    fresh.m_pList = &list;
    ASSERT_EQ(fresh.PrintList(nullptr, "ranges"), 1);
    EXPECT_EQ(FooterPages(pdf), c.footers);
  }
}

// A5 paper with 30 mm side margins leaves 88 mm across, which is about 2079 pixels at 600 dpi (88
// / 25.4 * 600), within 12.
TEST_F(PrintListCtrlTest, ChosenPaperAndMarginsSizeThePage) {
  platform::PrinterChoice choice = platform::PrinterChoice::PdfFile(pdf);
  choice.paperWidthMm = 148;  // A5
  choice.paperHeightMm = 210;
  choice.marginLeftMm = choice.marginRightMm = 30;
  choice.marginTopMm = choice.marginBottomMm = 10;
  prompts.printAnswers.push_back(choice);
  AddRows(2);
  ASSERT_EQ(printer.PrintList(nullptr, "a5"), 1);
  EXPECT_NE(PdfInfo(pdf, "Page size").find("(A5)"), std::string::npos) << PdfInfo(pdf, "Page size");
  // The printable width is the paper less both margins, in printer pixels.
  EXPECT_NEAR(printer.m_hPrinterDC->width(), (148.0 - 60.0) / 25.4 * 600, 12.0);
}

// The colours of a rendered page: true when some pixel is clearly coloured.
bool PageHasColour(const std::string& pdf) {
  // Renders page 1 at 40 dpi into one ppm file. A pixel counts as coloured when its highest and
  // lowest channels differ by more than 40, so black, grey and anti-aliased edges do not count.
  const std::string base = OutputDir("print_list") + "/colour_probe";
  RunTool("pdftoppm -r 40 -f 1 -l 1 -singlefile '" + pdf + "' '" + base + "'");
  QImage image(QString::fromStdString(base + ".ppm"));
  EXPECT_FALSE(image.isNull());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40) return true;
    }
  return false;
}

// Red text must come through in colour and vanish in greyscale; a fresh printer per case makes
// each choice reach the dialog.
TEST_F(PrintListCtrlTest, GreyscaleChoicePrintsNoColour) {
  QPalette red = list.palette();
  red.setColor(QPalette::Text, Qt::red);
  list.setPalette(red);
  AddRows(8);
  for (bool grey : {false, true}) {
    SCOPED_TRACE(grey);
    QFile::remove(QString::fromStdString(pdf));
    platform::PrinterChoice choice = platform::PrinterChoice::PdfFile(pdf);
    choice.grayscale = grey;
    prompts.printAnswers.push_back(choice);
    CPrintListCtrl fresh;
    fresh.m_pList = &list;
    fresh.m_nBodyFontSize = 40;  // text big enough to keep its colour at a low resolution
    ASSERT_EQ(fresh.PrintList(nullptr, "colour"), 1);
    EXPECT_EQ(PageHasColour(pdf), !grey);
  }
}

// Rows of ink in the page image between top and bottom (printer pixels) and
// within [left, right), leaving out rows inked across the whole span (rules).
std::pair<int, int> InkRows(const QImage& page, int left, int right, int top, int bottom) {
  // Counts dark pixels (grey below 128) in each row, skipping rows with no ink or with more than
  // nine tenths of the span inked; returns -1, -1 when no row qualifies.
  int first = -1, last = -1;
  for (int y = std::max(0, top); y < std::min(page.height(), bottom); ++y) {
    int dark = 0;
    for (int x = left; x < right; ++x) dark += qGray(page.pixel(x, y)) < 128;
    if (dark == 0 || dark > (right - left) * 9 / 10) continue;
    if (first < 0) first = y;
    last = y;
  }
  return {first, last};
}

// "gypsy" reaches below the baseline, so a heading box cut to the font size would lose ink at the
// bottom.
TEST_F(PrintListCtrlTest, HeadingsKeepTheirDescenders) {
  list.setHeaderLabels({"gypsy", "Length"});
  AddRows(1);
  AnswerPdf();
  printer.m_bHeader = 0;  // the headings start at the top of the page
  // A small heading font, where a box shorter than the font cuts the most.
  printer.m_nHeaderFontSize = 6;
  ASSERT_EQ(printer.PrintList(nullptr, "descenders"), 1);
  const std::string base = OutputDir("print_list") + "/descenders";
  // Only the top of the page, at the printer's own resolution.
  RunTool("pdftoppm -r 600 -f 1 -l 1 -x 0 -y 0 -W 3000 -H 1200 -singlefile -gray '" + pdf + "' '" + base + "'");
  QImage page(QString::fromStdString(base + ".pgm"));
  ASSERT_FALSE(page.isNull());
  // The heading font as printed, and the ink "gypsy" needs with it.
  const int h = printer.ScaleToPrinter(printer.m_nHeaderFontSize);
  QFont font(QString::fromStdString(printer.m_szHeaderFont));
  font.setPixelSize(h);
  // Rescales so the font's line height comes to about h: with h = 37 and a measured height of 43,
  // the pixel size becomes 37 * 37 / 43 = 31.
  font.setPixelSize(std::max(1, h * h / QFontMetrics(font, printer.m_hPrinterDC.get()).height()));
  // The tight height of "gypsy" at that size, from the top of its letters to the bottom of its
  // descenders.
  const int inkNeeded = QFontMetrics(font, printer.m_hPrinterDC.get()).tightBoundingRect("gypsy").height();
  const int k = printer.ScaleToPrinter(100) / 100;
  // The list's left margin, in screen pixels, scaled to the printer.
  const int left = printer.m_nLeftMargin * k;
  // Page margins of the PDF printer shift the printable area on the page.
  const QRect paint = printer.m_hPrinterDC->pageLayout().paintRectPixels(600);
  // The scan covers the first heading's 150-pixel column scaled by k, trimmed by 10 and 30 pixels
  // at the ends, and one heading height plus 8 pixels down from the top of the paint area.
  auto [first, last] = InkRows(page, paint.left() + left + 10, paint.left() + left + 150 * k - 30, paint.top(),
                               paint.top() + h + 8);
  ASSERT_GE(first, 0);
  // Two pixels of slack allow for differences in rasterising.
  EXPECT_GE(last - first + 1, inkNeeded - 2) << "heading ink cut short";
}

}  // namespace
}  // namespace morv8::ui
