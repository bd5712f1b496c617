/*
 * Keeps one process-wide seam state. Arm resets it, Inject advances it once per client call while
 * armed, and Fired, CallsCounted and Injected read it back. A call chosen to fail also has its
 * connection's socket shut, so the server ends the session.
 */
#include "db/fault_injection.h"

#include <errmsg.h>
#include <sys/socket.h>

namespace morv8 {
namespace {

struct Seam {
  long armedAt = 0;  // 0: unarmed
  bool persistent = false;
  long counted = 0;
  bool fired = false;
  const MYSQL* lastInjected = nullptr;
};

Seam& TheSeam() {
  static Seam seam;
  return seam;
}

}  // namespace

const char kInjectedFaultText[] = "Lost connection to server during query (injected fault)";

void FaultInjection::Arm(long n, bool persistent) { TheSeam() = Seam{n, persistent, 0, false, nullptr}; }

void FaultInjection::Disarm() { TheSeam() = Seam{}; }

long FaultInjection::CallsCounted() { return TheSeam().counted; }

bool FaultInjection::Fired() { return TheSeam().fired; }

bool FaultInjection::Inject(ClientCall, MYSQL* handle) {
  Seam& seam = TheSeam();
  // While unarmed nothing is counted, so CallsCounted and Fired keep their values from the last
  // Arm.
  if (seam.armedAt == 0) return false;
  // Cleared on every counted call, so Injected reports only on the most recent one.
  seam.lastInjected = nullptr;
  long n = ++seam.counted;
  // Example: Arm(3, false) fails only the third call; Arm(3, true) fails the third and every later
  // one.
  bool fail = seam.persistent ? n >= seam.armedAt : n == seam.armedAt;
  if (!fail) return false;
  seam.fired = true;
  seam.lastInjected = handle;
  // The server must see the connection end, as it would on a real loss.
  if (handle != nullptr) {
    my_socket fd = mysql_get_socket(handle);
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
  }
  return true;
}

bool FaultInjection::Injected(const MYSQL* handle) {
  return handle != nullptr && TheSeam().lastInjected == handle;
}

}  // namespace morv8
