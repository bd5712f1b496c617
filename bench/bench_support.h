#pragma once
// Helpers the benchmarks share: a clock, child processes with their wall time
// and peak memory, and a client option file for the mariadb command-line
// client, so that the password never appears on a command line.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace morv8::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

struct ProcessResult {
  int status = -1;       // exit status, or -1 when it could not run or was killed
  double seconds = 0;    // wall time from start to exit
  long peakRssKb = 0;    // the child's peak resident set
};

// Runs `argv` with standard input from `input` (or /dev/null) and standard
// output to `output` (or /dev/null); standard error stays unless
// `quietErrors`. `onWait` is called about every 50 ms while the child runs.
template <typename OnWait>
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input, const std::string& output,
                         bool quietErrors, OnWait onWait) {
  ProcessResult result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.empty() ? "/dev/null" : input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.empty() ? "/dev/null" : output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (quietErrors) posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  auto start = Clock::now();
  int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return result;
  int status = 0;
  struct rusage usage {};
  for (;;) {
    pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0) return result;
    onWait();
    usleep(50000);
  }
  result.seconds = Seconds(start);
  result.peakRssKb = usage.ru_maxrss;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input = "",
                                const std::string& output = "") {
  return RunProcess(argv, input, output, false, [] {});
}

// A [client] option file (mode 0600) with the test user's credentials, for
// `mariadb --defaults-extra-file=`; removed with the object.
class ClientOptionFile {
 public:
  ClientOptionFile(const std::string& user, const std::string& password) {
    char name[] = "/tmp/morv8_bench_client_XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) return;
    path_ = name;
    std::string text = "[client]\nuser=" + user + "\npassword=" + password + "\n";
    // The client does not read the socket from the environment as the
    // library does.
    if (const char* socket = std::getenv("MYSQL_UNIX_PORT")) text += std::string("socket=") + socket + "\n";
    bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    if (!ok) path_.clear();
  }
  ~ClientOptionFile() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The mariadb command-line client, or "" when it is not installed.
inline std::string MariadbClient() {
  for (const char* candidate : {"/usr/bin/mariadb", "/usr/bin/mysql", "/usr/local/bin/mariadb"})
    if (access(candidate, X_OK) == 0) return candidate;
  return "";
}

inline bool Report(const char* what, double ratio, double target) {
  bool pass = ratio >= target;
  std::printf("  %-52s %8.2f  (target >= %.2f)  %s\n", what, ratio, target, pass ? "PASS" : "FAIL");
  return pass;
}

inline void Ratio(const char* what, double ratio) { std::printf("  %-52s %8.2f\n", what, ratio); }

}  // namespace morv8::bench
