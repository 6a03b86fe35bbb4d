// A stand-in for Hyprland's IPC socket: answers every connection with the
// reply it is given, as Hyprland does (one request, one answer, then close).
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FakeHyprland {
  public:
    // Serves at RUNTIME/hypr/SIGNATURE/.socket.sock.
    FakeHyprland(const std::string& runtime, const std::string& signature);
    ~FakeHyprland();
    FakeHyprland(const FakeHyprland&) = delete;
    FakeHyprland& operator=(const FakeHyprland&) = delete;

    bool Listening() const { return listenFd_ >= 0; }
    void Reply(const std::string& text);
    // The requests received so far.
    std::vector<std::string> Requests();
    // Stops serving and removes the socket, as an ended Hyprland leaves it.
    void Vanish();

  private:
    void Serve();

    std::string path_;
    int listenFd_ = -1;
    int stopPipe_[2] = {-1, -1};
    std::mutex mutex_;
    std::string reply_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
