// Pictures of what windows and painting routines drew, for GUI tests: the pixels read back as
// COLORREF values, and saved as BMP files that someone looks at.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

struct WindowPicture
{
    int cx = 0;
    int cy = 0;
    std::vector<COLORREF> pixels;  // rows from the top

    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * cx + x]; }
};

// Runs this thread's posted and sent messages until none is left (no pre-translation).
void PumpThreadMessages();

// The window as it draws itself, frame included, after a synchronous repaint of it and its children.
WindowPicture CaptureWindow(HWND hWnd);

// What paint draws into a fresh 32-bit bitmap of cx x cy pixels, selected into a memory DC.
WindowPicture CapturePainting(int cx, int cy, const std::function<void(HDC)>& paint);

// A 24-bit BMP file of the picture; false when it cannot be written.
bool SaveBitmapFile(const WindowPicture& picture, LPCWSTR pszPath);
