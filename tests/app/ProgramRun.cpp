/*
 * Runs a program as a child process with its output sent to files in a temporary directory, then
 * reports how it ended. The constructor forks and executes; WaitForStderr and Wait poll the child
 * without blocking, and the destructor kills one that is still running. They share `reaped` and
 * `status`: a child can be collected only once, so whichever call collects it stores the status
 * for the later ones. RunProgram wraps the whole sequence for tests that need only the result.
 */
#include "tests/app/ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace lurch::testing {
namespace {

using namespace std::chrono_literals;

// Inherited variables whose name is overridden are dropped first, so no name appears twice. An
// override can replace a variable, even with an empty value, but can't remove it.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& overrides) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string key = entry.substr(0, entry.find('='));
        if (!overrides.count(key)) out.push_back(entry);
    }
    for (auto& [key, value] : overrides) out.push_back(key + "=" + value);
    return out;
}

// The pointers lead into `strings`, which must outlive the result and stay unchanged. The closing
// null is how execve finds the end of the array.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

} // namespace

std::string ProgramResult::Describe() const {
    std::ostringstream s;
    s << "exit=" << exitCode << " signal=" << signal << (timedOut ? " (timed out)" : "") << "\n--- stdout\n"
      << out << "--- stderr\n"
      << err;
    return s.str();
}

RunningProgram::RunningProgram(const ProgramStart& start) {
    // Everything the child needs is prepared here: between fork and exec only async-signal-safe calls.
    std::vector<std::string> argv;
    if (start.wrapper) {
        // With the wrapper "xvfb-run" and the argument "--headless", the child's argv is xvfb-run,
        // -a, the binary, --headless.
        argv = {*start.wrapper, "-a"};
    }
    const std::string binary = start.binary ? start.binary->string() : std::string(LURCHWAY_BINARY);
    argv.push_back(binary);
    argv.insert(argv.end(), start.args.begin(), start.args.end());
    std::vector<std::string> env = MergedEnvironment(start.env);
    std::vector<char*> argvPtrs = Pointers(argv), envPtrs = Pointers(env);
    const std::string outPath = (logs.Path() / "stdout").string(), errPath = (logs.Path() / "stderr").string();
    const std::string dir = start.workingDir ? start.workingDir->string() : std::string();
    // execve does not search PATH, so the wrapper needs its full path.
    const std::string program = start.wrapper ? "/usr/bin/" + *start.wrapper : binary;

    // O_CLOEXEC closes these descriptors at exec, while the copies dup2 makes on stdout and stderr
    // do not inherit the flag and stay open.
    int outFd = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (outFd < 0 || errFd < 0) throw std::runtime_error("cannot create the output files of a test run");
    pid = fork();
    if (pid == 0) {
        dup2(outFd, STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        int nullFd = open("/dev/null", O_RDONLY);
        if (nullFd >= 0) dup2(nullFd, STDIN_FILENO);
        // The child leaves through _exit so that it neither flushes stdio buffers copied from the
        // test nor runs its exit handlers. Code 126 means the working directory could not be
        // entered, 127 that the program could not be started.
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
        execve(program.c_str(), argvPtrs.data(), envPtrs.data());
        _exit(127);
    }
    close(outFd);
    close(errFd);
    if (pid < 0) throw std::runtime_error("fork failed");
}

RunningProgram::~RunningProgram() {
    // A collected pid may already belong to another process, so it must not be signalled. The
    // waitpid after the kill keeps a zombie from staying behind.
    if (pid > 0 && !reaped) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

bool RunningProgram::WaitForStderr(const std::string& fragment, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadFile(logs.Path() / "stderr").find(fragment) != std::string::npos) return true;
        if (!reaped && waitpid(pid, &status, WNOHANG) == pid) reaped = true;
        // Reads the file once more, because the child may have written the fragment between the
        // read above and its end.
        if (reaped) return ReadFile(logs.Path() / "stderr").find(fragment) != std::string::npos;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

void RunningProgram::Signal(int sig) {
    if (!reaped) kill(pid, sig);
}

ProgramResult RunningProgram::Wait(std::chrono::milliseconds timeout) {
    ProgramResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Skipped when WaitForStderr has already collected the child; the status stored there is used
    // below.
    while (!reaped) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            reaped = true;
            break;
        }
        // Checked after waitpid, so a child that has already ended is not reported as timed out,
        // even with a timeout of zero.
        if (std::chrono::steady_clock::now() >= deadline) {
            result.timedOut = true;
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            reaped = true;
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    // After a timeout exitCode stays -1, even if the child managed to exit just before the kill
    // reached it.
    if (WIFEXITED(status) && !result.timedOut) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = ReadFile(logs.Path() / "stdout");
    result.err = ReadFile(logs.Path() / "stderr");
    return result;
}

ProgramResult RunProgram(const ProgramStart& start, std::chrono::milliseconds timeout) {
    RunningProgram program(start);
    return program.Wait(timeout);
}

ProgramResult RunProgram(std::vector<std::string> args) {
    ProgramStart start;
    start.args = std::move(args);
    return RunProgram(start);
}

// A file that can't be opened reads as an empty string, with no exception.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::filesystem::path SourceDir() { return LURCH_SOURCE_DIR; }

} // namespace lurch::testing
