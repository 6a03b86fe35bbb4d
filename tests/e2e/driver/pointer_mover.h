// Where the driver's pointer moves go. On an X server, XTest moves the
// pointer. In a Wayland session XTest reaches only Xwayland, not the
// compositor's pointer: there a helper program that moves it through the
// compositor's own input path is named by PELVORAN_E2E_POINTER (a command
// line). The driver writes "X Y" lines to its standard input and waits for a
// line "ok" each time, which the helper prints once the compositor has the
// pointer there.
#pragma once

#include <sys/types.h>

class PointerMover {
  public:
    // The helper named by PELVORAN_E2E_POINTER, started on first use;
    // nullptr when the variable is unset (XTest moves the pointer).
    static PointerMover* FromEnvironment();
    // Exits the driver with a message when the helper fails: every move
    // after it would be wrong.
    void MoveTo(int x, int y);

  private:
    pid_t pid_ = 0;
    int toHelper_ = -1;
    int fromHelper_ = -1;
};
