// Quillmark's window without our control layer: the same controls, font, menu and icon made
// with plain Win32 calls, shown and painted, then one turn of the message loop and out. Against
// it the benchmark shows what the layer itself costs; against the bare window, what the
// window's content costs.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace {

// Acts only on the window's destruction; the rest, menu commands included, gets the default
// handling, so choosing Exit or About has no effect here.
LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The control keeps the font's handle but does not own it, so the caller must keep the font alive
// as long as the control uses it.
HWND Child(HWND parent, const wchar_t* windowClass, const wchar_t* text, DWORD style, int left,
           int top, int width, int height, HFONT font, DWORD exStyle = 0) {
    HWND child = CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, left,
                                 top, width, height, parent, nullptr, nullptr, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, L"MAINICON");
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"PlainWindow";
    RegisterClassW(&windowClass);
    // The menu comes first because window creation takes it as an argument. Once attached, it and
    // its popups are destroyed with the window, so nothing frees them separately.
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 1000, L"E&xit");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    HMENU help = CreatePopupMenu();
    AppendMenuW(help, MF_STRING, 1001, L"&About");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Quillmark",
                                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 232, 158, 696, 480,
                                  nullptr, bar, instance, nullptr);
    // A negative height asks for characters 11 units high; a positive one would measure the whole
    // cell, internal leading included, and give smaller letters.
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    Child(window, L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 312, 48, 121, 21, font,
          WS_EX_CLIENTEDGE);
    Child(window, L"BUTTON", L"Description", BS_PUSHBUTTON | WS_TABSTOP, 312, 104, 75, 25, font);
    HWND list = Child(window, L"LISTBOX", L"", LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, 152,
                      200, 514, 161, font, WS_EX_CLIENTEDGE);
    SendMessageW(list, LB_SETITEMHEIGHT, 0, 13);
    Child(window, L"BUTTON", L"Bitmask columns", BS_GROUPBOX, 8, 40, 137, 145, font);
    const wchar_t* items[] = {L"sysobjects - sysstat2", L"sysconstraints - status",
                              L"sysdatabases - status", L"sysdatabases - status2",
                              L"sysdevices - status",   L"sysindexes - status",
                              L"sysindexes - status2"};
    // WS_GROUP on the first button starts one group for all seven, so checking one clears the
    // others. They are children of the window, not of the group box, so their positions are the
    // window's: the last top is 56 + 6 * 18 = 164, and that button ends at 182, inside the box's
    // bottom edge at 185.
    for (int i = 0; i < 7; ++i)
        Child(window, L"BUTTON", items[i], BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0), 16,
              56 + i * 18, 125, 18, font);
    Child(window, L"STATIC", L"Please enter sysstat2 number from sysobjects table:", SS_LEFT, 160,
          48, 141, 26, font);
    Child(window, L"STATIC", L"Meaning:", SS_LEFTNOWORDWRAP, 152, 184, 44, 13, font);
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    // The quit request is delivered once no other posted message waits; GetMessageW then returns 0
    // and the loop ends.
    PostQuitMessage(0);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The controls go with their parent, so the font is out of use before it is deleted.
    DestroyWindow(window);
    DeleteObject(font);
    return 0;
}
