#include "db/client_tls.h"

#include <cstdlib>

namespace morv8 {

void RequestTls(MYSQL* handle) {
  if (handle == nullptr) return;
  const char* ca = std::getenv("MORV8_SSL_CA");
  if (ca != nullptr && *ca == '\0') ca = nullptr;
  // Without a CA this only asks for TLS: a server that offers none is still
  // accepted, one that offers it is used encrypted (its certificate unchecked).
  mysql_ssl_set(handle, nullptr, nullptr, ca, nullptr, nullptr);
  if (ca != nullptr) {
    my_bool verify = 1;
    mysql_options(handle, MYSQL_OPT_SSL_VERIFY_SERVER_CERT, &verify);
  }
}

}  // namespace morv8
