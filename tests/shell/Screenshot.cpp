/*
 * Copies a window's rectangle from the screen into a 24-bit bitmap and saves it as a BMP file. The
 * pixels are read from the screen, so whatever covers the window is in the picture too. File
 * header, info header and pixel rows are joined in one string, written, and read back, and the
 * sizes decide the result.
 */
#include "tests/shell/Screenshot.h"

#include <vector>

#include "framework/String.h"
#include "tests/support/FileBytes.h"

bool SaveScreenshot(HWND hWnd, LPCWSTR pszName)
{
    RECT rc = {};
    GetWindowRect(hWnd, &rc);
    // A maximised window reaches past the screen by its frame.
    rc.left = std::max(rc.left, 0L);
    rc.top = std::max(rc.top, 0L);
    rc.right = std::min(rc.right, static_cast<LONG>(GetSystemMetrics(SM_CXSCREEN)));
    rc.bottom = std::min(rc.bottom, static_cast<LONG>(GetSystemMetrics(SM_CYSCREEN)));
    const int nWidth = rc.right - rc.left;
    const int nHeight = rc.bottom - rc.top;
    if (nWidth <= 0 || nHeight <= 0)
        return false;

    HDC hScreen = GetDC(nullptr);
    HDC hMemory = CreateCompatibleDC(hScreen);
    BITMAPINFOHEADER header = {sizeof(header), nWidth, nHeight, 1, 24, BI_RGB};
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(hScreen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &pBits,
                                       nullptr, 0);
    HGDIOBJ hOld = SelectObject(hMemory, hBitmap);
    BitBlt(hMemory, 0, 0, nWidth, nHeight, hScreen, rc.left, rc.top, SRCCOPY);
    // GDI may still hold the BitBlt in its batch, so it is flushed before pBits is read directly.
    GdiFlush();
    // Rows are padded to a multiple of four bytes: a width of 3 takes 9 bytes, rounded up to 12.
    const DWORD dwImage = static_cast<DWORD>(((nWidth * 3 + 3) & ~3) * nHeight);
    BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(header) + dwImage), 0, 0,
                             sizeof(BITMAPFILEHEADER) + sizeof(header)};
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes.append(static_cast<const char*>(pBits), dwImage);
    // The bitmap must leave the DC before it can be deleted, and pBits ends with it.
    SelectObject(hMemory, hOld);
    DeleteObject(hBitmap);
    DeleteDC(hMemory);
    ReleaseDC(nullptr, hScreen);

    CreateDirectoryW(VX_SHELL_SCREEN_DIR, nullptr);
    const CString strPath = CString(VX_SHELL_SCREEN_DIR) + pszName;
    WriteBytes(strPath, bytes);
    return ReadBytes(strPath).size() == bytes.size();
}
