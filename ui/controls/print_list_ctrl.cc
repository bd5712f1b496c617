/*
 * Prints a QTreeWidget as a paged table and builds its tab-separated text for the clipboard.
 * PrintList chooses a printer if none is kept, then reads the column widths, alignments and
 * headings into a Job. It stores that Job in job_, so the drawing helpers can read it, and clears
 * it when printing ends. PrintPages first splits the rows into pages with PaginateRows, then picks
 * the page order with PageSequence, then draws each page with DrawPage. DrawPage draws the title
 * band, the column headings, the footer and the rows. All positions are in printer pixels, scaled
 * from screen pixels by Job::k.
 */
#include "ui/controls/print_list_ctrl.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTreeWidget>
#include <cstdio>

#include "platform/prompts.h"
#include "platform/qt/clipboard.h"
#include "platform/qt/printer_choice_qt.h"

namespace morv8::ui {
namespace {

// Heading and cell texts are read into 256-byte buffers; cut on a character
// boundary so no half UTF-8 sequence is printed.
QString Cut255(const QString& text) {
  // Measured in UTF-8 bytes, not characters, because the limit is a byte buffer.
  QByteArray bytes = text.toUtf8();
  if (bytes.size() <= 255) return text;
  int end = 255;
  while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) --end;
  return QString::fromUtf8(bytes.constData(), end);
}

// Width of a column as the list shows it; a hidden column is not printed.
int ShownWidth(const QTreeWidget& list, int column) {
  // A hidden column gets width 0, and LayOutColumns skips zero widths without taking up space.
  return list.isColumnHidden(column) ? 0 : list.columnWidth(column);
}

// A font whose cell height (ascent + descent) is about height device pixels,
// as a font made with a positive height was.
QFont CellHeightFont(const std::string& face, int height, QPaintDevice* device) {
  QFont font(QString::fromStdString(face));
  font.setWeight(QFont::Normal);
  font.setPixelSize(height);
  int cell = QFontMetrics(font, device).height();
  // Rescales the pixel size so the measured cell height comes out near the requested height. For
  // example, asking for 68 and measuring 78 gives 68*68/78 = 59. The result is kept at least 1.
  if (cell > 0 && cell != height) font.setPixelSize(std::max(1, height * height / cell));
  return font;
}

// Word-ellipsis, single-line, vertically centred text, clipped to its box.
void DrawBoxText(QPainter& painter, const QRect& box, const QString& text, Qt::Alignment align) {
  // An empty or inverted box would give elidedText a width of zero or less, so nothing is drawn.
  if (box.width() <= 0 || box.height() <= 0) return;
  QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, box.width());
  painter.save();
  painter.setClipRect(box, Qt::IntersectClip);
  painter.drawText(box, static_cast<int>(align | Qt::AlignVCenter | Qt::TextSingleLine), shown);
  painter.restore();
}

// Box from left/top/right/bottom edges, the right and bottom exclusive.
QRect Edges(int left, int top, int right, int bottom) {
  // The rectangle is built from a corner and a size, so right and bottom stay exclusive. Edges(0,
  // 0, 10, 5) is 10 by 5 pixels.
  return QRect(QPoint(left, top), QSize(right - left, bottom - top));
}

// The column line of the next column stands 20 pixels left of its slot; text
// keeps clear of it so right-aligned and elided texts are not struck through.
constexpr int kLineClearance = 24;
QRect TextArea(const QRect& box, bool lastColumn) {
  // The inset is at most half the box. A 300-pixel box loses 24 pixels, but a 30-pixel box loses
  // only 15.
  return lastColumn ? box : box.adjusted(0, 0, -std::min(kLineClearance, box.width() / 2), 0);
}

void FrameBand(QPainter& painter, const QRect& band) {
  painter.save();
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::NoBrush);
  // Pulled in by one pixel, so the cosmetic outline falls inside band rather than on its exclusive
  // edges.
  painter.drawRect(band.adjusted(0, 0, -1, -1));
  painter.restore();
}

