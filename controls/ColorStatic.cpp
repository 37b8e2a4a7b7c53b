/*
 * Paints the whole client area in m_clrColor, which starts as the system's button face colour.
 */
#include "controls/ColorStatic.h"

CColorStatic::CColorStatic() : m_clrColor(::GetSysColor(COLOR_BTNFACE))
{
}

BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CColorStatic::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.FillSolidRect(&rcClient, m_clrColor);
}
