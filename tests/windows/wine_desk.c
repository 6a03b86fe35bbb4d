/* wine-desk.exe: does to the running program, from inside Wine, what a
 * Windows desk does to it, for the Wine tests.
 *   wine-desk dpi D        sends the program's window WM_DPICHANGED for D dots
 *                          per inch, suggesting its present top-left corner
 *   wine-desk mode W H     sets the primary screen's resolution
 *                          (ChangeDisplaySettingsEx), as a user would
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

/* The RECT a WM_DPICHANGED points at must be readable in the receiving
 * process: it is written into that process's memory. */
static int send_dpi(int dpi) {
    HWND hwnd = program_window();
    if (!hwnd) return fail("no program window");
    RECT r;
    GetWindowRect(hwnd, &r);
    DWORD pid = 0;
    GetWindowThreadProcessId(hwnd, &pid);
    HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) return fail("cannot open the program's process");
    void* remote = VirtualAllocEx(process, NULL, sizeof r, MEM_COMMIT, PAGE_READWRITE);
    if (!remote || !WriteProcessMemory(process, remote, &r, sizeof r, NULL))
        return fail("cannot write into the program's process");
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), (LPARAM)remote,
                             SMTO_NORMAL, 10000, &result))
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

int main(int argc, char** argv) {
    int r = 2;
    if (argc == 3 && strcmp(argv[1], "dpi") == 0) {
        r = send_dpi(atoi(argv[2]));
    } else if (argc == 4 && strcmp(argv[1], "mode") == 0) {
        r = set_mode(atoi(argv[2]), atoi(argv[3]));
    } else {
        printf("usage: wine-desk dpi D | mode W H\n");
    }
    fflush(stdout);
    return r;
}