void ThinLine(QPainter& painter, int x1, int y1, int x2, int y2) {
  painter.save();
  painter.setPen(QPen(Qt::black, 0));
  painter.drawLine(x1, y1, x2, y2);
  painter.restore();
}

}  // namespace

// The state of one print, built by PrintList and read through job_ by every drawing helper. k is
// printer pixels per screen pixel, truncated. At 600 dpi on a 96 dpi screen, ScaleToPrinter(100)
// is 625, so k is 6. The widths are already multiplied by k.
struct CPrintListCtrl::Job {
  int k = 1;
  int pageWidth = 0;
  int pageHeight = 0;
  int headerHeight = 0;
  int bodyHeight = 0;
  int footerHeight = 0;
  std::vector<int> widths;
  std::vector<Qt::Alignment> formats;
  std::vector<QString> headings;
  QColor textColor;
};

CPrintListCtrl::CPrintListCtrl() = default;
CPrintListCtrl::~CPrintListCtrl() = default;

// These values replace the member defaults. Row lines go on, which are off by default, and the
// orientation is stored in the settings that SelectPrinter hands to the dialog.
void CPrintListCtrl::SetManagerOptions(QTreeWidget* list) {
  m_pList = list;
  m_bAutoSize = 0;
  m_bHeader = 1;
  m_bClipColumns = 1;
  m_bColumnLines = 1;
  m_bRowLines = 1;
  m_szHeaderFont = "Times New Roman";
  m_szFooterFont = "Times New Roman";
  m_nHeaderFontSize = 11;
  m_nFooterFontSize = 11;
  m_hDevMode.dmFields |= PrinterSettings::DM_ORIENTATION;
  m_hDevMode.dmOrientation = PrinterSettings::DMORIENT_LANDSCAPE;
}

int CPrintListCtrl::ScaleToPrinter(int v) const {
  // Without a QGuiApplication there is no screen, so the function returns -1 instead of calling
  // primaryScreen.
  QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                        ? QGuiApplication::primaryScreen()
                        : nullptr;
  if (!m_hPrinterDC || !screen) return -1;
  auto screenDpi = static_cast<int64_t>(screen->logicalDotsPerInchY());
  auto printerDpi = static_cast<int64_t>(m_hPrinterDC->logicalDpiY());
  if (screenDpi <= 0) return -1;
  // Uses 64-bit arithmetic so that v*printerDpi cannot overflow. For example, 15 at 96 and 600 dpi
  // gives 9000/96 = 93.
  return static_cast<int>(static_cast<int64_t>(v) * printerDpi / screenDpi);
}

ColumnRun CPrintListCtrl::LayOutColumns(const std::vector<int>& widths, int left, int pageWidth,
                                        bool clip) {
  ColumnRun run{{}, left};
  int x = left;
  for (int col = 0; col < static_cast<int>(widths.size()); ++col) {
    // With clip, a column that would cross the page edge ends the run. Without clip, only a start
    // past the edge ends it, so the last column may run off the page.
    if (clip && x + widths[col] > pageWidth) break;
    if (x > pageWidth) break;
    // A zero-width column is skipped without moving x. For example, widths {100, 0, 200} from left
    // 300 on a 550-pixel page with clip place column 0 at 300. Column 2 would end at 600 > 550, so
    // the run stops there with right = 400.
    if (widths[col] == 0) continue;
    run.columns.push_back({col, x});
    x += widths[col];
  }
  run.right = x;
  return run;
}

std::string CPrintListCtrl::FooterTime(const platform::SYSTEMTIME& t) {
  char text[64];
  // snprintf truncates at 63 characters, so out-of-range fields cannot overrun the buffer.
  std::snprintf(text, sizeof text, "%02d/%02d/%04d  %02d:%02d:%02d", t.wDay, t.wMonth, t.wYear, t.wHour,
                t.wMinute, t.wSecond);
  return text;
}

