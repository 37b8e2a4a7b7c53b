/*
 * Has Windows hand the button's painting to DrawItem, which fills it with m_clrColor, at first the
 * system's button face colour.
 */
#include "controls/ColorButton.h"

CColorButton::CColorButton() : m_clrColor(::GetSysColor(COLOR_BTNFACE))
{
}

void CColorButton::PreSubclassWindow()
{
    SetButtonStyle(BS_OWNERDRAW, FALSE);
    CButton::PreSubclassWindow();
}

void CColorButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect rcItem(lpDrawItemStruct->rcItem);
    pDC->FillSolidRect(&rcItem, m_clrColor);
    const bool bPressed = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    // Drawn after the fill, which would otherwise cover the edge.
    pDC->DrawEdge(&rcItem, bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}
