#pragma once
// TLS for the library's connections. Passwords and records cross the network
// when the server is not on this machine, so every connection asks for TLS
// and uses it whenever the server offers it. With a CA file in MORV8_SSL_CA
// the server's certificate must be signed by it and name the host connected
// to, and a server without TLS is refused.
#include <mysql.h>

namespace morv8 {

// Sets the TLS options on a handle from mysql_init, before it connects.
void RequestTls(MYSQL* handle);

}  // namespace morv8
