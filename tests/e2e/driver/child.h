// Child processes for the end-to-end driver: the program under test and the
// headless scenario runner.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

int64_t NowMs();
void SleepMs(int ms);

// Splits "a b  c" at blanks (no quoting).
std::vector<std::string> SplitArgs(const std::string& text);

// Starts argv[0] (searched in PATH) with the driver's standard streams.
pid_t Spawn(const std::vector<std::string>& argv);

// Waits up to timeoutMs for `pid` to end; true when it did, with its exit
// code (128 + signal when a signal ended it).
bool WaitExit(pid_t pid, int timeoutMs, int& exitCode);

// The parent process id of `pid` (0 when unknown).
pid_t ParentOf(pid_t pid);

// How often the threads of `pid` went to sleep (voluntary context switches:
// each wake-up ends in one), summed over /proc/PID/task/*/status; pre-emptions
// are left out, since they depend on the machine's other load. -1 when the
// counts cannot be read.
long ContextSwitches(pid_t pid);

struct RunResult {
    bool started = false;
    int exitCode = -1;
    std::string out;  // standard output; standard error passes through
};

// Runs argv with `input` on its standard input and collects its output.
RunResult RunCapture(const std::vector<std::string>& argv, const std::string& input);
