// The library's exceptions. Handlers raise them; the application object
// reports them in the standard error box and carries on.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace ui {

class Exception : public std::runtime_error {
  public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

// A failure of the operating system or window system, with its code and the
// system's own description; code 0 where the system gave none, and then the
// text alone, with no code that would point at another cause.
class EOSError : public Exception {
  public:
    EOSError(uint32_t code, const std::string& systemText);
    uint32_t Code() const { return code_; }

  private:
    uint32_t code_;
};

}  // namespace ui
