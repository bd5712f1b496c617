#pragma once
// The map files the library wrote (wParam 20), and maps the host itself
// loaded: a list on the left, the selected map drawn on the right.
#include <QByteArray>
#include <QLabel>
#include <QListWidget>
#include <QWidget>

namespace morv8::host {

class MapListPane : public QWidget {
  Q_OBJECT

 public:
  explicit MapListPane(QWidget* parent = nullptr);

  // Adds a map file and shows it.
  void AddMapFile(const QString& path);
  // Adds a map held in memory under a caption, and shows it.
  void AddMapBytes(const QString& caption, const QByteArray& bytes);

  QListWidget* list() const { return list_; }
  QLabel* preview() const { return preview_; }
  // The paths of the map files listed, in arrival order.
  QStringList files() const;

 private:
  void Show(QListWidgetItem* item);

  QListWidget* list_;
  QLabel* preview_;
};

}  // namespace morv8::host
