/*
 * Forwards drawing calls to GDI on one DC handle and settles who frees that handle. The forwarding
 * members fetch it through hdc(), which throws when nothing is attached. A CDC that still holds a
 * DC at destruction deletes it. The window DC classes obtain theirs in the constructor and detach
 * it in the destructor, before ~CDC runs, because such a DC must be released or ended, not
 * deleted. Calls that select an object or set a colour return the previous one, so that callers
 * can restore it.
 */
#include "framework/DC.h"

#include "framework/Exceptions.h"
#include "framework/TempMap.h"
#include "framework/Wnd.h"

// Construction

CDC::~CDC()
{
    DeleteDC();
}

CDC* CDC::FromHandle(HDC hDC)
{
    return hDC != nullptr ? AfxTemporaryObject<CDC, &CDC::m_hDC>(hDC) : nullptr;
}

BOOL CDC::Attach(HDC hDC)
{
    // A failed create or get call passes null here, so the object stays empty and the caller sees
    // FALSE; an attached DC is not replaced.
    if (hDC == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->GetSafeHdc() : nullptr));
}

BOOL CDC::DeleteDC()
{
    // Detach runs first, so m_hDC is already null when the DC is deleted and a second call returns
    // FALSE.
    return m_hDC != nullptr ? ::DeleteDC(Detach()) : FALSE;
}

// Attributes

int CDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(hdc(), nIndex); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(hdc()); }
COLORREF CDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(hdc(), crColor); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(hdc()); }
COLORREF CDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(hdc(), crColor); }
int CDC::GetBkMode() const { return ::GetBkMode(hdc()); }
int CDC::SetBkMode(int nBkMode) { return ::SetBkMode(hdc(), nBkMode); }
int CDC::SetROP2(int nDrawMode) { return ::SetROP2(hdc(), nDrawMode); }
int CDC::SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(hdc(), nStretchMode); }
UINT CDC::SetTextAlign(UINT nFlags) { return ::SetTextAlign(hdc(), nFlags); }

CPoint CDC::GetViewportOrg() const
{
    CPoint point;
    ::GetViewportOrgEx(hdc(), &point);
    return point;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    CPoint previous;
    ::SetViewportOrgEx(hdc(), x, y, &previous);
    return previous;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    CPoint previous;
    ::OffsetViewportOrgEx(hdc(), nWidth, nHeight, &previous);
    return previous;
}

int CDC::SetMapMode(int nMapMode) { return ::SetMapMode(hdc(), nMapMode); }

// Takes effect in MM_ISOTROPIC and MM_ANISOTROPIC, so call SetMapMode first; with MM_ISOTROPIC,
// set the window extent before the viewport extent.
CSize CDC::SetWindowExt(SIZE size)
{
    CSize previous;
    ::SetWindowExtEx(hdc(), size.cx, size.cy, &previous);
    return previous;
}

CSize CDC::SetViewportExt(SIZE size)
{
    CSize previous;
    ::SetViewportExtEx(hdc(), size.cx, size.cy, &previous);
    return previous;
}

BOOL CDC::GetTextMetrics(LPTEXTMETRICW lpMetrics) const { return ::GetTextMetricsW(hdc(), lpMetrics); }

CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const
{
    CSize size;
    ::GetTextExtentPoint32W(hdc(), lpszString, nCount, &size);
    return size;
}

int CDC::GetClipBox(LPRECT lpRect) const { return ::GetClipBox(hdc(), lpRect); }
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(hdc(), x, y); }

// Operations: objects and state

CPen* CDC::SelectObject(CPen* pPen)
{
    // Select the returned pen again before the new one is deleted, since a pen must not be deleted
    // while a DC still has it selected.
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(hdc(), pPen->GetSafeHandle())));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(hdc(), pBrush->GetSafeHandle())));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(hdc(), pFont->GetSafeHandle())));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    // A bitmap can be selected into memory DCs only, and into one at a time.
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(hdc(), pBitmap->GetSafeHandle())));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(::SelectObject(hdc(), pObject->GetSafeHandle()));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return CGdiObject::FromHandle(::SelectObject(hdc(), ::GetStockObject(nIndex)));
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    return CPalette::FromHandle(::SelectPalette(hdc(), *pPalette, bForceBackground));
}

UINT CDC::RealizePalette() { return ::RealizePalette(hdc()); }
int CDC::SaveDC() { return ::SaveDC(hdc()); }
// -1 restores the latest saved state; a value from SaveDC also drops the states saved after it.
BOOL CDC::RestoreDC(int nSavedDC) { return ::RestoreDC(hdc(), nSavedDC); }

