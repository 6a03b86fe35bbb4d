// The program entry: one application, one main window, the loop.
#include "ui/application.h"
#include "window/Pelvoran.h"

int main(int /*argc*/, char** argv) {
    ui::TApplication Application(argv[0] ? argv[0] : "HLV_Pelvoran");
    if (!Application.Initialize()) return 1;
    try {
        Application.CreateForm<TDLG_PELVORAN>();
    } catch (const ui::Exception& e) {
        // The window was not kept: report and end without showing anything.
        Application.ShowException(e);
        return 0;
    }
    Application.Run();
    return 0;
}
