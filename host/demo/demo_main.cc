// morv8-demo: the main job without a display. It runs the reference host
// offscreen against a database made from samples/ and writes what a person
// would look at into an output folder, then prints each path with a line on
// what it shows.
//   morv8-demo --database NAME --samples DIR --out DIR
// The login comes from MORV8_DB_USER and MORV8_PASSWORD (scripts/db-start.sh).
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>

#include "host/demo/manager_pictures.h"
#include "host/host_window.h"
#include "host/log_pane.h"
#include "host/login_autofill.h"
#include "include/morv8/morv8_batch_list.h"
#include "include/morv8/morv8_batch_map.h"
#include "include/morv8/morv8_batch_seqfile.h"

namespace {

using morv8::host::HostWindow;

// One written file for the closing printout: its absolute path and the line saying what it shows.
struct Output {
  QString path;
  QString what;
};

// Kept as byte arrays so constData() stays valid through each batch call; user and password are
// empty when their environment variables are unset.
struct Login {
  QByteArray database;
  QByteArray user;
  QByteArray password;
};

// Row callback for MORV8_BatchListSequences, with context being the QStringList passed beside it;
// a null value becomes an empty cell, so the tab-separated columns stay aligned with the header.
void AppendRow(void* context, int count, const char* const* values) {
  QStringList cells;
  for (int i = 0; i < count; ++i) cells << QString::fromUtf8(values[i] ? values[i] : "");
  static_cast<QStringList*>(context)->append(cells.join(QLatin1Char('\t')));
}

// The header row comes first, then one line per callback row; a nonzero return from the batch call
// means no file is opened at all.
bool WriteRecordList(const Login& login, const QString& path) {
  QStringList rows{QStringLiteral("ID\tName\tLength\tType\tNumAnnotation\tcds\tDefinition")};
  if (MORV8_BatchListSequences(login.database.constData(), login.user.constData(), login.password.constData(), nullptr, nullptr, -1, &AppendRow,
                               &rows) != 0)
    return false;
  // Truncate so a rerun into the same folder replaces the old list; success is judged by the QFile
  // error state after the write.
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  file.write((rows.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
  return file.error() == QFile::NoError;
}

bool ExportGenBank(const Login& login, const QString& path) {
  return MORV8_BatchExportSeqRecords(login.database.constData(), login.user.constData(), login.password.constData(), path.toLocal8Bit().constData(),
                                     nullptr, 0) == 0;
}

// Only MORV8_RENDER_OK counts as success, and every picture is rendered with the same fixed 900.
bool RenderMap(const QString& map, const QString& picture) {
  return MORV8_BatchRenderMap(map.toLocal8Bit().constData(), picture.toLocal8Bit().constData(), 900) ==
         MORV8_RENDER_OK;
}

// The host window with the sample maps in its map list and, in its record
// view, the record imported from the circular sample map, drawn.
bool SaveHostWindow(HostWindow& window, const QDir& samples, const QString& path) {
  // Maps are added in name order, so the list and the chosen row are the same on every run.
  const QFileInfoList maps = samples.entryInfoList({QStringLiteral("*.dmp")}, QDir::Files, QDir::Name);
  for (const QFileInfo& map : maps) window.AddMapFile(map.filePath());
  QTreeWidget* list = window.recordList();
  int row = 0;
  // If several rows read pMRV5-map the last one wins; if there are none, row 0 is viewed.
  for (int i = 0; i < list->topLevelItemCount(); ++i)
    if (list->topLevelItem(i)->text(0) == QLatin1String("pMRV5-map")) row = i;
  // With an empty list nothing is viewed, and the grab shows the bare window.
  if (list->topLevelItemCount() > 0) window.ViewRecord(row);
  window.resize(1280, 860);
  return window.grab().save(path);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("MORV8"));
  QApplication::setApplicationName(QStringLiteral("morv8-demo"));
  QCommandLineParser parser;
  QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Demo database."), QStringLiteral("NAME"));
  QCommandLineOption samples(QStringLiteral("samples"), QStringLiteral("Sample folder."), QStringLiteral("DIR"));
  QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Output folder."), QStringLiteral("DIR"));
  parser.addOptions({database, samples, out});
  parser.addHelpOption();
  parser.process(app);
  // All three options are required; a missing one exits with 2 before any window or database work.
  if (!parser.isSet(database) || !parser.isSet(samples) || !parser.isSet(out)) {
    std::fprintf(stderr, "usage: morv8-demo --database NAME --samples DIR --out DIR\n");
    return 2;
  }
  // An absolute path keeps the printed paths complete in any working directory; mkpath on maps
  // also creates the out folder itself.
  const QDir outDir(QDir(parser.value(out)).absolutePath());
  QDir().mkpath(outDir.filePath(QStringLiteral("maps")));
  const Login login{parser.value(database).toUtf8(), qgetenv("MORV8_DB_USER"), qgetenv("MORV8_PASSWORD")};

  morv8::host::LoginAutofill autofill;
  HostWindow window(parser.value(database));
  window.show();
  autofill.ConfirmNextLogin();
  window.Connect();

  std::vector<Output> written;
  // An empty record list marks the run as failed but does not stop it, so every output is still
  // attempted.
  bool ok = window.recordList()->topLevelItemCount() > 0;
  if (!ok) std::fprintf(stderr, "morv8-demo: the database %s lists no records\n", login.database.constData());
  // A failed output is reported on stderr and clears ok, which sets the exit code to 1 without
  // ending the run.
  auto check = [&](bool done, const QString& path, const QString& what) {
    if (done) written.push_back({path, what});
    else std::fprintf(stderr, "morv8-demo: %s was not written\n", qPrintable(path));
    ok = ok && done;
  };
  // The batch exports open and close the library's sequence table for
  // themselves, which ends the host's connection: the dialogs come first.
  const morv8::host::ManagerPictures pictures{outDir.filePath(QStringLiteral("sequence-manager.png")),
                                              outDir.filePath(QStringLiteral("entry-dialog.png")),
                                              outDir.filePath(QStringLiteral("record-list.pdf"))};
  // One call makes all three pictures, so each file is also checked on disk; a true return alone
  // does not count a missing file.
  const bool managerDone = morv8::host::SaveManagerPictures(window, pictures);
  check(managerDone && QFile::exists(pictures.managerPng), pictures.managerPng,
        QStringLiteral("the sequence manager listing the demo database"));
  check(managerDone && QFile::exists(pictures.entryPng), pictures.entryPng,
        QStringLiteral("the entry dialog of the first record"));
  check(managerDone && QFile::exists(pictures.listPdf), pictures.listPdf,
        QStringLiteral("the record list as the sequence manager prints it"));
  const QString host = outDir.filePath(QStringLiteral("host-window.png"));
  check(SaveHostWindow(window, QDir(parser.value(samples)), host), host,
        QStringLiteral("the host window: record list, and the map record in its record view"));

  const QString tsv = outDir.filePath(QStringLiteral("records.tsv"));
  check(WriteRecordList(login, tsv), tsv, QStringLiteral("the record list (ID, Name, Length, Type, features, checksum, Definition)"));
  const QString gb = outDir.filePath(QStringLiteral("records.gb"));
  check(ExportGenBank(login, gb), gb, QStringLiteral("every record exported as GenBank text"));
  // Each sample map gives two pictures in maps/, named by its complete base name; e.g. a.dmp gives
  // maps/a.png and maps/a.svg.
  for (const QFileInfo& map : QDir(parser.value(samples)).entryInfoList({QStringLiteral("*.dmp")}, QDir::Files, QDir::Name)) {
    for (const char* ext : {".png", ".svg"}) {
      const QString picture = outDir.filePath(QStringLiteral("maps/") + map.completeBaseName() + QLatin1String(ext));
      check(RenderMap(map.filePath(), picture), picture,
            QStringLiteral("the sample map %1 drawn by the library").arg(map.fileName()));
    }
  }
  const QString log = outDir.filePath(QStringLiteral("host-log.txt"));
  QFile logFile(log);
  // Even with no log lines the text is a single newline, so write returns 1 and the file counts as
  // written; only a failed open or write fails it.
  const bool logWritten = logFile.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                          logFile.write((window.logPane()->lines().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8()) > 0;
  check(logWritten, log, QStringLiteral("the log lines the library and the host wrote during the demo"));
  // Runs after the log is saved, so anything Disconnect logs is not in host-log.txt.
  window.Disconnect();

  // Only written files are listed, with paths padded to 60 columns; failures have already gone to
  // stderr.
  for (const Output& o : written) std::printf("%-60s %s\n", qPrintable(o.path), qPrintable(o.what));
  return ok ? 0 : 1;
}