int CDC::IntersectClipRect(LPCRECT lpRect)
{
    // This can only shrink the clip region; bracket it with SaveDC and RestoreDC to get the old
    // one back.
    return ::IntersectClipRect(hdc(), lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

// GDI copies the region, so the caller still owns hRgn; null removes the clipping.
int CDC::SelectClipRgn(HRGN hRgn) { return ::SelectClipRgn(hdc(), hRgn); }

// Operations: drawing

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null source serves raster operations that use no source, such as PATCOPY or BLACKNESS.
    return ::BitBlt(hdc(), x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->GetSafeHdc() : nullptr, xSrc, ySrc,
                    dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, int nSrcWidth,
                     int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(hdc(), x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->GetSafeHdc() : nullptr, xSrc,
                        ySrc, nSrcWidth, nSrcHeight, dwRop);
}

BOOL CDC::PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
{
    return ::PatBlt(hdc(), x, y, nWidth, nHeight, dwRop);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(hdc(), lpRect, *pBrush); }

// hdc() throws before anything changes; the background colour is put back so that later text
// output is not affected.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque text output of nothing fills with the background colour, no brush needed.
    COLORREF clrPrevious = ::SetBkColor(hdc(), clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, clrPrevious);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Fills exclude the right and bottom edges, so x = 10 and cx = 5 give right = 15 and paint
    // columns 10 to 14.
    CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(&rect, clr);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(hdc(), lpRect, *pBrush); }
BOOL CDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(hdc(), x1, y1, x2, y2); }
BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(hdc(), x1, y1, x2, y2); }
BOOL CDC::RoundRect(LPCRECT lpRect, POINT point)
{
    return ::RoundRect(hdc(), lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y);
}

CPoint CDC::MoveTo(int x, int y)
{
    CPoint previous;
    ::MoveToEx(hdc(), x, y, &previous);
    return previous;
}

BOOL CDC::LineTo(int x, int y) { return ::LineTo(hdc(), x, y); }
BOOL CDC::Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(hdc(), lpPoints, nCount); }
BOOL CDC::Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(hdc(), lpPoints, nCount); }
COLORREF CDC::SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(hdc(), x, y, crColor); }

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    CRect rect(lpRect);
    // For a 10 by 5 rectangle at 0,0 the top line covers x 0 to 8 and the left line y 0 to 3. The
    // right line at x 9 and the bottom line at y 4 run full length, so the top right and bottom
    // left corners take clrBottomRight.
    FillSolidRect(rect.left, rect.top, rect.Width() - 1, 1, clrTopLeft);
    FillSolidRect(rect.left, rect.top, 1, rect.Height() - 1, clrTopLeft);
    FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), clrBottomRight);
    FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, clrBottomRight);
}

BOOL CDC::DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(hdc(), lpRect, nEdge, nFlags); }
// Drawn by XOR, so the same call a second time erases the rectangle.
void CDC::DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(hdc(), lpRect); }

BOOL CDC::DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
{
    return ::DrawFrameControl(hdc(), lpRect, nType, nState);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(hdc(), x, y, hIcon); }

BOOL CDC::DrawIconEx(int x, int y, HICON hIcon, int cx, int cy, UINT nFlags)
{
    return ::DrawIconEx(hdc(), x, y, hIcon, cx, cy, 0, nullptr, nFlags);
}

// Operations: text

int CDC::DrawText(LPCWSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    return ::DrawTextW(hdc(), lpszString, nCount, lpRect, nFormat);
}

BOOL CDC::TextOut(int x, int y, LPCWSTR lpszString, int nCount)
{
    return ::TextOutW(hdc(), x, y, lpszString, nCount);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCWSTR lpszString, UINT nCount,
                     const INT* lpDxWidths)
{
    return ::ExtTextOutW(hdc(), x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

// Implementation

HDC CDC::hdc() const
{
    // Without this check GDI would merely fail on the null handle and the mistake could go
    // unnoticed.
    if (m_hDC == nullptr)
        AfxThrowInvalidArgException();
    return m_hDC;
}

// Window DCs: each releases what it obtained and leaves nothing for ~CDC to delete.

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd->GetSafeHwnd())
{
    // BeginPaint also validates the update region; without it Windows would keep sending WM_PAINT.
    // m_ps must last until EndPaint, which takes it back.
    Attach(::BeginPaint(m_hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    // ~CDC runs after this body and would delete the DC if it were still attached.
    Detach();
    ::EndPaint(m_hWnd, &m_ps);
}

// With a null window, GetDC gives a DC for the whole screen.
CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr)
{
    // The origin is the window's corner, not the client area's, so coordinates count the border
    // and caption.
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}
