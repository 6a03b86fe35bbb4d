// Plays a scenario against the real program on a real X display and checks
// each `dump`/`bmp` pixel for pixel against pelvoran-sim's render of the same
// scenario up to that point.
#pragma once

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "tests/e2e/driver/image.h"
#include "tests/e2e/driver/xclient.h"
#include "window/sampling_period.h"

struct Options {
    bool wine = false;
    std::string program;
    std::string scenario;
    std::string sim;      // pelvoran-sim
    std::string simArgs;  // passed through to pelvoran-sim
    std::string caption;  // the main window's exact caption
    std::string boxCaption = "Hlv_pelvoran";
    std::string wineRun, wineStop;  // scripts that start and end a Wine program
    std::string straceLog;          // run under strace, check what it opened
    std::string outDir = ".";       // where mismatching pictures go
    // How long a pointer position is held: longer than one of the program's
    // sampling periods, so that its timer samples every position.
    int holdMs = static_cast<int>(SamplingPeriodMs * 3 / 2);
    int deadlineMs = 3000;  // how long a comparison may take to come true
    // The scenario's positions and sizes are the compositor's logical pixels
    // (a Wayland session at any scale); the X screen may be larger.
    bool logical = false;
};

class Player {
  public:
    explicit Player(Options options) : opt_(std::move(options)) {}
    // Plays the whole scenario; returns the process exit code.
    int Run();

  private:
    struct Control {
        int x, y, w, h;
    };

    bool Execute(const std::vector<std::string>& words);
    void Check(bool ok, const std::string& what);
    bool Error(const std::string& message);  // a scenario that cannot be played

    // Commands.
    bool Start();
    void Hold() const;
    int ScreenWidth() const;  // the width the program sees as its screen's
    bool Click(const std::string& name);
    bool Drag(int dx, int dy);
    bool CompareWithSim(const std::string& label, const std::string& bmpOut);
    bool ExpectAbove(bool above);
    bool WindowManagerAbove(bool above);
    bool ExpectBox(bool open);
    bool ExpectFrame();
    bool ExpectPlace();
    // The pointer rests for `seconds`; the program may be woken `most` times.
    bool ExpectRest(int seconds, int most);
    bool WindowManager(bool start);
    bool Resize(int width, int height);
    bool Session(const std::vector<std::string>& words);
    bool Close();
    bool Shot(const std::string& path);

    // Helpers.
    // In --logical mode: learns how many X pixels make one logical pixel
    // from a size the scenario states (logical) and the X server's (X).
    bool LearnScale(int logical, int x, const char* what);
    int ToX(int logical) const;
    int ToLogical(int x) const;
    // Moves the pointer to a logical position; the pointer helper takes
    // logical positions, XTest X ones. Returns where it is in X pixels.
    void MoveLogical(int lx, int ly, int& x, int& y);
    // At a dump in --logical mode at a scale other than 1: the centimetres
    // and metres shown equal those of the same path at scale 1, within the
    // rounding of whole pixels per centimetre.
    void CompareWithScaleOne(const std::string& label, const std::string& dump);
    bool LoadControls();
    bool RenderSim(Image& image, std::string& dumpLine);
    // pelvoran-sim's dump line for `input` (which must end in a dump).
    bool SimDump(const std::string& input, std::string& dumpLine);
    Image GrabClient();
    bool FindWineClient();
    // Under Wine: the window is told it is now on a screen of `dpi` dots per
    // inch (WM_DPICHANGED, sent by wine-desk.exe, whose path is
    // $PELVORAN_WINE_DESK); it must be laid out as the headless render at
    // that number, at the suggested place (its own top-left corner).
    bool WineDpiChange(int dpi, int dx, int dy);
    void StartChecks();
    // Whether the outer window (with any frame) is centred on the desktop as
    // the program centres it; `seen` says where it is.
    bool Centred(std::string& seen);
    bool ErrorBoxRect(int& x, int& y, int& w, int& h);
    void CheckStrace();
    void EndProgram();

    Options opt_;
    XClient x_;
    pid_t child_ = -1;
    bool exited_ = false;
    Window win_ = 0;
    int originX_ = 0, originY_ = 0;  // client area on the root
    int offsetX_ = 0, offsetY_ = 0;  // client area inside win_ (Wine draws its own frame)
    int clientW_ = 0, clientH_ = 0;
    int cursorX_ = 0, cursorY_ = 0;  // where the pointer starts
    // The monitor the scenario marked primary (width 0: none, the whole
    // root). The program's screen width is its width; Windows also measures
    // the desktop from its origin.
    int primaryX_ = 0, primaryY_ = 0, primaryW_ = 0;
    // Every monitor the scenario defined, on the root (empty: the root is one).
    struct MonitorRect {
        int x, y, w, h;
    };
    std::vector<MonitorRect> monitors_;
    std::vector<std::string> simLines_;
    std::map<std::string, Control> controls_;
    int line_ = 0;
    int passed_ = 0, failed_ = 0;
    int renders_ = 0;
    bool dragged_ = false;     // the runner's origin no longer matches the window
    pid_t wmPid_ = -1;         // a window manager the driver started
    int wineDpi_ = 96;         // dots per inch of the Wine prefix
    bool offersAbove_ = true;  // the window manager supports _NET_WM_STATE_ABOVE
    // The scenario expects the error box to hide the whole client area at
    // its next comparisons (expect-covered yes): they compare nothing and
    // say so, but do not fail for it.
    bool expectCovered_ = false;
    // --logical: X pixels to one logical pixel (0: not known yet).
    double scale_ = 0;
    bool logicalComparable_ = true;  // no click or drag yet (they move with the window)
};
