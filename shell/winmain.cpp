/*
 * Starts the program and runs it until it quits. A splash picture is put up first, then the shared
 * font and brush are made, the window classes are registered and the main window is created. After
 * that the message loop feeds WNDPROC and the other window procedures, until ObliterateMemory
 * posts the quit message.
 */
#include "../controls/controls.h"
#include "../draw/draw.h"
#include "../platform/gdi.h"
#include "../platform/window.h"
#include "../scoring/highscores.h"
#include "shell.h"

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char*, int nCmdShow) {
    HWND hSplash = CreateWindow("STATIC", "First", 0, 201, 100, 150, 160, nullptr, nullptr, hInstance, nullptr);
    // A null window gives the device context of the whole screen, so the picture is placed at the
    // same screen coordinates as the splash window, 201 and 100.
    HDC hTheDC = GetDC(nullptr);
    DrawColorBitmap(hSplash, "Firstbmp", 201, 100, hTheDC);
    ReleaseDC(nullptr, hTheDC);

    ButtonSt[BT_PUTT] = 1;  // no putt before the first game
    hFont = CreateFont(15, 5, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS,
                       DEFAULT_QUALITY, FF_ROMAN | DEFAULT_PITCH, "Times New Roman");
    hBackground = LoadBitmap(hInstance, "BrackleBrush");
    // The brush must exist before the class table below, which copies its handle as the main
    // window's background. ObliterateMemory deletes both brush and bitmap at shutdown.
    hBrush = CreatePatternBrush(hBackground);

    // Under 16-bit Windows a second instance shares the classes of the first; Win32 passes null
    // here, so registration always runs.
    if (!hPrevInstance) {
        struct {
            const char* name;
            WindowProc proc;
            HBRUSH background;
            const char* icon;
            const char* menu;
        } classes[] = {
            {"BrackleClass", WNDPROC, hBrush, "BrackleIcon", "BrackleMenu"},
            {"AbtDlgClass", ABTDLGPROC, HBRUSH(GetStockObject(LTGRAY_BRUSH)), nullptr, nullptr},
            {"HighScoreDlgClass", HIGHSCOREDLGPROC, HBRUSH(GetStockObject(LTGRAY_BRUSH)), nullptr, nullptr},
            {"OptionsDlgClass", OPTIONSDLGPROC, HBRUSH(GetStockObject(LTGRAY_BRUSH)), nullptr, nullptr},
            {"NewGameDlgClass", NEWGAMEDLGPROC, HBRUSH(GetStockObject(LTGRAY_BRUSH)), nullptr, nullptr},
            {"EndGameClass", ENDGAMEDLGPROC, HBRUSH(GetStockObject(LTGRAY_BRUSH)), nullptr, nullptr},
            {"Button", BUTTONPROC, nullptr, nullptr, nullptr},
            {"Check", CHECKPROC, nullptr, nullptr, nullptr},
            {"Option", OPTIONPROC, nullptr, nullptr, nullptr},
            {"Generic", GENERICPROC, nullptr, nullptr, nullptr},
        };
        for (const auto& c : classes) {
            WNDCLASS wc;
            wc.style = CS_HREDRAW | CS_VREDRAW;
            wc.lpfnWndProc = c.proc;
            wc.cbClsExtra = 0;
            wc.cbWndExtra = 30;
            wc.hInstance = hInstance;
            wc.hIcon = nullptr;
            wc.hbrBackground = c.background;
            wc.lpszMenuName = c.menu;
            wc.lpszClassName = c.name;
            RegisterClass(&wc);
        }
    }

    // WM_CREATE is handled before this call returns, loading settings and sounds, so the splash
    // stays up through that work and goes only afterwards.
    HWND hWnd = CreateDialog(hInstance, "BrackleClass", nullptr, nullptr);
    DestroyWindow(hSplash);
    ShowWindow(hWnd, nCmdShow);
    UpdateWindow(hWnd);

    MSG msg;
    // GetMessage returns zero for WM_QUIT, whose wParam carries the exit code given to
    // PostQuitMessage.
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return int(msg.wParam);
}
