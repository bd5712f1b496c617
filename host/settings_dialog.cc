/*
 * Builds a modal settings form whose widgets are preloaded from a HostSettings, and reads them
 * back into a new HostSettings in settings(). The buttons only accept or reject the dialog, so
 * nothing changes until the caller calls settings().
 */
#include "host/settings_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>

namespace morv8::host {

SettingsDialog::SettingsDialog(const HostSettings& s, QWidget* parent)
    : QDialog(parent), idleMinutes_(new QSpinBox), compress_(new QCheckBox(tr("Compress sequences when storing"))),
      exportDescription_(new QCheckBox(tr("Write the description flag when exporting records"))),
      storedValue_(new QSpinBox), server_(new QLineEdit) {
  setObjectName(QStringLiteral("hostSettings"));
  setWindowTitle(tr("Settings"));
  // The range runs from 0 to 1440 minutes (one day); at 0 the special value text shows "never"
  // instead of "0 min".
  idleMinutes_->setRange(0, 24 * 60);
  idleMinutes_->setSpecialValueText(tr("never"));
  idleMinutes_->setSuffix(tr(" min"));
  idleMinutes_->setValue(s.idleMinutes);
  compress_->setChecked(s.compressSequences);
  exportDescription_->setChecked(s.exportDescription);
  // The full 32-bit range lets any stored value pass through unchanged.
  storedValue_->setRange(INT32_MIN, INT32_MAX);
  storedValue_->setValue(s.storedValue);
  server_->setText(s.server);
  // This matches the library's 255-character limit on the server host.
  server_->setMaxLength(255);
  server_->setPlaceholderText(tr("empty: the private local server"));
  auto* form = new QFormLayout(this);
  form->addRow(tr("Close idle databases after"), idleMinutes_);
  form->addRow(compress_);
  form->addRow(exportDescription_);
  form->addRow(tr("Reserved value (kept by the library)"), storedValue_);
  form->addRow(tr("Server host"), server_);
  auto* note = new QLabel(tr("The number of records a list shows is set in the sequence manager."));
  note->setWordWrap(true);
  form->addRow(note);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
}

HostSettings SettingsDialog::settings() const {
  HostSettings s;
  s.idleMinutes = idleMinutes_->value();
  s.compressSequences = compress_->isChecked();
  s.exportDescription = exportDescription_->isChecked();
  s.storedValue = storedValue_->value();
  // Trimming turns a whitespace-only entry into an empty text, which the placeholder presents as
  // the private local server.
  s.server = server_->text().trimmed();
  return s;
}

}  // namespace morv8::host
