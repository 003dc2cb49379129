// Asks the window with the given title for its UI Automation root, as a
// screen reader does when it first meets the window; the program then
// starts to raise UI Automation events. Exits 2 if there is no such window.

#include <windows.h>
#include <uiautomation.h>

#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        fputs("usage: uia_root TITLE\n", stderr);
        return 1;
    }
    HWND window = FindWindowW(nullptr, argv[1]);
    if (!window) {
        fputs("uia_root: no window with that title\n", stderr);
        return 2;
    }
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(window, WM_GETOBJECT, 0, UiaRootObjectId, SMTO_ABORTIFHUNG, 10000, &result)) {
        fputs("uia_root: the window did not answer\n", stderr);
        return 3;
    }
    return 0;
}
