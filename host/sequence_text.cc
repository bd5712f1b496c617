/*
 * Two text helpers for the record view. GroupedSequence lays a sequence out in lines of 60
 * residues, six blocks of ten, each line led by its 1-based start position right-aligned in 9
 * characters; an empty sequence gives an empty string. FeatureTable reads each <...> entry of an
 * annotation as '|'-separated fields.
 */
#include "host/sequence_text.h"

namespace morv8::host {
namespace {

constexpr int kBlock = 10;
constexpr int kBlocksPerLine = 6;

}  // namespace

QString GroupedSequence(const QString& sequence) {
  QString out;
  const int perLine = kBlock * kBlocksPerLine;
  for (int line = 0; line < sequence.size(); line += perLine) {
    // For 75 residues, the first line starts with "1" and holds six full blocks; the second starts
    // with "61" and holds a block of 10 and a block of 5.
    out += QStringLiteral("%1").arg(line + 1, 9);
    for (int block = line; block < line + perLine && block < sequence.size(); block += kBlock)
      out += QLatin1Char(' ') + sequence.mid(block, kBlock);
    out += QLatin1Char('\n');
  }
  return out;
}

std::vector<FeatureRow> FeatureTable(const QString& annotation) {
  std::vector<FeatureRow> rows;
  int at = 0;
  while ((at = annotation.indexOf(QLatin1Char('<'), at)) >= 0) {
    const int end = annotation.indexOf(QLatin1Char('>'), at);
    // An entry with no closing '>' runs to the end of the text, and the loop then ends.
    const QString entry = annotation.mid(at + 1, end < 0 ? -1 : end - at - 1);
    at = end < 0 ? annotation.size() : end + 1;
    // value() gives an empty string for any field the entry lacks.
    const QStringList f = entry.split(QLatin1Char('|'));
    FeatureRow row;
    row.key = f.value(0);
    row.name = f.value(1);
    // The written location when the entry has one, else the 0-based start
    // and 1-based end as a range.
    row.location = f.value(9);
    if (row.location.isEmpty() && f.size() > 3)
      row.location = QStringLiteral("%1..%2").arg(f.value(2).toInt() + 1).arg(f.value(3));
    row.product = f.value(4);
    row.note = f.value(5);
    rows.push_back(row);
  }
  return rows;
}

}  // namespace morv8::host
