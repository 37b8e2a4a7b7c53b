/*
 * Paints an icon with a label placed by style and alignment. SetImageInfo and SetIcon both load
 * through loadIcon, which replaces the handle the control owns, measures it and asks for a
 * repaint; SetIcon leaves the label as it was.
 */
#include "controls/StaticIcon.h"

#include "controls/TransBitmap.h"
#include "framework/Module.h"

CStaticIcon::~CStaticIcon()
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
}

BEGIN_MESSAGE_MAP(CStaticIcon, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CStaticIcon::SetImageInfo(const StaticImageInfo& info)
{
    m_strText = info.strText;
    m_rcText = info.rcText;
    m_nTextStyle = info.nTextStyle;
    m_nTextAlign = info.nTextAlign;
    loadIcon(static_cast<UINT>(info.nIconID));
}

void CStaticIcon::SetIcon(UINT nIconID)
{
    loadIcon(nIconID);
}

void CStaticIcon::loadIcon(UINT nIconID)
{
    if (m_hIcon != nullptr)
        ::DestroyIcon(m_hIcon);
    // Without LR_SHARED the icon is the control's own, hence the DestroyIcon calls here and in the
    // destructor.
    m_hIcon = static_cast<HICON>(
        ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIconID), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    // The sizes are cleared first so that a failed load doesn't keep those of the previous icon.
    m_nIconWidth = 0;
    m_nIconHeight = 0;
    if (m_hIcon != nullptr)
        CTransBitmap::GetIconSize(m_hIcon, m_nIconWidth, m_nIconHeight);
    Invalidate(TRUE);
}

CRect CStaticIcon::LabelRect(const CRect& rcText, int nTextStyle, int nTextAlign, int nTextWidth)
{
    if (nTextStyle == 1)
        return CRect(rcText.left + 25, rcText.top + 2, rcText.right, rcText.bottom);
    if (nTextStyle == 2) {
        if (nTextAlign == 0)
            return CRect(rcText.left + 25, rcText.top, rcText.right - 20, rcText.bottom);
        if (nTextAlign == 1)
            return CRect(rcText.left + 10, rcText.top, rcText.right, rcText.bottom);
        // Centres the text by moving only the left edge: for a rectangle from 10 to 110 and a text
        // 40 wide, it starts at 10 + (100 - 40) / 2 = 40.
        return CRect(rcText.left + (rcText.Width() - nTextWidth) / 2, rcText.top, rcText.right, rcText.bottom);
    }
    return CRect(rcText.left + 32, rcText.top + 2, rcText.right, rcText.bottom);
}

void CStaticIcon::OnPaint()
{
    CPaintDC dc(this);
    // Without an icon the label isn't drawn either.
    if (m_hIcon == nullptr)
        return;
    dc.DrawIconEx(0, 0, m_hIcon, m_nIconWidth, m_nIconHeight, DI_NORMAL);
    if (m_strText.IsEmpty())
        return;
    CFont font;
    CFont* pOldFont = SelectLabelStyle(dc, font, m_nTextStyle);
    CRect rcLabel = LabelRect(m_rcText, m_nTextStyle, m_nTextAlign, dc.GetTextExtent(m_strText).cx);
    // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows an ampersand as it
    // is.
    dc.DrawText(m_strText, &rcLabel, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP | DT_END_ELLIPSIS);
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
}
