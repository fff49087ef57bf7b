#pragma once
// Runs the built terraguard program as a child process with a clean environment of our
// choosing and collects its exit status, stdout and stderr.
#include <map>
#include <string>
#include <vector>

namespace tg::test {

struct ProcessResult {
    int exitCode = -1;  // -1: did not exit normally
    std::string out, err;
};

// `env` is the child's whole environment (PATH and HOME are the caller's business).
ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& env, const std::string& workDir);

}  // namespace tg::test
