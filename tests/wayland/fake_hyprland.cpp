#include "tests/wayland/fake_hyprland.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

FakeHyprland::FakeHyprland(const std::string& runtime, const std::string& signature) {
    const std::string dir = runtime + "/hypr/" + signature;
    mkdir((runtime + "/hypr").c_str(), 0700);
    mkdir(dir.c_str(), 0700);
    path_ = dir + "/.socket.sock";
    if (pipe(stopPipe_) != 0) return;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path_.c_str(), sizeof addr.sun_path - 1);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        listen(fd, 8) != 0) {
        if (fd >= 0) close(fd);
        return;
    }
    listenFd_ = fd;
    thread_ = std::thread([this] { Serve(); });
}

FakeHyprland::~FakeHyprland() {
    Vanish();
    for (int fd : stopPipe_)
        if (fd >= 0) close(fd);
}

void FakeHyprland::Reply(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    reply_ = text;
}

std::vector<std::string> FakeHyprland::Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

void FakeHyprland::Vanish() {
    if (thread_.joinable()) {
        const char stop = 's';
        ssize_t ignored = write(stopPipe_[1], &stop, 1);
        (void)ignored;
        thread_.join();
    }
    if (listenFd_ >= 0) {
        close(listenFd_);
        listenFd_ = -1;
        unlink(path_.c_str());
    }
}

void FakeHyprland::Serve() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) return;
        const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        char buf[256];
        const ssize_t n = recv(client, buf, sizeof buf, 0);
        std::string reply;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.emplace_back(buf, n > 0 ? size_t(n) : 0);
            reply = reply_;
        }
        if (!reply.empty()) send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(client);
    }
}
