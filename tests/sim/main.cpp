// pelvoran-sim: reads a scenario on standard input and prints what the main
// window shows. Options:
//   --color NAME=RRGGBB   a system colour (BtnFace, BtnShadow, BtnHighlight,
//                         WindowText), to match a real window's theme
//   --high-contrast       the system's high contrast setting is on
//   --controls            print "NAME x y w h" (client pixels) of the
//                         clickable controls and exit
//   --never-sleep         the system tells of no pointer motion, so the
//                         pointer sampler fires at every tick, also at rest
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tests/sim/scenario_runner.h"
#include "ui/platform/headless/headless.h"

namespace {

bool SetColor(const std::string& arg) {
    static const struct {
        const char* name;
        ui::platform::SysColor which;
    } kNames[] = {{"BtnFace", ui::platform::SysColor::BtnFace},
                  {"BtnShadow", ui::platform::SysColor::BtnShadow},
                  {"BtnHighlight", ui::platform::SysColor::BtnHighlight},
                  {"WindowText", ui::platform::SysColor::WindowText}};
    const size_t eq = arg.find('=');
    if (eq == std::string::npos || arg.size() - eq - 1 != 6) return false;
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(arg.c_str() + eq + 1, &end, 16);
    if (*end != '\0') return false;
    for (const auto& n : kNames) {
        if (arg.compare(0, eq, n.name) == 0) {
            ui::headless::SetSystemColor(n.which, static_cast<uint32_t>(rgb));
            return true;
        }
    }
    return false;
}

int PrintControls() {
    ui::TApplication app("HLV_Pelvoran");
    app.Initialize();
    TDLG_PELVORAN& form = app.CreateForm<TDLG_PELVORAN>();
    for (const ui::TControl* c : ClickableControls(form)) {
        const ui::Rect r = c->BoundsInForm();
        std::printf("%s %d %d %d %d\n", c->Name().c_str(), r.x, r.y, r.w, r.h);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool controls = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--controls") {
            controls = true;
        } else if (arg == "--never-sleep") {
            ui::headless::SetMotionEvents(false);
        } else if (arg == "--color" && i + 1 < argc && SetColor(argv[i + 1])) {
            ++i;
        } else if (arg == "--high-contrast") {
            ui::headless::SetHighContrast(true);
        } else {
            std::fprintf(
                stderr,
                "usage: pelvoran-sim [--color NAME=RRGGBB]... [--high-contrast] [--controls] "
                "[--never-sleep] "
                "< SCENARIO\n");
            return 2;
        }
    }
    if (controls) return PrintControls();
    ScenarioRunner runner(std::cin, std::cout, std::cerr);
    return runner.Run();
}
