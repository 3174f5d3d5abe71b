/*
 * Draws a string, passing TextOut its byte count without the NUL.
 */
#include <cstring>

#include "../platform/gdi.h"
#include "draw.h"

void Text(HDC hDC, int x, int y, const char* text) { TextOut(hDC, x, y, text, int(std::strlen(text))); }
