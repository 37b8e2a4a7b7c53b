/*
 * Draws an owner-drawn button from back to front: background, push button face, icon, then text.
 * SetCaption only stores text and alignment, which DrawItem reads at the next paint together with
 * m_hIcon. The drawn icon's width decides where the text starts, so the icon is settled before the
 * text rectangle is built.
 */
#include "controls/DemoButton.h"

#include "controls/ButtonFace.h"
#include "controls/ControlText.h"
#include "controls/TransBitmap.h"
#include "framework/Module.h"

namespace {

constexpr int kLargestIcon = 48;
constexpr int kIconLeft = 10;
constexpr int kTextMargin = 30;
constexpr int kTextHeight = 16;

} // namespace

void CDemoButton::SetCaption(const CString& strText, int nAlign, BOOL bRedraw)
{
    m_strText = strText;
    m_nAlign = nAlign;
    if (bRedraw)
        Invalidate(TRUE);
}

CSize CDemoButton::DrawnIconSize(HICON hIcon)
{
    int cx = 0;
    int cy = 0;
    CTransBitmap::GetIconSize(hIcon, cx, cy);
    // Each side is limited separately, so a 64 by 32 icon is drawn 48 by 32.
    if (cx <= 0 || cx > kLargestIcon)
        cx = kLargestIcon;
    if (cy <= 0 || cy > kLargestIcon)
        cy = kLargestIcon;
    return CSize(cx, cy);
}

void CDemoButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rcItem(lpDrawItemStruct->rcItem);
    if ((lpDrawItemStruct->itemState & ODS_FOCUS) != 0) {
        CBrush black(RGB(0, 0, 0));
        pDC->FrameRect(&rcItem, &black);
        rcItem.DeflateRect(1, 1);
    }
    pDC->FillSolidRect(0, 0, rcItem.Width(), rcItem.Height(), ::GetSysColor(COLOR_3DFACE));
    CRect rcClient;
    GetClientRect(&rcClient);
    DrawPushButtonFace(this, *pDC, rcClient, lpDrawItemStruct->itemState);

    // The default icon is loaded for this drawing only.
    HICON hDefault = nullptr;
    HICON hIcon = m_hIcon;
    if (hIcon == nullptr) {
        // Without LR_SHARED the loaded icon must be destroyed here; hDefault keeps it apart from
        // m_hIcon, which the button does not own.
        hDefault = static_cast<HICON>(::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_nDefaultIcon),
                                                   IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
        hIcon = hDefault;
    }
    CSize icon(0, 0);
    if (hIcon != nullptr) {
        icon = DrawnIconSize(hIcon);
        pDC->DrawIconEx(kIconLeft, (rcItem.Height() - icon.cy) / 2, hIcon, icon.cx, icon.cy, DI_NORMAL);
    }
    if (hDefault != nullptr)
        ::DestroyIcon(hDefault);

    // With rcItem from 0 to 200 and an icon 32 wide, the text runs from 62 to 170; without an icon
    // it starts at 30.
    CRect rcText(rcItem.left + icon.cx + kTextMargin, rcItem.top, rcItem.right - kTextMargin, rcItem.bottom);
    CFont font;
    CFont* pOldFont = CreateLabelFont(font, kTextHeight, FW_NORMAL) ? pDC->SelectObject(&font) : nullptr;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nAlign = m_nAlign == 0 ? DT_LEFT : m_nAlign == 2 ? DT_RIGHT : DT_CENTER;
    pDC->DrawText(m_strText, &rcText, nAlign | DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(nOldMode);
    // The old font goes back before the local CFont is destroyed, since a selected font must not
    // be deleted.
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}
