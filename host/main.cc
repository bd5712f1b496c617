// morv8-host: the reference host application of libmorv8.so.
//   morv8-host [--database NAME] [--connect] [MAP.dmp...]
// --database names the database the login dialog offers; --connect logs in
// at start (with MORV8_DB_USER and MORV8_PASSWORD from the environment, as
// scripts/db-start.sh exports them); map files given are opened in the map
// list.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include "host/host_window.h"
#include "host/login_autofill.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("MORV8"));
  QApplication::setApplicationName(QStringLiteral("morv8-host"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Reference host of the MORV8 sequence database library"));
  parser.addHelpOption();
  QCommandLineOption database(QStringLiteral("database"), QStringLiteral("Database the login offers."),
                              QStringLiteral("NAME"));
  QCommandLineOption connect(QStringLiteral("connect"), QStringLiteral("Log in to the database at start."));
  parser.addOption(database);
  parser.addOption(connect);
  parser.addPositionalArgument(QStringLiteral("maps"), QStringLiteral("Map files to open."), QStringLiteral("[MAP.dmp...]"));
  parser.process(app);

  morv8::host::LoginAutofill autofill;
  morv8::host::HostWindow window(parser.value(database));
  for (const QString& map : parser.positionalArguments()) window.AddMapFile(map);
  window.show();
  if (parser.isSet(connect)) {
    autofill.ConfirmNextLogin();
    QTimer::singleShot(0, &window, &morv8::host::HostWindow::Connect);
  }
  return QApplication::exec();
}
