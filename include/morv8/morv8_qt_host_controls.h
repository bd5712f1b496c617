#ifndef MORV8_MORV8_QT_HOST_CONTROLS_H_
#define MORV8_MORV8_QT_HOST_CONTROLS_H_
/* Ready adapters that let a Qt host register its widgets as the library's
 * list and name display. Header-only: they compile in the host. Texts are
 * UTF-8. Register them with MYSQL_SetDBListCtrl(&adapter) and
 * MYSQL_SetDBNameCtrl(&adapter); the adapter must outlive its registration. */
#include <QLabel>
#include <QTreeWidget>
#include <cstring>

#include "morv8_host_controls.h"

namespace morv8 {

/* A QTreeWidget used as a flat list with (at least) four columns. */
class QtTreeWidgetList : public HostListCtrl {
 public:
  explicit QtTreeWidgetList(QTreeWidget* widget) : widget_(widget) {}
  void DeleteAllItems() override { widget_->clear(); }
  int InsertItem(int index, const char* text) override {
    if (index < 0 || index > widget_->topLevelItemCount()) index = widget_->topLevelItemCount();
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromUtf8(text ? text : ""));
    widget_->insertTopLevelItem(index, item);
    return index;
  }
  void SetItemText(int item, int column, const char* text) override {
    if (QTreeWidgetItem* row = widget_->topLevelItem(item)) row->setText(column, QString::fromUtf8(text ? text : ""));
  }
  void SelectAndFocus(int item) override {
    if (QTreeWidgetItem* row = widget_->topLevelItem(item)) {
      row->setSelected(true);
      widget_->setCurrentItem(row);
    }
  }
  int GetItemText(int item, int column, char* buffer, int size) const override {
    QTreeWidgetItem* row = widget_->topLevelItem(item);
    if (row == nullptr || column < 0 || column >= widget_->columnCount() || buffer == nullptr || size < 1) return -1;
    QByteArray text = row->text(column).toUtf8();
    int n = text.size() < size - 1 ? static_cast<int>(text.size()) : size - 1;
    std::memcpy(buffer, text.constData(), n);
    buffer[n] = '\0';
    return n;
  }
  int GetItemCount() const override { return widget_->topLevelItemCount(); }

 private:
  QTreeWidget* widget_;
};

/* Any QLabel shows the database name. */
class QtLabelName : public HostNameCtrl {
 public:
  explicit QtLabelName(QLabel* label) : label_(label) {}
  void SetWindowText(const char* text) override { label_->setText(QString::fromUtf8(text ? text : "")); }

 private:
  QLabel* label_;
};

}  // namespace morv8

#endif /* MORV8_MORV8_QT_HOST_CONTROLS_H_ */
