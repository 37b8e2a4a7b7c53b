/*
 * Turns drawing into arrays of COLORREF values and writes such arrays as BMP files. Painting goes
 * into an off-screen bitmap whose memory is then read directly; capturing a window is the same
 * path with a paint routine that copies from the window's DC.
 */
#include "tests/support/WindowPicture.h"

namespace {

// Reads a 32-bit top-down section of the DC's size into a picture.
WindowPicture readSection(int cx, int cy, const DWORD* pBits)
{
    WindowPicture picture;
    picture.cx = cx;
    picture.cy = cy;
    picture.pixels.reserve(static_cast<size_t>(cx) * cy);
    for (int i = 0; i < cx * cy; ++i)
    {
        const DWORD dw = pBits[i];
        // The bitmap stores blue in the lowest byte, COLORREF stores red there: 0x00112233 has red
        // 0x11 and blue 0x33 and becomes 0x00332211.
        picture.pixels.push_back(RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF));
    }
    return picture;
}

}  // namespace

void PumpThreadMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

WindowPicture CapturePainting(int cx, int cy, const std::function<void(HDC)>& paint)
{
    BITMAPINFO info = {};
    // The negative height puts the top row first. At 32 bits a row needs no padding, so pixel (x,
    // y) is at y * cx + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HDC hMem = ::CreateCompatibleDC(nullptr);
    if (!hBitmap || !hMem)
    {
        if (hBitmap)
            ::DeleteObject(hBitmap);
        if (hMem)
            ::DeleteDC(hMem);
        // A failure shows as an empty picture with cx and cy 0, on which At must not be called.
        return {};
    }
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    // GDI may hold drawing calls back in a batch, so the flush has to come between paint and
    // reading the bits.
    paint(hMem);
    ::GdiFlush();
    WindowPicture picture = readSection(cx, cy, static_cast<const DWORD*>(pBits));
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    ::DeleteObject(hBitmap);
    return picture;
}

WindowPicture CaptureWindow(HWND hWnd)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    // Handles what the repaint left in the queue before the window is measured and copied.
    PumpThreadMessages();
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    // The window's own pixels through its DC: the screen may show them a moment later.
    HDC hWindow = ::GetWindowDC(hWnd);
    WindowPicture picture = CapturePainting(rc.right - rc.left, rc.bottom - rc.top, [&](HDC hDC) {
        ::BitBlt(hDC, 0, 0, rc.right - rc.left, rc.bottom - rc.top, hWindow, 0, 0, SRCCOPY);
    });
    ::ReleaseDC(hWnd, hWindow);
    return picture;
}

bool SaveBitmapFile(const WindowPicture& picture, LPCWSTR pszPath)
{
    // BMP rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride of 16, 4
    // pixels take 12 and stay at 12.
    const int nStride = (picture.cx * 3 + 3) & ~3;
    const DWORD cbImage = static_cast<DWORD>(nStride * picture.cy);
    BITMAPINFOHEADER header = {sizeof header, picture.cx, picture.cy, 1, 24, BI_RGB, cbImage, 0, 0, 0, 0};
    BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(sizeof file + sizeof header + cbImage), 0, 0,
                             sizeof file + sizeof header};
    std::vector<BYTE> rows(cbImage, 0);
    for (int y = 0; y < picture.cy; ++y)
    {
        BYTE* pRow = &rows[static_cast<size_t>(picture.cy - 1 - y) * nStride];  // bottom row first
        for (int x = 0; x < picture.cx; ++x)
        {
            const COLORREF clr = picture.At(x, y);
            // BMP wants blue, green, red; the padding bytes keep the 0 they were filled with.
            pRow[3 * x] = GetBValue(clr);
            pRow[3 * x + 1] = GetGValue(clr);
            pRow[3 * x + 2] = GetRValue(clr);
        }
    }
    HANDLE hFile = ::CreateFileW(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD dw = 0;
    // The first failed write skips the others, and the handle is closed either way.
    const bool bWritten = ::WriteFile(hFile, &file, sizeof file, &dw, nullptr) &&
                          ::WriteFile(hFile, &header, sizeof header, &dw, nullptr) &&
                          ::WriteFile(hFile, rows.data(), cbImage, &dw, nullptr);
    ::CloseHandle(hFile);
    return bWritten;
}
