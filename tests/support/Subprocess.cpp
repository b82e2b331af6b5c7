#include "support/Subprocess.h"

#include "support/TempDir.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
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

namespace {

// Takes what is waiting in the pipe without blocking; false once it is closed.
bool drain(int fd, std::string& into) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      into.append(buffer, static_cast<size_t>(n));
      continue;
    }
    return n < 0 && (errno == EAGAIN || errno == EINTR);
  }
}

}  // namespace

KillableRun runProgramWith(const std::vector<std::string>& argv, const ProgramOptions& options) {
  KillableRun run;
  if (argv.empty()) return run;
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // The program's temporary folders go into one of this run's own, removed
  // when the run ends: a program killed cannot remove its own.
  const TempDir scratch;
  const std::string tmpdir = "TMPDIR=" + scratch.path().string();
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).substr(0, 7) != "TMPDIR=") env.push_back(*e);
  env.push_back(const_cast<char*>(tmpdir.c_str()));
  env.push_back(nullptr);
  // Output goes through pipes, not files, so that a file-size limit of the
  // program's own never cuts what it writes there.
  int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
  int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  const bool piped = ::pipe2(outPipe, O_CLOEXEC) == 0 && ::pipe2(errPipe, O_CLOEXEC) == 0;
  auto closeAll = [&] {
    for (int fd : {in, outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
      if (fd >= 0) ::close(fd);
  };
  if (in < 0 || !piped) {
    closeAll();
    return run;
  }
  // Between fork and exec the child makes only async-signal-safe calls.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in, 0);
    ::dup2(outPipe[1], 1);
    ::dup2(errPipe[1], 2);
    if (options.fileSizeLimit) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execvpe(args[0], args.data(), env.data());
    ::_exit(127);
  }
  for (int* fd : {&in, &outPipe[1], &errPipe[1]}) {
    ::close(*fd);
    *fd = -1;
  }
  if (pid < 0) {
    closeAll();
    return run;
  }
  ::fcntl(outPipe[0], F_SETFL, O_NONBLOCK);
  ::fcntl(errPipe[0], F_SETFL, O_NONBLOCK);

  int waitStatus = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeoutMs);
  for (;;) {
    const size_t written = run.out.size() + run.err.size();
    drain(outPipe[0], run.out);
    drain(errPipe[0], run.err);
    const bool more = run.out.size() + run.err.size() > written;
    const pid_t done = ::waitpid(pid, &waitStatus, WNOHANG);
    if (done == pid) break;
    const bool kill = (options.killWhen && options.killWhen()) ||
                      (more && options.killOnOutput && options.killOnOutput(run.out, run.err));
    if (done < 0 || kill || std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &waitStatus, 0);
      if (kill) run.killed = true;
      else run.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // What the program wrote before it ended; a process it started may still
  // hold the pipes open, so this takes only what is there.
  drain(outPipe[0], run.out);
  drain(errPipe[0], run.err);
  closeAll();
  if (run.timedOut) return run;
  run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : -1;
  return run;
}

}  // namespace testsupport
