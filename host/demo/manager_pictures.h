#pragma once
// What the headless demo shows of the sequence manager: the dialog itself,
// the entry dialog of its first record, and its printed record list. The
// manager opens over the host window and is driven by a DialogScript.
#include <QString>

namespace morv8::host {

class HostWindow;

struct ManagerPictures {
  QString managerPng;
  QString entryPng;
  QString listPdf;
};

// Opens the sequence manager, saves the three files and closes it. False
// when a step did not happen (the files it names may then be missing).
bool SaveManagerPictures(HostWindow& window, const ManagerPictures& files);

}  // namespace morv8::host
