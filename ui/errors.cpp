#include "ui/errors.h"

namespace ui {

EOSError::EOSError(uint32_t code, const std::string& systemText)
    : Exception(code ? "Systemfehler. Code: " + std::to_string(code) + ".\n" + systemText
                     : systemText),
      code_(code) {}

}  // namespace ui
