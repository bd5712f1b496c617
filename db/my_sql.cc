/*
 * Connects to the server, creates the named database and selects it, stopping at the first step
 * that fails.
 */
#include "db/my_sql.h"

#include "db/client_calls.h"
#include "db/quote_identifier.h"

namespace morv8 {

MYSQL* MySql::CreateDatabase(const std::string& host, const std::string& user, const std::string& password,
                             const std::string& name) {
  handle = client::Init();
  if (handle == nullptr) return nullptr;
  // A failed step leaves the initialised handle in the member, so the owning DataBase still closes
  // it.
  if (!client::Connect(handle, host.c_str(), user.c_str(), password.c_str()))
    return nullptr;
  std::string sql = "CREATE DATABASE " + QuoteIdentifier(name);
  if (client::Query(handle, sql.c_str()) != 0) return nullptr;
  if (client::SelectDb(handle, name.c_str()) != 0) return nullptr;
  return handle;
}

}  // namespace morv8