bool CPrintListCtrl::SelectPrinter(QWidget*) {
  platform::PrinterChoice choice;
  // The dialog starts in landscape only when the settings mark orientation as set and landscape.
  choice.landscape = (m_hDevMode.dmFields & PrinterSettings::DM_ORIENTATION) &&
                     m_hDevMode.dmOrientation == PrinterSettings::DMORIENT_LANDSCAPE;
  // On cancel, the kept printer and the settings stay as they were.
  if (!platform::CurrentPrompts().PrintDialog(&choice)) return false;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  // The layout's pixel distances (line offsets, paddings, rule width) suit a
  // 600 dpi page; the PDF writer's 1200 dpi would halve them.
  printer->setResolution(600);
  platform::qt::ApplyPrinterChoice(choice, printer.get());
  // The dialog's choice stays in the settings for the next dialog.
  m_hDevMode.dmFields |= PrinterSettings::DM_ORIENTATION;
  m_hDevMode.dmOrientation =
      choice.landscape ? PrinterSettings::DMORIENT_LANDSCAPE : PrinterSettings::DMORIENT_PORTRAIT;
  // The printer is kept, so later PrintList calls skip the dialog.
  m_hPrinterDC = std::move(printer);
  return true;
}

void CPrintListCtrl::AutoSizeColumns() {
  for (int col = 0; col < m_pList->columnCount(); ++col) m_pList->resizeColumnToContents(col);
}

int CPrintListCtrl::DrawPageHeader(QPainter& painter, const QFont& headerFont,
                                   const QString& documentName) {
  const Job& job = *job_;
  int h = job.headerHeight;
  // The title is 1.5 times the heading height, and HeaderBandBottom reserves the same amount.
  int titleHeight = (3 * h) / 2;
  QFont titleFont = CellHeightFont(headerFont.family().toStdString(), titleHeight, painter.device());
  int top = m_nTopMargin * job.k;
  QRect band = Edges(0, top, job.pageWidth - 1, HeaderBandBottom());
  // The text box starts 2 pixels inside the left margin. Its right edge subtracts both margins
  // from the page width.
  QRect text = Edges(m_nLeftMargin * job.k + 2, band.top(), job.pageWidth - (m_nRightMargin + m_nLeftMargin) * job.k,
                     band.bottom() + 1);
  painter.save();
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setFont(titleFont);
  DrawBoxText(painter, text, documentName, Qt::AlignHCenter);
  painter.restore();
  FrameBand(painter, band);
  return HeaderBandBottom();
}

int CPrintListCtrl::HeaderBandBottom() const {
  const int h = job_->headerHeight;
  // Top margin plus one heading height of space plus the title height. With margins 50, k 6 and h
  // 68, this is 300 + 68 + 102 = 470.
  return m_nTopMargin * job_->k + h + (3 * h) / 2;
}

int CPrintListCtrl::RowsTop() const {
  // Must equal the y that DrawColumnHeaders returns after DrawPageHeader, so that PaginateRows
  // fits the same rows that DrawPage draws. With the header this is 470 + 68 + 10 = 548.
  return (m_bHeader ? HeaderBandBottom() : 0) + job_->headerHeight + 10;
}

int CPrintListCtrl::DrawColumnHeaders(QPainter& painter, int y, const QFont& headerFont) {
  const Job& job = *job_;
  int h = job.headerHeight;
  int left = m_nLeftMargin * job.k;
  ColumnRun run = LayOutColumns(job.widths, left, job.pageWidth, m_bClipColumns != 0);
  painter.setFont(headerFont);
  int right = left;  // the last text box's right edge; the left margin when none is drawn
  for (const PrintedColumn& c : run.columns) {
    int width = job.widths[c.column];
    int iconWidth = 0;
    QIcon icon = m_pList->headerItem()->icon(c.column);
    if (!icon.isNull()) {
      painter.drawPixmap(QRect(c.x, y, h, h), icon.pixmap(h, h));
      // The heading text moves 1.5h right past the icon. Row cells move only h.
      iconWidth = (3 * h) / 2;
    }
    // As tall as the font, so descenders are not cut off; its bottom stays
    // just above the heavy rule.
    QRect box = Edges(c.x + iconWidth, y + 8, c.x + iconWidth + width - 1, y + h + 8);
    bool last = &c == &run.columns.back();
    DrawBoxText(painter, TextArea(box, last), job.headings[c.column], job.formats[c.column]);
    right = box.left() + box.width();
    if (m_bColumnLines) {
      // Each column line stands 20 pixels left of its text box, and column 0's line stands at the
      // box edge. The last column also gets a closing line at right.
      int lx = box.left() - (c.column > 0 ? 20 : 0);
      ThinLine(painter, lx, y, lx, y + h + 10);
    }
  }
  if (m_bColumnLines) ThinLine(painter, right, y, right, y + h + 10);
  painter.save();
  painter.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
  // The heavy rule spans from the left margin to the last text box's right edge. It has the same y
  // as the returned value, so rows start on it.
  painter.drawLine(left, y + h + 10, right, y + h + 10);
  painter.restore();
  return y + h + 10;
}

