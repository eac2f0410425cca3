#pragma once
// Starts the real lurchway binary as a child process and collects what it leaves behind: exit
// status, stdout and stderr.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace lurch::testing {

struct ProgramResult {
    int exitCode = -1; // -1 when the program did not exit on its own
    int signal = 0;    // the signal that ended it, if one did
    bool timedOut = false;
    std::string out;
    std::string err;

    bool Exited(int code) const { return signal == 0 && !timedOut && exitCode == code; }
    // For failure messages.
    std::string Describe() const;
};

struct ProgramStart {
    std::vector<std::string> args;
    std::map<std::string, std::string> env; // added to (or replacing in) the test's environment
    std::optional<std::filesystem::path> workingDir;
    std::optional<std::string> wrapper; // e.g. "xvfb-run": runs `wrapper -a lurchway args...`
    std::optional<std::filesystem::path> binary = std::nullopt; // another lurchway (an installed one); else the build's
};

class RunningProgram {
public:
    explicit RunningProgram(const ProgramStart& start);
    ~RunningProgram(); // kills the child if it still runs
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Polls stderr until it holds `fragment`; false if the child ended or time ran out first.
    bool WaitForStderr(const std::string& fragment, std::chrono::milliseconds timeout);
    void Signal(int signal);
    // Waits for the child to end, killing it after `timeout`.
    ProgramResult Wait(std::chrono::milliseconds timeout = std::chrono::seconds(60));

private:
    TempDir logs;
    pid_t pid = -1;
    bool reaped = false;
    int status = 0;
};

ProgramResult RunProgram(const ProgramStart& start, std::chrono::milliseconds timeout = std::chrono::seconds(60));
// The common case: the binary with these flags, nothing else changed.
ProgramResult RunProgram(std::vector<std::string> args);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// The repository's content root, for tests that copy real content.
std::filesystem::path SourceDir();

} // namespace lurch::testing
