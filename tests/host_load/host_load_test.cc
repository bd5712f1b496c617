// libmorv8.so loaded as a host loads it: dlopen and the exported functions
// only. In a Qt application the library's boxes and its file and print
// dialogs are real Qt dialogs; this test answers them as a person would,
// from a timer that looks at whatever dialog is on top.
#include <dlfcn.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "include/morv8/morv8.h"
#include "tests/support/test_database.h"

namespace morv8::test {
namespace {

// The library's own symbols, as a host resolves them.
class LoadedLibrary {
 public:
  LoadedLibrary() : handle_(dlopen(MORV8_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL)) {}
  ~LoadedLibrary() {
    if (handle_) dlclose(handle_);
  }
  bool ok() const { return handle_ != nullptr; }
  template <class F>
  F Get(const char* name) const {
    return reinterpret_cast<F>(dlsym(handle_, name));
  }

 private:
  void* handle_;
};

// The host's main window: records the log lines the library sends.
struct Host {
  QWidget window;
  std::vector<std::string> log;
  MORV8_HostWindow Registration() {
    MORV8_HostWindow w{};
    w.context = this;
    w.sendMessage = [](void* context, unsigned message, uintptr_t wParam, intptr_t lParam) -> intptr_t {
      if (message == 1025 && wParam == 1 && lParam != 0)
        static_cast<Host*>(context)->log.emplace_back(reinterpret_cast<const char*>(lParam));
      return 0;
    };
    w.setTimer = [](void*, unsigned, unsigned) {};
    w.dialogParent = &window;
    return w;
  }
};

QWidget* Control(QWidget* dialog, int id) {
  for (QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->property("morv8_ctrl_id").toInt() == id && child->property("morv8_ctrl_id").isValid()) return child;
  return nullptr;
}

// Each tick hands the dialog or menu on top to the next step; a step returns
// true when it has done its work. A watchdog closes everything when the
// steps stall, so the test fails instead of hanging.
class Responder {
 public:
  using Step = std::function<bool(QWidget* top)>;
  Responder() {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    timer_.start();
  }
  void Then(Step step) { steps_.push_back(std::move(step)); }
  bool done() const { return steps_.empty() && !stalled_; }

 private:
  void Tick() {
    if (++ticks_ > 1500) {  // 30 seconds
      stalled_ = true;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) m->close();
      }
      return;
    }
    if (steps_.empty() || pending_) return;
    // A step may open a dialog and wait in its event loop; run it from an
    // event of its own, so this timer keeps ticking for the next step.
    pending_ = true;
    QTimer::singleShot(0, [this] {
      pending_ = false;
      QWidget* top = QApplication::activePopupWidget();
      if (top == nullptr) top = QApplication::activeModalWidget();
      if (steps_.empty() || top == nullptr || !top->isVisible()) return;
      Step step = std::move(steps_.front());
      steps_.pop_front();
      if (!step(top)) steps_.push_front(std::move(step));
    });
  }

  QTimer timer_;
  std::deque<Step> steps_;
  int ticks_ = 0;
  bool pending_ = false;
  bool stalled_ = false;
};

