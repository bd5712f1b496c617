/*
 * Turns a DialogTemplate into real Qt widgets parented to the dialog and tags each one with its
 * control identifier through a dynamic property. ControlId reads that tag back, and FindControl
 * searches the dialog's direct children for it. The result is identifier-based lookup after
 * BuildDialog has run.
 */
#include "platform/qt/dialog_template.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/qt/multi_line_edit.h"

#include "platform/prompts.h"

namespace morv8::platform::qt {
namespace {

// The property name under which SetControlId stores identifiers and ControlId reads them.
constexpr char kIdProperty[] = "morv8_ctrl_id";

QString Caption(const ControlTemplate& control) {
  return QString::fromUtf8(control.caption.data(), static_cast<qsizetype>(control.caption.size()));
}

QPushButton* MakeButton(QDialog& dialog, const ControlTemplate& control, bool isDefault) {
  auto* button = new QPushButton(Caption(control), &dialog);
  button->setDefault(isDefault);
  // Only the default button answers Enter, as on the original platform.
  button->setAutoDefault(isDefault);
  // Only identifiers 1 and 2 are wired here; other buttons do nothing until the dialog connects
  // them itself, typically after finding them by identifier.
  if (control.id == IDOK) QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::accept);
  if (control.id == IDCANCEL) QObject::connect(button, &QPushButton::clicked, &dialog, &QDialog::reject);
  return button;
}

QWidget* MakeControl(QDialog& dialog, const ControlTemplate& control) {
  switch (control.kind) {
    case ControlKind::Label: {
      auto* label = new QLabel(Caption(control), &dialog);
      // Word wrap lets long static texts break inside their template rectangle.
      label->setWordWrap(true);
      return label;
    }
    case ControlKind::Edit: return new QLineEdit(Caption(control), &dialog);
    case ControlKind::MultiLineEdit: return new MultiLineEdit(Caption(control), &dialog);
    case ControlKind::PushButton: return MakeButton(dialog, control, false);
    case ControlKind::DefaultButton: return MakeButton(dialog, control, true);
    case ControlKind::CheckBox: return new QCheckBox(Caption(control), &dialog);
    case ControlKind::GroupBox: return new QGroupBox(Caption(control), &dialog);
    // Custom controls are created by the dialog itself; the null result makes BuildDialog skip the
    // entry.
    case ControlKind::Custom: return nullptr;
  }
  // Reached only for a kind value outside the enumerators listed above.
  return nullptr;
}

}  // namespace

void BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate) {
  // c_str stops at the first NUL, unlike the length-based conversion used for control captions.
  dialog.setWindowTitle(QString::fromUtf8(dialogTemplate.caption.c_str()));
  for (const ControlTemplate& control : dialogTemplate.controls) {
    QWidget* widget = MakeControl(dialog, control);
    if (widget == nullptr) continue;
    SetControlId(widget, control.id);
    // Each control is placed at its absolute template rectangle; nothing here lays it out.
    widget->setGeometry(control.rect);
    // A group box is a frame behind the controls it surrounds.
    if (control.kind == ControlKind::GroupBox) widget->lower();
  }
  // The client size comes from the template, independent of where the controls sit.
  dialog.resize(dialogTemplate.clientSize);
}

void SetControlId(QWidget* control, int id) {
  // A null control is ignored.
  if (control != nullptr) control->setProperty(kIdProperty, id);
}

int ControlId(const QWidget* control) {
  if (control == nullptr) return -1;
  const QVariant id = control->property(kIdProperty);
  // A missing property gives -1, so a control tagged with -1 looks the same as an untagged one.
  return id.isValid() ? id.toInt() : -1;
}

QWidget* FindControl(const QWidget* parent, int id) {
  if (parent == nullptr) return nullptr;
  // Only direct children are searched. Controls drawn inside a group box are still found, because
  // BuildDialog makes them siblings of the box.
  const auto children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  // With duplicate identifiers, the first child in Qt's child order wins.
  for (QWidget* child : children)
    if (ControlId(child) == id) return child;
  return nullptr;
}

}  // namespace morv8::platform::qt
