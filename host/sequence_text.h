#pragma once
// How the host shows a record: its sequence in numbered lines of six blocks
// of ten, and its feature table read from the library's annotation text
// ("<key|name|start|end|product|note|direction|...|location|qualifiers...>"
// per feature).
#include <QString>
#include <QStringList>
#include <vector>

namespace morv8::host {

// "        1 acgtacgtac gtacgtacgt ..." with the first base's number in nine
// columns, as GenBank files show sequences.
QString GroupedSequence(const QString& sequence);

struct FeatureRow {
  QString key;
  QString name;
  QString location;
  QString product;
  QString note;
};

std::vector<FeatureRow> FeatureTable(const QString& annotation);

}  // namespace morv8::host
