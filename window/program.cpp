#include "window/program.h"

#include "ui/application.h"
#include "window/Pelvoran.h"

int RunProgram(const std::string& programPath) {
    ui::TApplication Application(programPath);
    Application.WindowClass = kProgramName;
    if (!Application.Initialize()) return 1;
    try {
        Application.CreateForm<TDLG_PELVORAN>();
    } catch (const ui::Exception& e) {
        // The window was not kept: report and end without showing anything.
        // A program that never ran is a failure, whatever the user clicked.
        Application.ShowException(e);
        return 1;
    }
    Application.Run();
    return 0;
}
