#pragma once
// Listing the sequence database into the host's own list is the export
// layer's business; the sequence manager asks for it when it closes. The
// export layer registers how, once, when the library is loaded; without a
// registration closing the manager leaves the host's list alone.
namespace morv8::ui {

using HostListRelister = void (*)();

void SetHostListRelister(HostListRelister relister);
// Connects (when needed) and lists the sequence database into the host's
// registered list, through the registered function.
void RelistHostList();

}  // namespace morv8::ui