TEST(HostLoad, TheLibraryShowsQtDialogsInAQtHost) {
  ASSERT_FALSE(DbUser().empty()) << "run scripts/db-start.sh first";
  LoadedLibrary library;
  ASSERT_TRUE(library.ok()) << dlerror();
  auto setHostWindow = library.Get<void (*)(const MORV8_HostWindow*)>("MORV8_SetHostWindow");
  auto init = library.Get<int (*)(const char*, const int32_t*)>("fnMORV8");
  auto manager = library.Get<void (*)()>("MYSQL_SDBManager");
  ASSERT_TRUE(setHostWindow && init && manager);
  const int32_t settings[5] = {0, 0, 1, 0, 0};
  init("", settings);

  // No host window yet: the box says so, as a Qt message box.
  std::string boxText;
  {
    Responder responder;
    responder.Then([&](QWidget* top) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (box == nullptr) return false;
      boxText = box->text().toStdString();
      box->button(QMessageBox::Ok)->click();
      return true;
    });
    manager();
    EXPECT_TRUE(responder.done());
  }
  EXPECT_EQ(boxText, "Unable to find Main Window");

  // With a host window: create a database, import a GenBank file through the
  // file dialog, and ask to print the list, which opens the print dialog.
  Host host;
  const MORV8_HostWindow registration = host.Registration();
  setHostWindow(&registration);
  ScopedDatabase db("host_load");
  const QString genbank = QStringLiteral(MORV8_SOURCE_DIR "/tests/seqdata/fixtures/two_genbank_records.gb");
  std::vector<std::string> seen;
  int listedRows = -1;
  Responder responder;
  auto isManager = [](QWidget* top) { return top->objectName() == "CSDBManagerDlg"; };
  responder.Then([&](QWidget* top) {
    if (!isManager(top)) return false;
    static_cast<QPushButton*>(Control(top, 1604))->click();  // Create database
    return true;
  });
  responder.Then([&](QWidget* top) {
    if (top->objectName() != "INPT3DLG") return false;
    static_cast<QLineEdit*>(Control(top, 1165))->setText(QString::fromStdString(db.name()));
    static_cast<QLineEdit*>(Control(top, 1166))->setText(QString::fromStdString(DbUser()));
    static_cast<QLineEdit*>(Control(top, 1167))->setText(QString::fromStdString(DbPassword()));
    static_cast<QDialog*>(top)->accept();
    return true;
  });
  responder.Then([&](QWidget* top) {
    if (!isManager(top) || !Control(top, 1605)->isEnabled()) return false;
    static_cast<QPushButton*>(Control(top, 1605))->click();  // Import
    return true;
  });
  responder.Then([&](QWidget* top) {
    auto* files = qobject_cast<QFileDialog*>(top);
    if (files == nullptr) return false;
    seen.push_back("QFileDialog");
    // Typed into the file name box, as a person would.
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr) return false;
    name->setText(genbank);
    static_cast<QDialog*>(files)->accept();
    return true;
  });
  responder.Then([&](QWidget* top) {
    if (!isManager(top)) return false;
    auto* list = qobject_cast<QTreeWidget*>(Control(top, 1063));
    listedRows = list->topLevelItemCount();
    const QPoint at(20, 20);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &menuEvent);
    return true;
  });
  responder.Then([&](QWidget* top) {
    auto* menu = qobject_cast<QMenu*>(top);
    if (menu == nullptr) return false;
    for (QAction* action : menu->actions()) {
      seen.push_back(action->text().toStdString());
      if (action->text() == "Print Record List") menu->setActiveAction(action);
    }
    QTest::keyClick(menu, Qt::Key_Return);
    return true;
  });
  responder.Then([&](QWidget* top) {
    auto* print = qobject_cast<QPrintDialog*>(top);
    if (print == nullptr) return false;
    seen.push_back("QPrintDialog");
    print->reject();
    return true;
  });
  responder.Then([&](QWidget* top) {
    if (!isManager(top)) return false;
    const QString dir = QStringLiteral(MORV8_TEST_OUTPUT_DIR) + QStringLiteral("/managers");
    QDir().mkpath(dir);
    top->grab().save(dir + QStringLiteral("/host_load_manager.png"));
    static_cast<QPushButton*>(Control(top, 2))->click();  // Close
    return true;
  });
  manager();
  setHostWindow(nullptr);
  EXPECT_TRUE(responder.done());
  EXPECT_EQ(listedRows, 2);
  EXPECT_EQ(seen, (std::vector<std::string>{"QFileDialog", "Copy Record List", "Print Record List", "QPrintDialog"}));
  ASSERT_FALSE(host.log.empty());
  EXPECT_EQ(host.log.front(), "Connect to DB manager");
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "Database created: " + db.name()), host.log.end());
}

}  // namespace
}  // namespace morv8::test