void CPrintListCtrl::DrawRowCells(QPainter& painter, int row, int y, int h) {
  const Job& job = *job_;
  int left = m_nLeftMargin * job.k;
  ColumnRun run = LayOutColumns(job.widths, left, job.pageWidth, m_bClipColumns != 0);
  QTreeWidgetItem* item = m_pList->topLevelItem(row);
  int right = left;
  for (const PrintedColumn& c : run.columns) {
    int iconWidth = 0;
    // A row that is missing (a null item) is drawn as empty cells with its lines.
    QIcon icon = item ? item->icon(c.column) : QIcon();
    if (!icon.isNull()) {
      painter.drawPixmap(QRect(c.x, y, h, h), icon.pixmap(h, h));
      iconWidth = h;
    }
    QRect box = Edges(c.x + iconWidth, y + 8, c.x + iconWidth + job.widths[c.column], y + h + 8);
    bool last = &c == &run.columns.back();
    DrawBoxText(painter, TextArea(box, last), item ? Cut255(item->text(c.column)) : QString(),
                job.formats[c.column]);
    right = box.left() + box.width();
    if (m_bColumnLines) {
      int lx = box.left() - (c.column > 0 ? 20 : 0);
      // Lines run to y+h+16, the next row's top, so they join across rows.
      ThinLine(painter, lx, y, lx, y + h + 16);
    }
  }
  if (m_bColumnLines) ThinLine(painter, right, y, right, y + h + 16);
  // The row line lies on the next row's top edge, one row pitch down.
  if (m_bRowLines) ThinLine(painter, left, y + h + 16, right, y + h + 16);
}

int CPrintListCtrl::DrawListRow(QPainter& painter, int row, int y, int limit, const QFont& bodyFont) {
  int h = job_->bodyHeight;
  // Uses the same fit test as PaginateRows, so a page that PaginateRows built does not get -1
  // here.
  if (y + h > limit) return -1;
  painter.setFont(bodyFont);
  DrawRowCells(painter, row, y, h);
  return y + h + 16;
}

void CPrintListCtrl::DrawPageFooter(QPainter& painter, int y, const QFont& footerFont, int page) {
  const Job& job = *job_;
  int h = job.footerHeight;
  int w = job.pageWidth;
  // The band is 12 pixels taller than the footer font. The page number fills the left half and the
  // time fills the right half.
  QRect band = Edges(0, y, w - 1, y + h + 12);
  painter.save();
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setFont(footerFont);
  DrawBoxText(painter, Edges(m_nLeftMargin * job.k + 2, y, w / 2, y + h + 12),
              QStringLiteral("Page : %1").arg(page), Qt::AlignLeft);
  DrawBoxText(painter, Edges(w / 2, y, w - 3, y + h + 12), QString::fromStdString(FooterTime(m_time)),
              Qt::AlignRight);
  painter.restore();
  FrameBand(painter, band);
}

