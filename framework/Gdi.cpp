/*
 * Wraps GDI handles in C++ objects: each Create or Load method asks Win32 for a handle and passes
 * it straight to Attach, which turns a null result into FALSE. The handle sits in the base class's
 * m_hObject, and queries reach it through handle(), so they throw when nothing is attached. The
 * FromHandle functions take another path: they wrap a handle that is owned elsewhere, and give
 * null for null.
 */
#include "framework/Gdi.h"

#include "framework/DC.h"
#include "framework/Exceptions.h"
#include "framework/Module.h"
#include "framework/TempMap.h"

// CGdiObject

CGdiObject* CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return hObject != nullptr ? AfxTemporaryObject<CGdiObject, &CGdiObject::m_hObject>(hObject) : nullptr;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // An object holds at most one handle: an old one has to go through DeleteObject or Detach
    // before another Create or Load on the same object can succeed.
    if (hObject == nullptr || m_hObject != nullptr)
        return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    return hObject;
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    return ::GetObjectW(handle(), nCount, lpObject);
}

BOOL CGdiObject::DeleteObject()
{
    // Detach clears m_hObject before GDI sees the handle, so a second call, or the destructor
    // after an explicit call, finds null and does nothing. The object must not be selected into a
    // device context at this point.
    return m_hObject != nullptr ? ::DeleteObject(Detach()) : FALSE;
}

BOOL CGdiObject::CreateStockObject(int nIndex)
{
    // Stock objects belong to the system; deleting one at destruction is harmless.
    return Attach(::GetStockObject(nIndex));
}

HGDIOBJ CGdiObject::handle() const
{
    if (m_hObject == nullptr)
        AfxThrowInvalidArgException();
    return m_hObject;
}

// CPen

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor)
{
    // A constructor has no result to return, so a failed creation shows only as a null
    // GetSafeHandle().
    CreatePen(nPenStyle, nWidth, crColor);
}

CPen* CPen::FromHandle(HPEN hPen)
{
    return hPen != nullptr ? AfxTemporaryObject<CPen, &CPen::m_hObject>(hPen) : nullptr;
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    return Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

// CBrush

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush* CBrush::FromHandle(HBRUSH hBrush)
{
    return hBrush != nullptr ? AfxTemporaryObject<CBrush, &CBrush::m_hObject>(hBrush) : nullptr;
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF crColor)
{
    return Attach(::CreateHatchBrush(nIndex, crColor));
}

BOOL CBrush::CreatePatternBrush(HBITMAP hBitmap)
{
    // The brush does not take over hBitmap: deleting the brush leaves the bitmap to its owner.
    return Attach(::CreatePatternBrush(hBitmap));
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    return Attach(::GetSysColorBrush(nIndex));
}

// CFont

CFont* CFont::FromHandle(HFONT hFont)
{
    return hFont != nullptr ? AfxTemporaryObject<CFont, &CFont::m_hObject>(hFont) : nullptr;
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* lpLogFont)
{
    return Attach(::CreateFontIndirectW(lpLogFont));
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight, BYTE bItalic,
                       BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet, BYTE nOutPrecision, BYTE nClipPrecision,
                       BYTE nQuality, BYTE nPitchAndFamily, LPCWSTR lpszFacename)
{
    return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic, bUnderline,
                                cStrikeOut, nCharSet, nOutPrecision, nClipPrecision, nQuality, nPitchAndFamily,
                                lpszFacename));
}

BOOL CFont::CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC)
{
    HDC hDC = pDC != nullptr ? pDC->GetSafeHdc() : ::GetDC(nullptr);
    LOGFONTW lf = {};
    // nPointSize is in tenths of a point and an inch has 72 points, hence 720: 120 (12 points) at
    // 96 pixels per inch gives 16. The minus sign asks for character height rather than cell
    // height.
    lf.lfHeight = -::MulDiv(nPointSize, ::GetDeviceCaps(hDC, LOGPIXELSY), 720);
    lf.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(lf.lfFaceName, lpszFaceName, LF_FACESIZE);
    if (pDC == nullptr)
        ::ReleaseDC(nullptr, hDC);
    return CreateFontIndirect(&lf);
}

int CFont::GetLogFont(LOGFONTW* pLogFont) const
{
    return GetObject(sizeof(LOGFONTW), pLogFont);
}

// CBitmap

CBitmap* CBitmap::FromHandle(HBITMAP hBitmap)
{
    return hBitmap != nullptr ? AfxTemporaryObject<CBitmap, &CBitmap::m_hObject>(hBitmap) : nullptr;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCEW(nIDResource));
}

BOOL CBitmap::LoadBitmap(LPCWSTR lpszResourceName)
{
    return Attach(::LoadBitmapW(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CBitmap::LoadOEMBitmap(UINT nIDBitmap)
{
    return Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(nIDBitmap)));
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // The bitmap takes its colour format from the DC: a memory DC still holding its initial bitmap
    // yields a monochrome one.
    return Attach(::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight));
}

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject(sizeof(BITMAP), pBitMap);
}

CSize CBitmap::GetSize() const
{
    // Zeroed first, so a failed query gives a size of 0 by 0; with no handle attached GetBitmap
    // throws instead.
    BITMAP bm = {};
    GetBitmap(&bm);
    return CSize(bm.bmWidth, bm.bmHeight);
}

// CPalette

CPalette* CPalette::FromHandle(HPALETTE hPalette)
{
    return hPalette != nullptr ? AfxTemporaryObject<CPalette, &CPalette::m_hObject>(hPalette) : nullptr;
}

BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette)
{
    return Attach(::CreatePalette(lpLogPalette));
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(pDC->GetSafeHdc()));
}

int CPalette::GetEntryCount() const
{
    WORD nEntries = 0;
    // For a palette, GetObject writes just a WORD with the number of entries; it stays 0 on
    // failure.
    GetObject(sizeof(nEntries), &nEntries);
    return nEntries;
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
{
    return ::GetPaletteEntries(static_cast<HPALETTE>(handle()), nStartIndex, nNumEntries, lpPaletteColors);
}
