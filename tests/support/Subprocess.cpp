#include "support/Subprocess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

// A temporary file, removed when it goes; `text` reads it whole.
class CaptureFile {
 public:
  CaptureFile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cardrpg-capture-XXXXXX").string();
    int fd = ::mkstemp(pattern.data());
    if (fd >= 0) {
      ::close(fd);
      path_ = pattern;
    }
  }
  ~CaptureFile() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  CaptureFile(const CaptureFile&) = delete;
  CaptureFile& operator=(const CaptureFile&) = delete;
  const std::string& path() const { return path_; }
  std::string text() const {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::string path_;
};

// How a spawned program ended.
struct Ending {
  bool started = false;
  bool timedOut = false;
  int waitStatus = 0;
};

// Starts the program with empty input and its output and error written to
// the named files, and waits for it at most `timeoutMs` (then kills it).
Ending spawnAndWait(const std::vector<std::string>& argv, const char* outPath, const char* errPath,
                    int timeoutMs) {
  Ending ending;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath, O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 2, errPath, O_WRONLY | O_TRUNC, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return ending;
  ending.started = true;

  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    pid_t done = ::waitpid(pid, &ending.waitStatus, WNOHANG);
    if (done == pid) return ending;
    if (done < 0 || std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &ending.waitStatus, 0);
      ending.timedOut = true;
      return ending;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

int runProgram(const std::vector<std::string>& argv, int timeoutMs) {
  Ending ending = spawnAndWait(argv, "/dev/null", "/dev/null", timeoutMs);
  if (!ending.started || ending.timedOut) return -1;
  return WIFEXITED(ending.waitStatus) ? WEXITSTATUS(ending.waitStatus) : -1;
}

ProgramRun runProgramCapturing(const std::vector<std::string>& argv, int timeoutMs) {
  ProgramRun run;
  CaptureFile out, err;
  if (out.path().empty() || err.path().empty()) return run;
  Ending ending = spawnAndWait(argv, out.path().c_str(), err.path().c_str(), timeoutMs);
  if (!ending.started) return run;
  run.out = out.text();
  run.err = err.text();
  if (ending.timedOut) {
    run.timedOut = true;
    return run;
  }
  const int status = ending.waitStatus;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
  return run;
}

KillableRun runProgramWith(const std::vector<std::string>& argv, const ProgramOptions& options) {
  KillableRun run;
  CaptureFile out, err;
  if (out.path().empty() || err.path().empty() || argv.empty()) return run;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int outFd = ::open(out.path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  const int errFd = ::open(err.path().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (in < 0 || outFd < 0 || errFd < 0) {
    for (int fd : {in, outFd, errFd})
      if (fd >= 0) ::close(fd);
    return run;
  }
  // Between fork and exec the child makes only async-signal-safe calls.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in, 0);
    ::dup2(outFd, 1);
    ::dup2(errFd, 2);
    if (options.fileSizeLimit) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  for (int fd : {in, outFd, errFd}) ::close(fd);
  if (pid < 0) return run;

  int waitStatus = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeoutMs);
  for (;;) {
    const pid_t done = ::waitpid(pid, &waitStatus, WNOHANG);
    if (done == pid) break;
    const bool kill = options.killWhen && options.killWhen();
    if (done < 0 || kill || std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &waitStatus, 0);
      if (kill) run.killed = true;
      else run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  run.out = out.text();
  run.err = err.text();
  if (run.timedOut) return run;
  run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : -1;
  return run;
}

}  // namespace testsupport
