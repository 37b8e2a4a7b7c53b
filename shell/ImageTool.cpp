/*
 * Copies a screen area into a device-dependent bitmap, turns such a bitmap into a packed DIB in
 * global memory, and writes that block to disk behind a bitmap file header. SaveBitmap drives the
 * second half: it takes the palette of a palette device, calls DDBToDIB, hands the block to
 * WriteDIB and frees it. DDBToDIB and WriteDIB both place the pixels at biSize plus
 * DibColorTableBytes, so the two must keep agreeing on that layout. Nothing is remembered between
 * calls.
 */
#include "shell/ImageTool.h"

#include <vector>

#include "framework/DC.h"
#include "framework/Wnd.h"

namespace
{
constexpr WORD kBitmapFileType = 0x4D42;  // "BM"
constexpr WORD kPaletteVersion = 0x300;
constexpr UINT kPaletteRoom = 256;
// The system palette's entries asked for; the last of the 256 is left out.
constexpr UINT kSystemPaletteEntries = 255;

// Depths of 1, 4 and 8 bits give 2, 16 and 256 entries; deeper pixels hold their colour themselves
// and need no table. The early return also keeps the shift count small.
DWORD colorCount(WORD nBitCount)
{
    if (nBitCount > 8)
        return 0;
    const DWORD dwColors = 1u << nBitCount;
    return dwColors > 256 ? 0 : dwColors;
}

// Rows of whole 32-bit words.
DWORD imageBytes(const BITMAPINFOHEADER& header)
{
    // Rounds a row up to a multiple of 32 bits: 10 pixels of 24 bits are 240 bits, rounded to 256,
    // so 32 bytes. A negative height marks a top-down image, so only its magnitude counts.
    DWORD dwSize = static_cast<DWORD>((header.biWidth * header.biBitCount + 31) & ~31) / 8 *
                   static_cast<DWORD>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    if (header.biCompression != BI_RGB)
        dwSize = dwSize * 3 / 2;
    return dwSize;
}
}

DWORD DibColorTableBytes(const BITMAPINFOHEADER& header)
{
    return colorCount(header.biBitCount) * sizeof(RGBQUAD);
}

bool CImageTool::CaptureScreen(CBitmap& bitmap, const RECT& rect)
{
    try
    {
        HDC hScreen = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
        if (!hScreen)
            return false;
        HDC hMemory = CreateCompatibleDC(hScreen);
        const int nWidth = rect.right - rect.left;
        const int nHeight = rect.bottom - rect.top;
        HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, nWidth, nHeight);
        bool bCopied = false;
        if (hMemory && hBitmap)
        {
            // From here the caller's object holds the bitmap, so it is not deleted below even when
            // the copy fails and the result is false.
            bitmap.Attach(hBitmap);
            HGDIOBJ hOld = SelectObject(hMemory, hBitmap);
            // Only the part on the screen is copied (a maximised window reaches past the screen's
            // edges by its frame); some systems copy nothing when the area reaches past them.
            RECT rcScreen = {GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
            // The virtual screen spans all monitors; its left and top are negative when a monitor
            // lies left of or above the primary one.
            rcScreen.right = rcScreen.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
            rcScreen.bottom = rcScreen.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
            RECT rcCopy = {};
            // The target offset keeps the picture aligned with rect: with rect.left at -8 and the
            // screen starting at 0, copying begins at column 8 of the bitmap. Without an overlap
            // the result stays false.
            if (IntersectRect(&rcCopy, &rect, &rcScreen))
                bCopied = BitBlt(hMemory, rcCopy.left - rect.left, rcCopy.top - rect.top, rcCopy.right - rcCopy.left,
                                 rcCopy.bottom - rcCopy.top, hScreen, rcCopy.left, rcCopy.top,
                                 SRCCOPY | CAPTUREBLT) != 0;
            // GetDIBits, which DDBToDIB uses later, needs a bitmap that is not selected into a
            // device context.
            SelectObject(hMemory, hOld);
        }
        else if (hBitmap)
        {
            DeleteObject(hBitmap);
        }
        if (hMemory)
            DeleteDC(hMemory);
        DeleteDC(hScreen);
        return bCopied;
    }
    catch (...)
    {
        return false;
    }
}

bool CImageTool::SaveBitmap(CWnd* pWnd, CBitmap& bitmap, const CString& strPath)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return false;
    CPalette palette;
    if (HDC hDC = GetDC(pWnd->GetSafeHwnd()))
    {
        // On a device without a palette the object stays empty, and DDBToDIB is given null and
        // uses the stock palette.
        if (GetDeviceCaps(hDC, RASTERCAPS) & RC_PALETTE)
        {
            // LOGPALETTE ends in an array declared with one entry, so header and entries share one
            // larger block.
            std::vector<BYTE> buffer(sizeof(LOGPALETTE) + kPaletteRoom * sizeof(PALETTEENTRY));
            auto* pLogPalette = reinterpret_cast<LOGPALETTE*>(buffer.data());
            pLogPalette->palVersion = kPaletteVersion;
            pLogPalette->palNumEntries = static_cast<WORD>(
                GetSystemPaletteEntries(hDC, 0, kSystemPaletteEntries, pLogPalette->palPalEntry));
            palette.CreatePalette(pLogPalette);
        }
        ReleaseDC(pWnd->GetSafeHwnd(), hDC);
    }
    HANDLE hDIB = DDBToDIB(bitmap, BI_RGB, palette.GetSafeHandle() ? &palette : nullptr);
    if (!hDIB)
        return false;
    bool bWritten = false;
    // The buffer takes 259 characters and the terminator. A longer path would be cut and name
    // another file, so nothing is written; the DIB is still freed.
    if (strPath.GetLength() < MAX_PATH)
    {
        wchar_t szPath[MAX_PATH] = {};
        lstrcpynW(szPath, strPath, MAX_PATH);
        bWritten = WriteDIB(szPath, hDIB);
    }
    GlobalFree(hDIB);
    // The palette object deletes its handle as it goes.
    return bWritten;
}

