// The program entry, the same on every platform.
#include "window/program.h"

int main(int /*argc*/, char** argv) {
    return RunProgram(argv[0] ? argv[0] : kProgramName);
}
