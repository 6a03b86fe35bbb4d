/* wine-desk.exe: does to the running program, from inside Wine, what a
 * Windows desk does to it, for the Wine tests, and reads what Windows knows.
 *   wine-desk dpi D [DX DY]  sends the program's window WM_DPICHANGED for D
 *                          dots per inch, suggesting its present top-left
 *                          corner moved by DX, DY (as a move to another
 *                          monitor would), and prints the suggestion
 *   wine-desk mode W H     sets the primary screen's resolution
 *                          (ChangeDisplaySettingsEx), as a user would
 *   wine-desk minimize     minimises the application as a taskbar or Win+M
 *                          does: ShowWindow(SW_MINIMIZE) on its window
 *   wine-desk restore syscommand | show
 *                          restores it: WM_SYSCOMMAND SC_RESTORE, or
 *                          ShowWindow(SW_RESTORE) as a taskbar button does
 *   wine-desk box          prints the open error box's text, and whether it
 *                          lies above the tool window in Windows' own order
 *                          of windows ("box above" or "box below")
 * (No system colours: Wine 8.0 tells a running program of new ones with
 * WM_SYSCOLORCHANGE, but its GetSysColor keeps the old ones.)
 * Prints one line saying what it did; exits 1 when it could not. */
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int fail(const char* what) {
    printf("wine-desk: %s (error %lu)\n", what, (unsigned long)GetLastError());
    fflush(stdout);
    return 1;
}

static HWND program_window(void) {
    return FindWindowW(L"PelvoranToolWindow", NULL);
}

static HWND application_window(void) {
    return FindWindowW(L"PelvoranApplication", NULL);
}

/* The standard message box (dialog class #32770) the application owns. */
static HWND error_box(HWND app) {
    HWND w = NULL;
    while ((w = FindWindowExW(NULL, w, L"#32770", NULL)) != NULL) {
        if (GetWindow(w, GW_OWNER) == app && IsWindowVisible(w)) return w;
    }
    return NULL;
}

/* The RECT a WM_DPICHANGED points at must be readable in the receiving
 * process: it is written into that process's memory. */
static int send_dpi(int dpi, int dx, int dy) {
    HWND hwnd = program_window();
    if (!hwnd) return fail("no program window");
    RECT r;
    GetWindowRect(hwnd, &r);
    OffsetRect(&r, dx, dy);
    printf("wine-desk: suggested %ld,%ld\n", r.left, r.top);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return fail("cannot open the program's process");
    void* remote = VirtualAllocEx(process, NULL, sizeof r, MEM_COMMIT, PAGE_READWRITE);
    if (!remote || !WriteProcessMemory(process, remote, &r, sizeof r, NULL))
        return fail("cannot write into the program's process");
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), (LPARAM)remote, SMTO_NORMAL,
                             10000, &result))
        return fail("WM_DPICHANGED not answered");
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    CloseHandle(process);
    GetWindowRect(hwnd, &r);
    printf("wine-desk: dpi %d sent; window now %ld,%ld %ldx%ld\n", dpi, r.left, r.top,
           r.right - r.left, r.bottom - r.top);
    return 0;
}

static int set_mode(int w, int h) {
    DEVMODEW mode;
    memset(&mode, 0, sizeof mode);
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = (DWORD)w;
    mode.dmPelsHeight = (DWORD)h;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    const LONG r = ChangeDisplaySettingsExW(NULL, &mode, NULL, 0, NULL);
    if (r != DISP_CHANGE_SUCCESSFUL) {
        printf("wine-desk: ChangeDisplaySettingsEx to %dx%d gave %ld\n", w, h, r);
        return 1;
    }
    printf("wine-desk: screen now %dx%d\n", GetSystemMetrics(SM_CXSCREEN),
           GetSystemMetrics(SM_CYSCREEN));
    return 0;
}

static int minimize_or_restore(const char* how) {
    HWND app = application_window();
    if (!app) return fail("no application window");
    if (strcmp(how, "minimize") == 0) {
        ShowWindow(app, SW_MINIMIZE);
    } else if (strcmp(how, "syscommand") == 0) {
        if (!PostMessageW(app, WM_SYSCOMMAND, SC_RESTORE, 0))
            return fail("WM_SYSCOMMAND not posted");
    } else if (strcmp(how, "show") == 0) {
        ShowWindow(app, SW_RESTORE);
    } else {
        printf("wine-desk: no such restore: %s\n", how);
        return 2;
    }
    printf("wine-desk: %s done\n", how);
    return 0;
}

/* The box's text as UTF-8 on one line (line breaks as \n), then where it
 * lies: top-level windows are listed from the top down. */
static int show_box(void) {
    HWND app = application_window(), main = program_window();
    HWND box = error_box(app);
    if (!box) return fail("no error box is open");
    wchar_t text[1024];
    GetDlgItemTextW(box, 0xFFFF, text, (int)(sizeof text / sizeof text[0]));
    char utf8[4096];
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, (int)sizeof utf8, NULL, NULL);
    printf("wine-desk: box text: ");
    for (const char* c = utf8; *c; ++c) {
        if (*c == '\n') {
            printf("\\n");
        } else if (*c != '\r') {
            putchar(*c);
        }
    }
    printf("\n");
    for (HWND w = GetTopWindow(NULL); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (w == box || w == main) {
            printf("wine-desk: box %s\n", w == box ? "above" : "below");
            return 0;
        }
    }
    return fail("neither the box nor the tool window is in the order of windows");
}

int main(int argc, char** argv) {
    int r = 2;
    if ((argc == 3 || argc == 5) && strcmp(argv[1], "dpi") == 0) {
        r = send_dpi(atoi(argv[2]), argc == 5 ? atoi(argv[3]) : 0, argc == 5 ? atoi(argv[4]) : 0);
    } else if (argc == 4 && strcmp(argv[1], "mode") == 0) {
        r = set_mode(atoi(argv[2]), atoi(argv[3]));
    } else if (argc == 2 && strcmp(argv[1], "minimize") == 0) {
        r = minimize_or_restore(argv[1]);
    } else if (argc == 3 && strcmp(argv[1], "restore") == 0) {
        r = minimize_or_restore(argv[2]);
    } else if (argc == 2 && strcmp(argv[1], "box") == 0) {
        r = show_box();
    } else {
        printf(
            "usage: wine-desk dpi D [DX DY] | mode W H | minimize | restore syscommand|show | "
            "box\n");
    }
    fflush(stdout);
    return r;
}