HANDLE CImageTool::DDBToDIB(CBitmap& bitmap, DWORD dwCompression, CPalette* pPalette)
{
    HPALETTE hPalette = pPalette ? static_cast<HPALETTE>(pPalette->GetSafeHandle())
                                 : static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
    BITMAP bm = {};
    if (!bitmap.GetBitmap(&bm))
        return nullptr;
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = bm.bmWidth;
    header.biHeight = bm.bmHeight;
    header.biPlanes = 1;
    // Planes times bits gives the depth of a pixel: 1 plane of 32 bits is 32, 4 planes of 1 bit
    // are 4.
    header.biBitCount = static_cast<WORD>(bm.bmPlanes * bm.bmBitsPixel);
    header.biCompression = dwCompression;
    const DWORD dwHeaderBytes = header.biSize + DibColorTableBytes(header);

    HDC hDC = GetDC(nullptr);
    // GetDIBits translates colours through the palette in the device context, so it is selected
    // first; each exit from here on must call release.
    HPALETTE hOldPalette = SelectPalette(hDC, hPalette, FALSE);
    RealizePalette(hDC);
    auto release = [&] {
        SelectPalette(hDC, hOldPalette, FALSE);
        ReleaseDC(nullptr, hDC);
    };

    HGLOBAL hDIB = GlobalAlloc(GMEM_FIXED, dwHeaderBytes);
    if (!hDIB)
    {
        release();
        return nullptr;
    }
    // The handle of a GMEM_FIXED block is its address, so no lock is needed yet.
    auto* pInfo = static_cast<BITMAPINFOHEADER*>(hDIB);
    *pInfo = header;
    // Without a pixel buffer the system only fills in the image size.
    GetDIBits(hDC, bitmap, 0, static_cast<UINT>(header.biHeight), nullptr, reinterpret_cast<BITMAPINFO*>(pInfo),
              DIB_RGB_COLORS);
    header = *pInfo;
    // The block's size below and the length WriteDIB writes both depend on this field, so it must
    // not stay 0.
    if (header.biSizeImage == 0)
        header.biSizeImage = imageBytes(header);

    // The block may move, so pInfo is stale until it is set again. On failure the old block still
    // exists and has to be freed.
    HGLOBAL hGrown = GlobalReAlloc(hDIB, dwHeaderBytes + header.biSizeImage, GMEM_MOVEABLE);
    if (!hGrown)
    {
        GlobalFree(hDIB);
        release();
        return nullptr;
    }
    hDIB = hGrown;
    auto* pBytes = static_cast<BYTE*>(GlobalLock(hDIB));
    pInfo = reinterpret_cast<BITMAPINFOHEADER*>(pBytes);
    *pInfo = header;
    const int nLines = GetDIBits(hDC, bitmap, 0, static_cast<UINT>(header.biHeight), pBytes + dwHeaderBytes,
                                 reinterpret_cast<BITMAPINFO*>(pInfo), DIB_RGB_COLORS);
    // The screen may leave alpha values (of icons drawn on it) in the fourth byte of a 32-bit
    // pixel, which this format reserves: image viewers would show those pixels transparent.
    if (pInfo->biBitCount == 32 && pInfo->biCompression == BI_RGB)
    {
        BYTE* pPixels = pBytes + dwHeaderBytes;
        // A pixel is stored as blue, green, red and the reserved byte, hence the start at 3 and
        // the step of 4.
        for (DWORD i = 3; i < pInfo->biSizeImage; i += 4)
            pPixels[i] = 0;
    }
    GlobalUnlock(hDIB);
    release();
    if (nLines == 0)
    {
        GlobalFree(hDIB);
        return nullptr;
    }
    return hDIB;
}

bool CImageTool::WriteDIB(LPCWSTR pszPath, HANDLE hDIB)
{
    if (!hDIB)
        return false;
    HANDLE hFile = CreateFileW(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    const auto* pInfo = static_cast<const BITMAPINFOHEADER*>(GlobalLock(hDIB));
    const DWORD dwHeaderBytes = pInfo->biSize + DibColorTableBytes(*pInfo);
    // The header and the pixels: the block's allocation may be larger than what it holds.
    const DWORD dwDibBytes = dwHeaderBytes + pInfo->biSizeImage;
    BITMAPFILEHEADER file = {};
    file.bfType = kBitmapFileType;
    // For 100 by 50 pixels of 24 bits: 15000 pixel bytes and a 40-byte header give a file size of
    // 15054 and a pixel offset of 54.
    file.bfSize = sizeof(BITMAPFILEHEADER) + dwDibBytes;
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + dwHeaderBytes;
    DWORD dwWritten = 0;
    bool bWritten = WriteFile(hFile, &file, sizeof(file), &dwWritten, nullptr) && dwWritten == sizeof(file);
    bWritten = bWritten && WriteFile(hFile, pInfo, dwDibBytes, &dwWritten, nullptr) && dwWritten == dwDibBytes;
    GlobalUnlock(hDIB);
    // CloseHandle stands first so that the file is closed even after a failed write.
    bWritten = CloseHandle(hFile) && bWritten;
    return bWritten;
}
