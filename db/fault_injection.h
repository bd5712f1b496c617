#pragma once
// A test seam in the client calls: makes the Nth call to the MySQL client
// library fail, once or from then on, so that tests can walk every failure
// path of the table layer against the real server. Unarmed (the only state
// outside tests) it costs one comparison per call.
//
// A call made to fail behaves as a lost connection: the connection's socket
// is shut, so the server ends the session and rolls back an open transaction
// exactly as it does when the network or the server goes away, and the error
// the layer reads is CR_SERVER_LOST (2013).
#include <mysql.h>

namespace morv8 {

enum class ClientCall { kConnect, kQuery, kStoreResult, kPrepare, kBind, kExecute, kCommit };

class FaultInjection {
 public:
  // Counting starts at 1 with the next client call after Arm. With
  // `persistent`, call n and every call after it fail (connects included);
  // otherwise only call n does.
  static void Arm(long n, bool persistent);
  static void Disarm();
  // Client calls counted since the last Arm.
  static long CallsCounted();
  // Whether an armed fault has fired since the last Arm.
  static bool Fired();

  // Called before each client call: true when that call must fail. `handle`
  // is the connection it runs on (null for a connect).
  static bool Inject(ClientCall call, MYSQL* handle);
  // Whether the last client call on `handle` was made to fail.
  static bool Injected(const MYSQL* handle);
};

// The error text of an injected failure.
extern const char kInjectedFaultText[];

}  // namespace morv8
