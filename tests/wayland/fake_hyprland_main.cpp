// pelvoran-fake-hyprland: Hyprland's IPC socket for the end-to-end runs, at
// $XDG_RUNTIME_DIR/hypr/$HYPRLAND_INSTANCE_SIGNATURE/.socket.sock. It serves
// the pointer position last written to its standard input as "X Y" and
// answers each such line with "ok", as the driver's pointer helper.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "tests/wayland/fake_hyprland.h"

int main() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* signature = std::getenv("HYPRLAND_INSTANCE_SIGNATURE");
    if (!runtime || !signature) {
        std::fprintf(stderr,
                     "pelvoran-fake-hyprland: XDG_RUNTIME_DIR and HYPRLAND_INSTANCE_SIGNATURE must "
                     "be set\n");
        return 2;
    }
    FakeHyprland hypr(runtime, signature);
    if (!hypr.Listening()) {
        std::fprintf(stderr, "pelvoran-fake-hyprland: cannot listen in %s\n", runtime);
        return 1;
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        long x = 0, y = 0;
        if (!(in >> x >> y)) {
            std::cout << "bad line: " << line << std::endl;
            continue;
        }
        hypr.Reply("{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}");
        std::cout << "ok" << std::endl;
    }
    return 0;
}
