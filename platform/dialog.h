// Dialogs from the templates of the resource script, at 2 pixels per dialog unit.
#pragma once
#include "types.h"

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE inst);
HWND CreateDialog(HINSTANCE inst, const char* templateName, HWND owner, FARPROC dlgProc);
int DialogBox(HINSTANCE inst, const char* templateName, HWND owner, FARPROC dlgProc);
BOOL EndDialog(HWND hDlg, int result);
