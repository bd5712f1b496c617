/*
 * One layout serves every record: the heading on top; below it, a horizontal splitter with the
 * sequence text on the left and, on the right, a vertical splitter holding the feature table over
 * the scrolled map. Show can be called again for each new record: it replaces the heading and the
 * sequence, clears and refills the feature table, and either draws the map or puts a message in
 * its place. showsMap_ records which of the two it did.
 */
#include "host/record_view.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

#include "host/map_picture.h"
#include "host/sequence_text.h"

namespace morv8::host {
namespace {

QString TypeName(int type) {
  switch (type) {
    case 0: return QStringLiteral("linear DNA");
    case 1: return QStringLiteral("circular DNA");
    case 2: return QStringLiteral("protein");
    // An unknown type shows its number, for example "type 7".
    default: return QStringLiteral("type %1").arg(type);
  }
}

}  // namespace

RecordView::RecordView(QWidget* parent)
    : QWidget(parent), heading_(new QLabel(this)), sequence_(new QPlainTextEdit), features_(new QTreeWidget),
      map_(new QLabel) {
  setObjectName(QStringLiteral("recordView"));
  heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  sequence_->setObjectName(QStringLiteral("recordSequence"));
  sequence_->setReadOnly(true);
  sequence_->setLineWrapMode(QPlainTextEdit::NoWrap);
  sequence_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  features_->setObjectName(QStringLiteral("recordFeatures"));
  features_->setRootIsDecorated(false);
  features_->setHeaderLabels({tr("Feature"), tr("Name"), tr("Location"), tr("Product"), tr("Note")});
  map_->setObjectName(QStringLiteral("recordMap"));
  map_->setAlignment(Qt::AlignCenter);
  auto* mapScroll = new QScrollArea;
  mapScroll->setWidget(map_);
  mapScroll->setWidgetResizable(true);
  mapScroll->setMinimumHeight(240);
  auto* right = new QSplitter(Qt::Vertical);
  right->addWidget(features_);
  right->addWidget(mapScroll);
  // Starting sizes that give the map most of the right-hand height.
  right->setSizes({140, 420});
  auto* split = new QSplitter(Qt::Horizontal);
  split->addWidget(sequence_);
  split->addWidget(right);
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  right->setStretchFactor(1, 1);  // the map needs the room more than the table
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addWidget(split, 1);
}

void RecordView::Show(const RecordContent& record) {
  // The first arg fills %1 and %2, and each later arg fills the lowest %n left. Name "abc", type
  // 1, 2686 residues and origin "position 3 of mydb" give "abc" in bold, then "circular DNA, 2686
  // residues (position 3 of mydb)". Name and origin are escaped, so a "<" in them shows as text.
  heading_->setText(tr("<b>%1</b> &nbsp; %2, %3 residues &nbsp; (%4)")
                        .arg(record.name.toHtmlEscaped(), TypeName(record.type))
                        .arg(record.sequence.size())
                        .arg(record.origin.toHtmlEscaped()));
  sequence_->setPlainText(GroupedSequence(record.sequence));
  // Cleared first so rows from the record shown before do not remain.
  features_->clear();
  for (const FeatureRow& f : FeatureTable(record.annotation))
    new QTreeWidgetItem(features_, {f.key, f.name, f.location, f.product, f.note});
  // Widths are fitted only after all the rows are in.
  for (int c = 0; c < features_->columnCount(); ++c) features_->resizeColumnToContents(c);
  // No rendering is tried for an empty map; 440 pixels suits the map pane.
  const QImage picture = record.map.isEmpty() ? QImage() : DrawMapBytes(record.map, 440);
  showsMap_ = !picture.isNull();
  if (showsMap_) map_->setPixmap(QPixmap::fromImage(picture));
  else map_->setText(tr("No map of this record is at hand."));
}

}  // namespace morv8::host
