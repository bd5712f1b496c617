/*
 * Parses a "|"-separated filter string pair by pair into Qt name filters. Each pattern list is
 * rewritten with spaces, and it is appended to the description in parentheses unless the
 * description already ends with it.
 */
#include "platform/qt/file_filter.h"

#include <QRegularExpression>

namespace morv8::platform::qt {
namespace {

// "*.a;*.b" -> "*.a *.b": the separator Qt uses inside a name filter.
QString QtPatterns(const QString& patterns) {
  // Empty and blank entries are removed; " *.a ; ;*.b" becomes "*.a *.b".
  QStringList parts = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (QString& part : parts) part = part.trimmed();
  parts.removeAll(QString());
  return parts.join(QLatin1Char(' '));
}

// ("Text", "*.txt") gives "Text (*.txt)", ("Text (*.txt)", "*.txt") stays as given, and ("",
// "*.a;*.b") gives "(*.a *.b)".
QString NameFilter(const QString& description, const QString& patterns) {
  const QString qtPatterns = QtPatterns(patterns);
  const QString suffix = QStringLiteral("(") + qtPatterns + QStringLiteral(")");
  const QString trimmed = description.trimmed();
  if (trimmed.endsWith(suffix)) return trimmed;
  if (trimmed.isEmpty()) return suffix;
  return trimmed + QLatin1Char(' ') + suffix;
}

}  // namespace

QStringList NameFiltersFromFilterString(const std::string& filter) {
  const QStringList parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size()))
                                .split(QLatin1Char('|'));
  QStringList result;
  // Pairs end at the first empty description: the "||" terminator.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    // Stops only when both halves are empty. For "Text (*.txt)|*.txt|All (*.*)|*.*||" the split
    // gives six parts, and the loop stops at index 4.
    if (parts[i].isEmpty() && parts[i + 1].isEmpty()) break;
    // A pair whose patterns are all blank is skipped, but the pairs after it are still read.
    if (QtPatterns(parts[i + 1]).isEmpty()) continue;
    result << NameFilter(parts[i], parts[i + 1]);
  }
  return result;
}

}  // namespace morv8::platform::qt
