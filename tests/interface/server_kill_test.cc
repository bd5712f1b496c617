// The server dies in the middle of an import. A server of its own is started
// with the project's scripts, the command-line tool imports a large FASTA
// file into it, the server is killed by its PID once the first groups are
// committed, and restarted; then what the tool reported must be exactly what
// the table holds, row by row.
#include <gtest/gtest.h>
#include <mysql.h>
#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace morv8::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kRecords = 60000;
constexpr int kKillAfterRows = 2000;  // one committed group of the importer

std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string RecordName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "k%06d", i);
  return name;
}

// A private server under `dir`, started and restarted with the project's
// scripts; the exports they print say how to reach it.
class PrivateServer {
 public:
  explicit PrivateServer(fs::path dir) : dir_(std::move(dir)) {}
  ~PrivateServer() {
    Stop();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  bool Start() {
    // A small packet limit, for the refusal of a record larger than one
    // packet; the killed import's records are far below it.
    std::string command = "MORV8_DB_DIR='" + dir_.string() + "' MORV8_DB_TCP=0 MORV8_DB_MAX_ALLOWED_PACKET=4M bash '" +
                          std::string(MORV8_SOURCE_DIR) + "/scripts/db-start.sh' 2>'" + dir_.string() +
                          ".start.log'";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return false;
    char line[1024];
    const std::regex exportLine("^export ([A-Z0-9_]+)='(.*)'$");
    while (std::fgets(line, sizeof line, out) != nullptr) {
      std::string text(line);
      while (!text.empty() && text.back() == '\n') text.pop_back();
      std::smatch m;
      if (std::regex_match(text, m, exportLine)) env_[m[1]] = m[2];
    }
    return pclose(out) == 0 && !env_["MYSQL_UNIX_PORT"].empty();
  }

  pid_t Pid() const {
    std::ifstream in(dir_ / "mysqld.pid");
    pid_t pid = 0;
    in >> pid;
    return pid;
  }

  // Kills the server outright, as a crash or a power cut would.
  void Kill() {
    pid_t pid = Pid();
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    WaitGone(pid);
  }

  void Stop() {
    pid_t pid = Pid();
    if (pid <= 0 || ::kill(pid, 0) != 0) return;
    ::kill(pid, SIGTERM);
    if (!WaitGone(pid)) ::kill(pid, SIGKILL);
  }

  std::string Env(const std::string& name) const {
    auto it = env_.find(name);
    return it == env_.end() ? "" : it->second;
  }

  MYSQL* Connect() const {
    MYSQL* m = mysql_init(nullptr);
    if (!mysql_real_connect(m, "localhost", Env("MORV8_DB_USER").c_str(), Env("MORV8_PASSWORD").c_str(), nullptr, 0,
                            Env("MYSQL_UNIX_PORT").c_str(), 0)) {
      mysql_close(m);
      return nullptr;
    }
    return m;
  }

 private:
  static bool WaitGone(pid_t pid) {
    for (int i = 0; i < 300; ++i) {
      if (::kill(pid, 0) != 0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  fs::path dir_;
  std::map<std::string, std::string> env_;
};

// The first field of the first row, or "" when the statement fails.
std::string Scalar(MYSQL* m, const std::string& sql) {
  if (m == nullptr || mysql_query(m, sql.c_str()) != 0) return "";
  std::string value;
  if (MYSQL_RES* r = mysql_store_result(m)) {
    if (MYSQL_ROW row = mysql_fetch_row(r); row && row[0]) value = row[0];
    mysql_free_result(r);
  }
  return value;
}

// Starts the tool on the private server (reached through the client
// library's socket variable, the password from the environment) with its
// output going to `out` and `err`. Returns its PID, or -1.
pid_t SpawnTool(const PrivateServer& server, const std::vector<std::string>& args, const std::string& out,
                const std::string& err) {
  const std::string tool = std::string(MORV8_BINARY_DIR) + "/bin/morv8";
  std::vector<std::string> envText;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string var = *e;
    if (var.rfind("MYSQL_UNIX_PORT=", 0) == 0 || var.rfind("MYSQL_TCP_PORT=", 0) == 0 ||
        var.rfind("MORV8_PASSWORD=", 0) == 0)
      continue;
    envText.push_back(var);
  }
  envText.push_back("MYSQL_UNIX_PORT=" + server.Env("MYSQL_UNIX_PORT"));
  envText.push_back("MORV8_PASSWORD=" + server.Env("MORV8_PASSWORD"));
  std::vector<char*> envp;
  for (std::string& var : envText) envp.push_back(var.data());
  envp.push_back(nullptr);
  std::vector<std::string> argText = {tool, "--user", server.Env("MORV8_DB_USER")};
  argText.insert(argText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argText) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = -1;
  if (posix_spawn(&child, tool.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) child = -1;
  posix_spawn_file_actions_destroy(&files);
  return child;
}

TEST(ServerKill, TheToolReportsExactlyWhatTheTableHolds) {
  const fs::path dir = fs::path("/tmp") / ("morv8kill_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  struct RemovedAtEnd {
    fs::path path;
    ~RemovedAtEnd() {
      std::error_code ignored;
      fs::remove_all(path, ignored);
    }
  } removed{dir};
  PrivateServer server(dir / "db");
  ASSERT_TRUE(server.Start()) << Slurp((dir / "db").string() + ".start.log");

  const std::string fasta = (dir / "many.fa").string();
  {
    std::ofstream out(fasta);
    for (int i = 0; i < kRecords; ++i) out << ">" << RecordName(i) << "\nACGTTGCAACGTTGCAACGTTGCAACGTTGCA\n";
  }

  const std::string out = (dir / "tool.out").string(), err = (dir / "tool.err").string();
  const pid_t child = SpawnTool(server, {"import", "killed", fasta, "--create"}, out, err);
  ASSERT_GT(child, 0);

  // Kill the server once the first groups are committed.
  MYSQL* watch = nullptr;
  int status = 0;
  bool exited = false;
  const auto deadline = Clock::now() + std::chrono::seconds(40);
  while (Clock::now() < deadline) {
    if (waitpid(child, &status, WNOHANG) == child) {
      exited = true;
      break;
    }
    if (watch == nullptr) watch = server.Connect();
    const std::string rows = Scalar(watch, "SELECT COUNT(*) FROM killed.QUELDA_Seq_DB");
    if (!rows.empty() && std::atoi(rows.c_str()) >= kKillAfterRows) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (watch != nullptr) mysql_close(watch);
  ASSERT_FALSE(exited) << "the import ended before the server could be killed: " << Slurp(out) << Slurp(err);
  server.Kill();
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const std::string toolOut = Slurp(out), toolErr = Slurp(err);

  // A failure is reported as one, with the number of records stored.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << toolOut << toolErr;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(toolErr, m, std::regex("Import stopped: ([0-9]+) records stored; first not stored: (k[0-9]+)")))
      << toolErr;
  const int reported = std::stoi(m[1]);
  EXPECT_EQ(m[2].str(), RecordName(reported));

  // A kill between the server's commit and its reply leaves that group's
  // fate unknown to the tool; the library then says so, and the table holds
  // either the reported records or those and the group in doubt.
  int inDoubt = 0;
  if (std::regex_search(toolErr, m, std::regex("whether the server stored the group's ([0-9]+) rows is not known")))
    inDoubt = std::stoi(m[1]);

  ASSERT_TRUE(server.Start()) << Slurp((dir / "db").string() + ".start.log");
  MYSQL* check = server.Connect();
  ASSERT_NE(check, nullptr);
  const int held = std::atoi(Scalar(check, "SELECT COUNT(*) FROM killed.QUELDA_Seq_DB").c_str());
  if (held != reported) {
    EXPECT_EQ(held, reported + inDoubt) << toolErr;
  }
  // Row by row: the file's first records, in order, each whole.
  ASSERT_EQ(mysql_query(check, "SELECT Name, Length, Sequence FROM killed.QUELDA_Seq_DB ORDER BY ROWID"), 0);
  MYSQL_RES* rows = mysql_use_result(check);
  ASSERT_NE(rows, nullptr);
  int i = 0;
  int mismatches = 0;
  while (MYSQL_ROW row = mysql_fetch_row(rows)) {
    if (RecordName(i) != row[0] || std::string(row[1]) != "32") ++mismatches;
    ++i;
  }
  mysql_free_result(rows);
  mysql_close(check);
  EXPECT_EQ(i, held);
  EXPECT_EQ(mismatches, 0);
  EXPECT_GE(held, kKillAfterRows);
  EXPECT_LT(reported, kRecords);

  // A record larger than the server takes in one packet is refused before it
  // is sent, with that reason; the records around it are stored. Scripts
  // that cannot start the server with a small limit leave it to the project
  // user to set one.
  MYSQL* admin = server.Connect();
  ASSERT_NE(admin, nullptr);
  mysql_query(admin, "SET GLOBAL max_allowed_packet = 4194304");
  const long long limit = std::atoll(Scalar(admin, "SELECT @@global.max_allowed_packet").c_str());
  mysql_close(admin);
  ASSERT_GT(limit, 0);
  if (limit > (64ll << 20)) GTEST_SKIP() << "the server's packet limit is " << limit << "; no small limit to test";
  const std::string packets = (dir / "packets.fa").string();
  {
    std::ofstream text(packets);
    text << ">before\nACGT\n>huge\n";
    // Random letters: even compressed, more than one packet.
    unsigned state = 12345;
    for (long long i = 0; i < limit * 5 / 2; ++i) {
      state = state * 1103515245u + 12345u;
      text << static_cast<char>('A' + (state >> 16) % 26);
      if (i % 60 == 59) text << "\n";
    }
    text << "\n>after\nGGCC\n";
  }
  const pid_t second = SpawnTool(server, {"import", "packets", packets, "--create"}, out, err);
  ASSERT_GT(second, 0);
  ASSERT_EQ(waitpid(second, &status, 0), second);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << Slurp(out) << Slurp(err);
  EXPECT_NE(Slurp(err).find("max_allowed_packet of " + std::to_string(limit)), std::string::npos) << Slurp(err);
  MYSQL* after = server.Connect();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(Scalar(after, "SELECT GROUP_CONCAT(Name ORDER BY ROWID) FROM packets.QUELDA_Seq_DB"), "before,after");
  mysql_close(after);
}

}  // namespace
}  // namespace morv8::test
