#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Runs a program with an argument list (no shell): argv[0] is looked up in
// PATH. Standard input is empty; standard output and error are discarded.
// Waits at most `timeoutMs`, then kills the program. Returns its exit
// status, or -1 when it could not start, was killed or timed out.
int runProgram(const std::vector<std::string>& argv, int timeoutMs = 20000);

}  // namespace testsupport
