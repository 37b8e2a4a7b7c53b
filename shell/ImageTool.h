// Pictures of the screen as Windows bitmap files: a screen area copied into a bitmap, converted to
// a device-independent bitmap and written with its file header.
#pragma once

#include <windows.h>

#include "framework/Gdi.h"
#include "framework/String.h"

class CWnd;

class CImageTool
{
public:
    virtual ~CImageTool() = default;

    // The screen area rect (layered windows included) into a new bitmap attached to bitmap.
    bool CaptureScreen(CBitmap& bitmap, const RECT& rect);
    // Writes bitmap to strPath in the colours of pWnd's device; true only when the file was
    // written whole. Paths of MAX_PATH characters or more are not written.
    bool SaveBitmap(CWnd* pWnd, CBitmap& bitmap, const CString& strPath);
    // A packed DIB (header, colour table, pixels) in global memory, or null; the caller frees it.
    HANDLE DDBToDIB(CBitmap& bitmap, DWORD dwCompression, CPalette* pPalette);
    // The packed DIB with a bitmap file header in front; false when the file could not be
    // created or written whole.
    bool WriteDIB(LPCWSTR pszPath, HANDLE hDIB);
};

// Bytes of the colour table of a DIB header: 2^bits entries up to 8 bits per pixel, else none.
DWORD DibColorTableBytes(const BITMAPINFOHEADER& header);