int CPrintListCtrl::PrintList(QWidget* owner, const std::string& documentName) {
  // If the dialog is cancelled, m_hPrinterDC stays empty and the next line returns 0.
  if (!m_hPrinterDC) SelectPrinter(owner);
  if (!m_hPrinterDC || !m_pList) return 0;
  if (m_bAutoSize) AutoSizeColumns();

  auto job = std::make_unique<Job>();
  job->k = ScaleToPrinter(100) / 100;
  m_time = platform::GetSystemTime();
  job->headerHeight = ScaleToPrinter(m_nHeaderFontSize);
  job->bodyHeight = ScaleToPrinter(m_nBodyFontSize);
  job->footerHeight = ScaleToPrinter(m_nFooterFontSize);
  // ScaleToPrinter's -1 (no screen), or a font size that scales below one pixel, ends the print
  // here before any page starts.
  if (job->headerHeight <= 0 || job->bodyHeight <= 0 || job->footerHeight <= 0) return 0;
  QPrinter* printer = m_hPrinterDC.get();
  QFont headerFont = CellHeightFont(m_szHeaderFont, job->headerHeight, printer);
  QFont bodyFont = CellHeightFont(m_szBodyFont, job->bodyHeight, printer);
  QFont footerFont = CellHeightFont(m_szFooterFont, job->footerHeight, printer);

  const int columns = m_pList->columnCount();
  QTreeWidgetItem* header = m_pList->headerItem();
  for (int col = 0; col < columns; ++col) {
    job->widths.push_back(ShownWidth(*m_pList, col) * job->k);
    Qt::Alignment align = Qt::Alignment(header->textAlignment(col)) & Qt::AlignHorizontal_Mask;
    // Centre is tested first, so a header with both centre and right bits prints centred.
    // Justified and unset alignments print left-aligned.
    job->formats.push_back(align & Qt::AlignHCenter ? Qt::AlignHCenter
                           : align & Qt::AlignRight ? Qt::AlignRight
                                                    : Qt::AlignLeft);
    job->headings.push_back(Cut255(header->text(col)));
  }
  job->textColor = m_pList->palette().color(QPalette::Text);
  // job_ must be set before PrintPages, since every drawing helper dereferences it. It is reset
  // right after, so it only exists during the print.
  job_ = std::move(job);
  printer->setDocName(QString::fromStdString(documentName));
  int printed = PrintPages(QString::fromStdString(documentName), headerFont, bodyFont, footerFont);
  job_.reset();
  return printed;
}

std::vector<CPrintListCtrl::PageRows> CPrintListCtrl::PaginateRows(int rows) const {
  const Job& job = *job_;
  // The rows may reach only to the page height minus both margins. With a height of 5000 and k 6,
  // that limit is 4400.
  const int limit = job.pageHeight - (m_nBottomMargin + m_nTopMargin) * job.k;
  std::vector<PageRows> pages;
  for (int r = 0; r < rows;) {
    PageRows page{r, r, false};
    // Rows advance by bodyHeight + 16 from RowsTop while each row still fits. From 548 with height
    // 93 (pitch 109) under 4400, this places 35 rows.
    for (int y = RowsTop(); r < rows && y + job.bodyHeight <= limit; ++r) y += job.bodyHeight + 16;
    // No row fitted, so this row alone gets an oversized page. Without this, r would never
    // advance.
    if (r == page.firstRow) {
      // Too tall even for a fresh page: retrying would never end, so the row
      // gets a page of its own and is printed clipped to the rows' area.
      page.oversized = true;
      ++r;
    }
    page.endRow = r;
    pages.push_back(page);
  }
  return pages;
}

std::vector<int> CPrintListCtrl::PageSequence(int pageCount, const QPrinter& printer) {
  // A printer not set to a page range prints every page.
  const QPageRanges ranges = printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
  std::vector<int> chosen;
  for (int page = 1; page <= pageCount; ++page)
    if (ranges.isEmpty() || ranges.contains(page)) chosen.push_back(page);
  // A print system that makes the copies itself gets one set; otherwise (a
  // PDF file) the copies are printed here, collated or page by page.
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  std::vector<int> sequence;
  if (printer.collateCopies()) {
    // With two copies of pages {1, 2}, collated gives 1, 2, 1, 2. The other branch gives 1, 1, 2,
    // 2.
    for (int copy = 0; copy < copies; ++copy) sequence.insert(sequence.end(), chosen.begin(), chosen.end());
  } else {
    for (int page : chosen) sequence.insert(sequence.end(), copies, page);
  }
  return sequence;
}

