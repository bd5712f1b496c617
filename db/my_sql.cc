#include "db/my_sql.h"

#include "db/client_tls.h"
#include "db/quote_identifier.h"

namespace morv8 {

MYSQL* MySql::CreateDatabase(const std::string& host, const std::string& user, const std::string& password,
                             const std::string& name) {
  handle = mysql_init(nullptr);
  if (handle == nullptr) return nullptr;
  RequestTls(handle);
  if (!mysql_real_connect(handle, host.c_str(), user.c_str(), password.c_str(), nullptr, 0, nullptr, 0))
    return nullptr;
  std::string sql = "CREATE DATABASE " + QuoteIdentifier(name);
  if (mysql_query(handle, sql.c_str()) != 0) return nullptr;
  if (mysql_select_db(handle, name.c_str()) != 0) return nullptr;
  return handle;
}

}  // namespace morv8
