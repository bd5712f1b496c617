#pragma once
// Where the private server that scripts/db-start.sh runs keeps the project
// user's password, so that the tool and the tests can log in without the
// password being typed, exported or put on a command line.
#include <string>

namespace morv8::tool {

// The server's folder: MORV8_DB_DIR, or the scripts' default under the user's
// data directory.
std::string PrivateServerDir();

// The name the scripts give the project user: MORV8_DB_USER, or the OS user's
// name ("morv8" for the OS root, whose server account is socket-only).
std::string PrivateServerUser();

// The first line of the folder's owner-only password file; empty when there
// is no readable file.
std::string PrivateServerPassword();

}  // namespace morv8::tool
