#pragma once
// The Settings dialog: edits the HostSettings; OK saves them and the window
// hands them to the library again.
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>

#include "host/host_settings.h"

namespace morv8::host {

class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  SettingsDialog(const HostSettings& settings, QWidget* parent = nullptr);

  HostSettings settings() const;

 private:
  QSpinBox* idleMinutes_;
  QCheckBox* compress_;
  QCheckBox* exportDescription_;
  QSpinBox* storedValue_;
  QLineEdit* server_;
};

}  // namespace morv8::host