void CPrintListCtrl::DrawPage(QPainter& painter, const PageRows& rows, int page, const QString& documentName,
                              const QFont& headerFont, const QFont& bodyFont, const QFont& footerFont) {
  Job& job = *job_;
  int y = m_bHeader ? DrawPageHeader(painter, headerFont, documentName) : 0;
  y = DrawColumnHeaders(painter, y, headerFont);
  // The footer sits 10 pixels below the top of the bottom margin, whatever the rows fill.
  if (m_bFooter) DrawPageFooter(painter, job.pageHeight - m_nBottomMargin * job.k + 10, footerFont, page);
  const int limit = job.pageHeight - (m_nBottomMargin + m_nTopMargin) * job.k;
  if (rows.oversized) {
    painter.save();
    // The clip height never goes negative, even when the headings already reach past limit.
    painter.setClipRect(Edges(0, y, job.pageWidth, std::max(y, limit)));
    painter.setFont(bodyFont);
    DrawRowCells(painter, rows.firstRow, y, job.bodyHeight);
    painter.restore();
    return;
  }
  for (int r = rows.firstRow; r < rows.endRow; ++r) y = DrawListRow(painter, r, y, limit, bodyFont);
}

int CPrintListCtrl::PrintPages(const QString& documentName, const QFont& headerFont,
                               const QFont& bodyFont, const QFont& footerFont) {
  QPrinter* printer = m_hPrinterDC.get();
  Job& job = *job_;
  job.pageWidth = printer->width();
  // The page size is read only now, after the printer is chosen and configured, and before
  // PaginateRows uses it.
  job.pageHeight = printer->height();
  const std::vector<PageRows> pages = PaginateRows(m_pList->topLevelItemCount());
  const std::vector<int> sequence = PageSequence(static_cast<int>(pages.size()), *printer);
  // Returns 1 without opening the painter, so a list with no rows counts as printed with no page.
  if (sequence.empty()) return 1;  // no rows, or none of the chosen pages exists
  QPainter painter;
  if (!painter.begin(printer)) return 0;
  // Text is drawn without a background box: on paper a white box adds
  // nothing, and in a PDF viewer it cut gaps into the heading rule.
  painter.setBackgroundMode(Qt::TransparentMode);
  painter.setPen(job.textColor);
  for (size_t i = 0; i < sequence.size(); ++i) {
    // A new page is started before every page except the first, so no blank trailing page is
    // produced.
    if (i > 0) printer->newPage();
    const int page = sequence[i];
    // Sequence entries are 1-based page numbers, while pages is 0-based.
    DrawPage(painter, pages[static_cast<size_t>(page - 1)], page, documentName, headerFont, bodyFont, footerFont);
  }
  painter.end();
  return 1;
}

void CPrintListCtrl::CopyListToClipboard() {
  // Without a list the clipboard is left unchanged.
  if (!m_pList) return;
  platform::qt::SetClipboardText(ListText(*m_pList));
}

std::string CPrintListCtrl::ListText(const QTreeWidget& list) {
  const int columns = list.columnCount();
  QString text;
  const QTreeWidgetItem* header = list.headerItem();
  for (int col = 0; col < columns; ++col)
    text += Cut255(header->text(col)) + QLatin1Char(col + 1 < columns ? '\t' : '\n');
  for (int row = 0; row < list.topLevelItemCount(); ++row) {
    const QTreeWidgetItem* item = list.topLevelItem(row);
    for (int col = 0; col < columns; ++col)
      text += item->text(col) + QLatin1Char(col + 1 < columns ? '\t' : '\n');
  }
  // With no columns, both loops add nothing, and the text is empty even if there are rows.
  return text.toStdString();
}

}  // namespace morv8::ui
