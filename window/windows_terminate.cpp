// The Windows program's end after an uncaught exception.
//
// NOTE: libstdc++'s default terminate handler writes the demangled type of
// an uncaught exception to standard error, which a GUI program does not
// have; its demangler is about 45 KB of the program. This definition takes
// its place (the library's own is then not linked): the program still ends
// abnormally, as it would, without the message nobody could read.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
}  // namespace __gnu_cxx
