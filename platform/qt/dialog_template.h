#pragma once
// Dialog templates as data. With no host resources, each dialog of the
// library describes itself: its template identifier, caption and client size,
// and for every control its identifier, kind, caption and rectangle.
//
// Units: rectangles are in device-independent pixels of the dialog's client
// area (origin top-left). Controls sit at these absolute positions; resizing
// is the job of the dialog's layout list.
//
// Every control keeps its identifier (the property "morv8_ctrl_id"), so code
// and tests find it with FindControl, as GetDlgItem found it by identifier.
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace morv8::platform::qt {

enum class ControlKind {
  Label,          // QLabel (static text)
  Edit,           // QLineEdit, single line
  MultiLineEdit,  // QPlainTextEdit; Tab moves the focus on, Ctrl+Tab types a tab
  PushButton,     // QPushButton; identifier 1 accepts the dialog, 2 rejects it
  DefaultButton,  // QPushButton that Enter presses
  CheckBox,       // QCheckBox
  GroupBox,       // QGroupBox frame drawn behind other controls
  Custom,         // created by the dialog itself and registered with SetControlId
};

struct ControlTemplate {
  int id = 0;
  ControlKind kind = ControlKind::Label;
  std::string caption;  // UTF-8
  QRect rect;           // client pixels
};

struct DialogTemplate {
  int id = 0;            // the template's identifier (8132, 8148, ...)
  std::string caption;   // the window title
  QSize clientSize;      // client pixels
  std::vector<ControlTemplate> controls;
};

// Creates the controls of the template as children of dialog, in template
// order, sets the title and the client size. Custom entries create nothing.
// The buttons with identifiers 1 (IDOK) and 2 (IDCANCEL) are connected to the
// dialog's accept() and reject(), which the dialog may override.
void BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate);

// Tags a control with its identifier.
void SetControlId(QWidget* control, int id);
// The identifier of a control, or -1 when it has none.
int ControlId(const QWidget* control);
// The direct child of parent with the identifier, or null.
QWidget* FindControl(const QWidget* parent, int id);

template <class T>
T* FindControlAs(const QWidget* parent, int id) {
  return qobject_cast<T*>(FindControl(parent, id));
}

}  // namespace morv8::platform::qt
