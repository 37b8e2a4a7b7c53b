/*
 * Keeps a picture as a bitmap or an icon and paints it. LoadImage only measures the icon and
 * leaves the keeping to LoadIcon, whose handle then decides what GetWidth, GetHeight and Draw work
 * with. The object owns that handle and gives it up in releaseIcon. Drawing the icon uses it up,
 * so a second icon draw needs a new load, while a bitmap can be drawn repeatedly.
 */
#include "controls/TransBitmap.h"

#include "core/Log.h"
#include "framework/DC.h"
#include "framework/Module.h"

namespace {

const wchar_t kClassName[] = L"CTransBitmap";

HICON loadIconResource(UINT nIDResource, int cx, int cy)
{
    return static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource), IMAGE_ICON, cx, cy,
                                           LR_DEFAULTCOLOR));
}

} // namespace

CTransBitmap::~CTransBitmap()
{
    releaseIcon();
}

void CTransBitmap::releaseIcon()
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    // Null marks the icon as gone, so a second release, as in the destructor after Draw, does
    // nothing.
    m_hIcon = nullptr;
}

BOOL CTransBitmap::LoadBitmap(UINT nIDResource)
{
    releaseIcon();
    DeleteObject();
    m_nResourceID = nIDResource;
    return CBitmap::LoadBitmap(nIDResource);
}

bool CTransBitmap::GetIconSize(HICON hIcon, int& cx, int& cy)
{
    ICONINFO info = {};
    if (!::GetIconInfo(hIcon, &info))
        return false;
    BITMAP bitmap = {};
    if (info.hbmColor != nullptr) {
        ::GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
        cx = bitmap.bmWidth;
        cy = bitmap.bmHeight;
    } else {
        ::GetObjectW(info.hbmMask, sizeof bitmap, &bitmap);
        cx = bitmap.bmWidth;
        // A monochrome icon with a 32 x 64 mask is therefore 32 x 32.
        cy = bitmap.bmHeight / 2;
    }
    // The icon's information hands out copies of its bitmaps.
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    return true;
}

bool CTransBitmap::LoadImage(UINT nIDResource)
{
    // Size 0 x 0 without the default-size flag loads the icon at the size stored in the resource.
    // This copy serves only for measuring.
    HICON hIcon = loadIconResource(nIDResource, 0, 0);
    if (hIcon == nullptr) {
        CString strDetail;
        strDetail.Format(L"id=%d %d", nIDResource, ::GetLastError());
        WriteLog(eLogLevel_Error, strDetail, L"", kClassName, L"LoadImage", L"Error");
        return false;
    }
    int cx = 0;
    int cy = 0;
    const bool bSized = GetIconSize(hIcon, cx, cy);
    ::DestroyIcon(hIcon);
    if (!bSized)
        return false;
    return LoadIcon(nIDResource, cx, cy);
}

bool CTransBitmap::LoadIcon(UINT nIDResource, int cx, int cy)
{
    releaseIcon();
    m_nResourceID = nIDResource;
    m_nIconWidth = cx;
    m_nIconHeight = cy;
    m_hIcon = loadIconResource(nIDResource, cx, cy);
    if (m_hIcon == nullptr) {
        CString strDetail;
        strDetail.Format(L"id=%d cx=%d cy=%d", nIDResource, cx, cy);
        WriteLog(eLogLevel_Error, strDetail, L"", kClassName, L"LoadIcon", L"Error");
        return false;
    }
    return true;
}

int CTransBitmap::GetWidth() const
{
    return m_hIcon != nullptr ? m_nIconWidth : GetSize().cx;
}

int CTransBitmap::GetHeight() const
{
    return m_hIcon != nullptr ? m_nIconHeight : GetSize().cy;
}

void CTransBitmap::Draw(CDC* pDC, int x, int y, COLORREF clrTransparent, BOOL bIcon)
{
    if (bIcon && m_hIcon != nullptr) {
        pDC->DrawIconEx(x, y, m_hIcon, m_nIconWidth, m_nIconHeight, DI_NORMAL);
        releaseIcon();
        return;
    }
    if (GetSafeHandle() == nullptr)
        return;
    const int cx = GetWidth();
    const int cy = GetHeight();
    CDC imageDC;
    CDC maskDC;
    CBitmap mask;
    if (!imageDC.CreateCompatibleDC(pDC) || !maskDC.CreateCompatibleDC(pDC) ||
        !mask.CreateBitmap(cx, cy, 1, 1, nullptr))
        return;
    CBitmap* pOldImage = imageDC.SelectObject(this);
    CBitmap* pOldMask = maskDC.SelectObject(&mask);
    // Copying colour into monochrome turns the source's background colour white, all else black.
    const COLORREF clrOldImageBack = imageDC.SetBkColor(clrTransparent);
    maskDC.BitBlt(0, 0, cx, cy, &imageDC, 0, 0, SRCCOPY);
    imageDC.SetBkColor(clrOldImageBack);

    // A monochrome source is drawn in the destination's colours: 0 bits take the text colour, 1
    // bits the background colour. Black and white make it a plain AND mask.
    const COLORREF clrOldBack = pDC->SetBkColor(m_clrMaskBack);
    const COLORREF clrOldText = pDC->SetTextColor(m_clrMaskText);
    // For a destination D and a source S, the first XOR leaves D^S. The AND keeps that where the
    // mask is white and gives 0 where it is black. The second XOR makes D again in the first case
    // and S in the second, so only opaque pixels change.
    pDC->BitBlt(x, y, cx, cy, &imageDC, 0, 0, SRCINVERT);
    pDC->BitBlt(x, y, cx, cy, &maskDC, 0, 0, SRCAND);
    pDC->BitBlt(x, y, cx, cy, &imageDC, 0, 0, SRCINVERT);
    pDC->SetTextColor(clrOldText);
    pDC->SetBkColor(clrOldBack);

    // Both bitmaps leave their DCs first, since GDI does not delete a bitmap that is still
    // selected.
    maskDC.SelectObject(pOldMask);
    imageDC.SelectObject(pOldImage);
}
