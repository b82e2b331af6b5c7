#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// Runs a program with an argument list (no shell): argv[0] is looked up in
// PATH. Standard input is empty; standard output and error are discarded.
// Waits at most `timeoutMs`, then kills the program. Returns its exit
// status, or -1 when it could not start, was killed or timed out.
int runProgram(const std::vector<std::string>& argv, int timeoutMs = 20000);

// What a program run with `runProgramCapturing` did.
struct ProgramRun {
  // The exit status; -1 when it could not start or timed out; 128 + the
  // signal's number when a signal ended it (a crash shows as such).
  int status = -1;
  bool timedOut = false;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Like `runProgram`, but keeps what the program wrote to standard output and
// error.
ProgramRun runProgramCapturing(const std::vector<std::string>& argv, int timeoutMs = 20000);

// How `runProgramWith` runs a program.
struct ProgramOptions {
  int timeoutMs = 20000;
  // Asked about every millisecond while the program runs; once it returns
  // true the program is killed (SIGKILL) and the run counts as killed.
  std::function<bool()> killWhen;
  // Asked with all the program has written to standard output and error so
  // far, each time it has written more; once it returns true the program is
  // killed as by `killWhen`.
  std::function<bool(const std::string& out, const std::string& err)> killOnOutput;
  // The largest file the program may write (RLIMIT_FSIZE), with SIGXFSZ
  // ignored, so that a write past it fails as on a full disk; 0: no limit.
  uint64_t fileSizeLimit = 0;
};

// Like `runProgramCapturing`, with the options above. `killed` tells that
// `killWhen` ended the run (its status is then 128 + SIGKILL).
struct KillableRun : ProgramRun {
  bool killed = false;
};
KillableRun runProgramWith(const std::vector<std::string>& argv, const ProgramOptions& options);

}  // namespace testsupport
