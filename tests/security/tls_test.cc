// The library's connections over TLS. Runs inside private_server_test.sh,
// which starts a server offering TLS with a certificate signed by a CA it
// made, and names that CA and a stranger one in MORV8_TLS_TEST_CA and
// MORV8_TLS_TEST_OTHER_CA; skipped elsewhere.
#include <cstdio>
#include <cstdlib>

#include "tests/db/test_tables.h"

namespace morv8::test {
namespace {

// The session's Ssl_cipher status: empty when the connection is plain.
std::string Cipher(SmallTbl& t) {
  std::string cipher;
  if (MYSQL_RES* r = t.Execute("SHOW STATUS LIKE 'Ssl_cipher'")) {
    if (MYSQL_ROW row = mysql_fetch_row(r); row && row[1]) cipher = row[1];
    mysql_free_result(r);
  }
  return cipher;
}

TEST(Tls, LibraryConnectionsUseTlsAndVerifyTheServer) {
  const char* ca = std::getenv("MORV8_TLS_TEST_CA");
  const char* other = std::getenv("MORV8_TLS_TEST_OTHER_CA");
  if (ca == nullptr || other == nullptr) GTEST_SKIP() << "run by tests/security/private_server_test.sh";
  const std::string user = DbUser(), pass = DbPassword();
  ScopedDatabase db("tls");
  {
    SmallTbl made;
    ASSERT_TRUE(made.Create(db.c_str(), user.c_str(), pass.c_str()));
  }
  struct Case {
    const char* host;
    const char* caFile;  // MORV8_SSL_CA, or none
    bool connects;
  };
  const Case cases[] = {
      {"127.0.0.1", nullptr, true},  // offered, so used, though unverified
      {"127.0.0.1", ca, true},
      {"localhost", ca, true},  // the socket, verified against "localhost"
      {"127.0.0.1", other, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " CA " + (c.caFile ? c.caFile : "none"));
    if (c.caFile) setenv("MORV8_SSL_CA", c.caFile, 1);
    else unsetenv("MORV8_SSL_CA");
    SmallTbl t;
    std::snprintf(t.host, sizeof t.host, "%s", c.host);
    ASSERT_EQ(t.Open(db.c_str(), user.c_str(), pass.c_str()), c.connects);
    if (c.connects) EXPECT_FALSE(Cipher(t).empty());
  }
  unsetenv("MORV8_SSL_CA");
}

}  // namespace
}  // namespace morv8::test
