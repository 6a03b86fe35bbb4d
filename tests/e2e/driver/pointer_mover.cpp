#include "tests/e2e/driver/pointer_mover.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "pointer helper (PELVORAN_E2E_POINTER): %s\n", what.c_str());
    std::exit(1);
}

}  // namespace

PointerMover* PointerMover::FromEnvironment() {
    static PointerMover* mover = []() -> PointerMover* {
        const char* command = std::getenv("PELVORAN_E2E_POINTER");
        if (!command || !*command) return nullptr;
        int in[2], out[2];
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) Fail("no pipe");
        const pid_t pid = fork();
        if (pid < 0) Fail("cannot fork");
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        signal(SIGPIPE, SIG_IGN);
        auto* m = new PointerMover;  // lives as long as the driver
        m->pid_ = pid;
        m->toHelper_ = in[1];
        m->fromHelper_ = out[0];
        return m;
    }();
    return mover;
}

void PointerMover::MoveTo(int x, int y) {
    const std::string line = std::to_string(x) + " " + std::to_string(y) + "\n";
    if (write(toHelper_, line.data(), line.size()) != ssize_t(line.size())) Fail("it has ended");
    std::string answer;
    for (;;) {
        pollfd pfd{fromHelper_, POLLIN, 0};
        if (poll(&pfd, 1, 10000) <= 0) Fail("no answer to a move within 10 s");
        char c = 0;
        if (read(fromHelper_, &c, 1) != 1) Fail("it has ended");
        if (c == '\n') break;
        answer += c;
    }
    if (answer != "ok")
        Fail("move to " + std::to_string(x) + "," + std::to_string(y) + ": " + answer);
}
