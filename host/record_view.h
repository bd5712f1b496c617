#pragma once
// A sequence record as the host shows it: a heading (name, type, length and
// where it came from), the sequence in numbered blocks of ten, the feature
// table and, when the host holds the record's map, the map drawn by the
// library. Serves the record view (double-click on the list) and the
// sequence a pick returned.
#include <QByteArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QWidget>

namespace morv8::host {

struct RecordContent {
  QString name;
  int type = 0;  // 0 linear, 1 circular, 2 protein
  QString sequence;
  QString annotation;
  QString origin;     // "position 3 of mydb", "picked in the sequence manager", ...
  QByteArray map;     // empty: no map known for the record
};

class RecordView : public QWidget {
  Q_OBJECT

 public:
  explicit RecordView(QWidget* parent = nullptr);

  void Show(const RecordContent& record);

  QString heading() const { return heading_->text(); }
  QString sequenceText() const { return sequence_->toPlainText(); }
  QTreeWidget* features() const { return features_; }
  // Set when the view shows a map.
  bool showsMap() const { return showsMap_; }

 private:
  QLabel* heading_;
  QPlainTextEdit* sequence_;
  QTreeWidget* features_;
  QLabel* map_;
  bool showsMap_ = false;
};

}  // namespace morv8::host
