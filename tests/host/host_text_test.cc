// The host's own reading of what the library hands it: sequence grouping,
// the feature table of an annotation text, and the map blob of a map file.
#include <QFile>

#include <gtest/gtest.h>

#include "host/map_bytes.h"
#include "host/map_picture.h"
#include "host/sequence_text.h"

namespace morv8::host {
namespace {

QByteArray ReadSample(const char* name) {
  QFile file(QStringLiteral(MORV8_SOURCE_DIR "/samples/") + QLatin1String(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

TEST(HostText, SequenceComesInNumberedLinesOfSixBlocksOfTen) {
  struct Case {
    QString sequence;
    QString grouped;
  } cases[] = {
      {QString(), QString()},
      {QStringLiteral("acgt"), QStringLiteral("        1 acgt\n")},
      {QString(61, QLatin1Char('a')),
       QStringLiteral("        1 aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa aaaaaaaaaa\n"
                      "       61 a\n")},
  };
  for (const Case& c : cases) EXPECT_EQ(GroupedSequence(c.sequence), c.grouped) << c.sequence.toStdString();
}

TEST(HostText, FeatureTableReadsEachEntryAndFallsBackToTheRange) {
  const std::vector<FeatureRow> rows = FeatureTable(QStringLiteral(
      "<CDS|lacI|669|1750|lac repressor||1|0|0|complement(670..1750)|/label=lacI>"
      "<exon|e1|9|20|||0|0|0>garbage<promoter|P"));
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].key, "CDS");
  EXPECT_EQ(rows[0].name, "lacI");
  EXPECT_EQ(rows[0].location, "complement(670..1750)");
  EXPECT_EQ(rows[0].product, "lac repressor");
  EXPECT_EQ(rows[1].location, "10..20");  // 0-based start, 1-based end
  EXPECT_EQ(rows[2].key, "promoter");     // a cut last entry still shows
}

TEST(HostText, MapBlobDropsTheSequenceAFileCarries) {
  const QByteArray file = ReadSample("pMRV5.dmp");
  const QByteArray blob = MapBlobOf(file);
  ASSERT_FALSE(blob.isEmpty());
  // The file goes on with a 4-byte length and the 5000 bases.
  EXPECT_EQ(blob.size(), file.size() - 4 - 5000);
  EXPECT_EQ(file.left(blob.size()), blob);
  EXPECT_EQ(MapBlobOf(blob), blob);  // a blob is its own blob
  EXPECT_EQ(MapName(blob), "pMRV5-map");
  EXPECT_EQ(MapName(ReadSample("frag8.dmp")), "frag8-map");
  // Not a map, or one cut short: no blob, no name.
  EXPECT_TRUE(MapBlobOf(QByteArray("LOCUS")).isEmpty());
  EXPECT_TRUE(MapBlobOf(file.left(600)).isEmpty());
  EXPECT_TRUE(MapName(file.left(600)).isEmpty());
}

}  // namespace
}  // namespace morv8::host
