// Plays the scenario language against the main window on the headless
// platform, one line per step, and prints what the window shows.
#pragma once

#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ui/application.h"
#include "window/Pelvoran.h"

// The controls `click NAME` may name, by their names.
std::vector<ui::TControl*> ClickableControls(const TDLG_PELVORAN& form);

class ScenarioRunner {
  public:
    ScenarioRunner(std::istream& in, std::ostream& out, std::ostream& err);

    // Runs the whole scenario; returns the process exit code.
    int Run();

  private:
    // Reads and executes one line; false at the end of input or on an error.
    bool Step();
    bool Execute(const std::string& line);
    bool Fail(const std::string& message);
    void MoveCursor(int32_t x, int32_t y);
    void Dump();
    bool WriteBmp(const std::string& path);

    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    int lineNo_ = 0;
    bool failed_ = false;
    bool startRequested_ = false;
    bool pointerInside_ = false;
    std::unique_ptr<ui::TApplication> app_;
};
