#include "tests/e2e/driver/child.h"

#include <dirent.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

int64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void SleepMs(int ms) {
    timespec ts{ms / 1000, long(ms % 1000) * 1000000};
    while (nanosleep(&ts, &ts) != 0) {
    }
}

std::vector<std::string> SplitArgs(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

namespace {

std::vector<char*> Argv(const std::vector<std::string>& args) {
    std::vector<char*> v;
    for (const std::string& a : args) v.push_back(const_cast<char*>(a.c_str()));
    v.push_back(nullptr);
    return v;
}

}  // namespace

pid_t Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> v = Argv(argv);
    pid_t pid = -1;
    if (posix_spawnp(&pid, v[0], nullptr, nullptr, v.data(), environ) != 0) return -1;
    return pid;
}

bool WaitExit(pid_t pid, int timeoutMs, int& exitCode) {
    const int64_t deadline = NowMs() + timeoutMs;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            return true;
        }
        if (r < 0) {
            exitCode = -1;
            return true;
        }
        if (NowMs() >= deadline) return false;
        SleepMs(10);
    }
}

pid_t ParentOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ppid ...: the name may hold blanks, so start after ')'.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(line.substr(close + 1));
    std::string state;
    long ppid = 0;
    rest >> state >> ppid;
    return pid_t(ppid);
}

long ContextSwitches(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return -1;
    long sum = 0;
    while (const dirent* d = readdir(dir)) {
        if (d->d_name[0] == '.') continue;
        std::ifstream status(tasks + "/" + d->d_name + "/status");
        for (std::string line; std::getline(status, line);) {
            // A voluntary switch is the thread going back to sleep after a
            // wake-up; preemptions depend on what else the machine runs.
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                sum += std::strtol(line.c_str() + line.find(':') + 1, nullptr, 10);
        }
    }
    closedir(dir);
    return sum;
}

RunResult RunCapture(const std::vector<std::string>& argv, const std::string& input) {
    RunResult result;
    char inPath[] = "/tmp/pelvoran-e2e-input.XXXXXX";
    const int inFd = mkstemp(inPath);
    if (inFd < 0) return result;
    unlink(inPath);
    if (write(inFd, input.data(), input.size()) != ssize_t(input.size()) ||
        lseek(inFd, 0, SEEK_SET) != 0) {
        close(inFd);
        return result;
    }
    int out[2];
    if (pipe(out) != 0) {
        close(inFd);
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inFd, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> v = Argv(argv);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, v[0], &actions, nullptr, v.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(inFd);
    close(out[1]);
    if (rc == 0) {
        result.started = true;
        char buf[4096];
        for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) result.out.append(buf, size_t(n));
        int status = 0;
        waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    close(out[0]);
    return result;
}
