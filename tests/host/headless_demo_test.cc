// The main job without a display: the demo database is made from samples/
// once and reused, and the demo writes pictures, texts and a PDF that show
// the product. The checks look at the contents, not only at the names.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "tests/support/test_database.h"

namespace morv8::host {
namespace {

// exitCode stays -1 when the process times out, fails to start, or does not exit normally.
struct Outcome {
  int exitCode = -1;
  QString out;
  QString err;
};

// Each child gets the build directory and Qt's offscreen platform, so it needs no display. The
// wait is 240000 ms, four minutes. On a timeout the empty Outcome returns before any output is
// read.
Outcome Execute(const QString& program, const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("MORV8_BUILD_DIR"), QStringLiteral(MORV8_BINARY_DIR));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  Outcome run;
  if (!process.waitForFinished(240000)) return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// Runs the demo database script under bash with the database name as its only argument. Its
// progress messages go to stderr, which the test inspects.
Outcome PrepareDatabase(const std::string& name) {
  return Execute(QStringLiteral("bash"),
                 {QStringLiteral(MORV8_SOURCE_DIR "/scripts/demo-db.sh"), QString::fromStdString(name)});
}

// A picture a person can see something in: not one flat colour.
int Colours(const QString& png) {
  // A file that cannot be read gives a null image with no pixels, so the count is 0 and the check
  // fails. Only every third pixel in each direction is sampled, which keeps large screenshots
  // quick to check.
  const QImage image(png);
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3) seen.insert(image.pixel(x, y));
  return static_cast<int>(seen.size());
}

QString Text(const QString& path) {
  QFile file(path);
  // An unreadable file yields an empty string, so the checks on its contents fail rather than
  // throw.
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TEST(HeadlessDemo, WritesWhatAPersonWouldLookAtAndReusesItsDatabase) {
  ASSERT_FALSE(test::DbUser().empty()) << "run scripts/db-start.sh first";
  test::ScopedDatabase db("demo");
  // Both preparations must succeed. The first imports the samples; the second, on the same
  // database, only reports reuse.
  const Outcome first = PrepareDatabase(db.name());
  ASSERT_EQ(first.exitCode, 0) << first.err.toStdString();
  EXPECT_TRUE(first.err.contains("importing the sample sequences")) << first.err.toStdString();
  const Outcome second = PrepareDatabase(db.name());
  ASSERT_EQ(second.exitCode, 0) << second.err.toStdString();
  EXPECT_TRUE(second.err.contains("reusing the sequences")) << second.err.toStdString();
  EXPECT_TRUE(second.err.contains("reusing the oligos")) << second.err.toStdString();

  // The output directory is removed when the test ends.
  QTemporaryDir out;
  const Outcome demo = Execute(QStringLiteral(MORV8_BINARY_DIR "/bin/morv8-demo"),
                           {QStringLiteral("--database"), QString::fromStdString(db.name()), QStringLiteral("--samples"),
                            QStringLiteral(MORV8_SOURCE_DIR "/samples"), QStringLiteral("--out"), out.path()});
  ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
  const QDir dir(out.path());
  const QStringList files = {"records.tsv",      "records.gb",         "maps/pMRV5.png",       "maps/pMRV5.svg",
                             "maps/frag8.png",   "maps/frag8.svg",     "sequence-manager.png", "entry-dialog.png",
                             "record-list.pdf",  "host-window.png",    "host-log.txt"};
  for (const QString& f : files) {
    EXPECT_TRUE(QFile::exists(dir.filePath(f))) << f.toStdString();
    // Each path is printed with a line on what it shows.
    EXPECT_TRUE(demo.out.contains(dir.filePath(f) + QLatin1Char(' '))) << f.toStdString() << "\n" << demo.out.toStdString();
  }
  // Nine records after two preparations: the second added nothing.
  const QStringList tsv = Text(dir.filePath("records.tsv")).split('\n', Qt::SkipEmptyParts);
  // The split skips empty lines, so a trailing newline adds nothing. The first line is taken as a
  // header, and tsv[1] is the first record.
  ASSERT_EQ(tsv.size(), 10) << tsv.join('\n').toStdString();
  EXPECT_TRUE(tsv[1].startsWith("1\tpMRV5\t5000\t1\t"));
  // Each entry after the first is preceded by a newline, and the entry at the very start of the
  // file has none, so one is added: 8 matches plus 1 gives 9.
  EXPECT_EQ(Text(dir.filePath("records.gb")).count(QStringLiteral("\nLOCUS")) + 1, 9);
  // More than 8 distinct sampled colours counts as a picture with visible content.
  for (const char* png : {"maps/pMRV5.png", "maps/frag8.png", "sequence-manager.png", "entry-dialog.png", "host-window.png"})
    EXPECT_GT(Colours(dir.filePath(png)), 8) << png;
  EXPECT_TRUE(Text(dir.filePath("maps/pMRV5.svg")).contains("<svg"));
  // With "-" as the output, pdftotext writes the PDF's text to stdout, where it is searched for
  // the record names.
  const Outcome pdf = Execute(QStringLiteral("pdftotext"), {dir.filePath("record-list.pdf"), QStringLiteral("-")});
  ASSERT_EQ(pdf.exitCode, 0) << pdf.err.toStdString();
  for (const char* name : {"pMRV5", "pMRV3-exp", "frag8-lin", "frag8-map"})
    EXPECT_TRUE(pdf.out.contains(name)) << name << "\n" << pdf.out.toStdString();
  // The host log names the demo database it connected to and the record it viewed.
  const QString log = Text(dir.filePath("host-log.txt"));
  EXPECT_TRUE(log.contains("Database connected: " + QString::fromStdString(db.name())));
  EXPECT_TRUE(log.contains("host: Record view: pMRV5-map"));
}

}  // namespace
}  // namespace morv8::host
