#pragma once
// What a manager dialog is opened for: to work with the database (Manage),
// or to let the user choose one record (PickOne) or several (PickMany) for
// the opener, which reads the choice after IDOK.
namespace morv8::ui {

enum class ManagerMode : int { Manage = 0, PickOne = 1, PickMany = 2 };

}  // namespace morv8::ui
