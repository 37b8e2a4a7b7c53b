/*
 * Paints the whole group box itself, from m_rcBox and the title's measured height. The title font
 * is selected before measuring, since the etched frame starts at half that height. Styles 0 and 1
 * share the frame and title band, and styles 1 to 4 share the pen, brush and text code, so style 1
 * passes through both blocks.
 */
#include "controls/GroupBoxEx.h"

#include "controls/ControlText.h"

#include <algorithm>

namespace {

constexpr int kTitleIndent = 8;  // style 1 indents its title
constexpr int kTitleHeight = 14;

} // namespace

BEGIN_MESSAGE_MAP(CGroupBoxEx, CButton)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CGroupBoxEx::PreSubclassWindow()
{
    GetWindowText(m_strTitle);
    // Taken once; code that resizes the box later must set m_rcBox as well.
    GetWindowRect(&m_rcBox);
    ScreenToClient(&m_rcBox);
    CButton::PreSubclassWindow();
}

void CGroupBoxEx::OnPaint()
{
    CPaintDC dc(this);
    GetWindowText(m_strTitle);

    CFont font;
    CFont* pOldFont = nullptr;
    if (m_nStyle >= 1 && m_nStyle <= 4 &&
        CreateLabelFont(font, m_nStyle == 1 ? 0 : kTitleHeight, m_bBold ? FW_BOLD : FW_NORMAL))
        pOldFont = dc.SelectObject(&font);

    const CSize title = dc.GetTextExtent(m_strTitle);
    // For a title 14 high and a box top of 0, the etched frame starts at 7, level with the middle
    // of the title.
    const int yMid = m_rcBox.top + title.cy / 2;
    const int textLeft = m_rcBox.left + (m_nStyle == 1 ? kTitleIndent : 0);
    int textRight = textLeft + title.cx;
    CRect rcEtched(m_rcBox.left, yMid, m_rcBox.right, m_rcBox.bottom);

    if (m_nStyle == 0 || m_nStyle == 1) {
        // The band is filled after the edge so that it interrupts the frame line behind the title;
        // the limit keeps it inside the box.
        textRight = std::min(textRight, static_cast<int>(m_rcBox.right));
        dc.DrawEdge(&rcEtched, EDGE_ETCHED, BF_RECT);
        dc.FillSolidRect(CRect(textLeft, m_rcBox.top, textRight, m_rcBox.top + title.cy), m_clrFrame);
    }
    if (m_nStyle >= 1 && m_nStyle <= 4) {
        CPen pen(PS_SOLID, 1, m_clrFrame);
        CBrush brush(m_clrFrame);
        CPen* pOldPen = dc.SelectObject(&pen);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        dc.SetBkMode(TRANSPARENT);
        // GDI shapes leave out their right and bottom edges, so one extra pixel makes the outline
        // reach those of m_rcBox.
        const CRect rcFill(m_rcBox.left, m_rcBox.top, m_rcBox.right + 1, m_rcBox.bottom + 1);
        if (m_nStyle == 2) {
            CRect rcClient;
            GetClientRect(&rcClient);
            // The rounded corners leave parts of the rectangle uncovered, so these get the button
            // face colour first.
            dc.FillSolidRect(&rcClient, ::GetSysColor(COLOR_BTNFACE));
            ::RoundRect(dc, rcFill.left, rcFill.top, rcFill.right, rcFill.bottom, m_nEllipseWidth, m_nEllipseHeight);
        } else if (m_nStyle >= 3) {
            dc.Rectangle(&rcFill);
            if (m_nStyle == 4)
                dc.DrawEdge(&rcEtched, EDGE_ETCHED, BF_RECT);
        }
        const CRect rcTitleLine(textLeft, m_rcBox.top, m_rcBox.right, m_rcBox.top + title.cy);
        if (m_nStyle == 1) {
            dc.SetTextColor(RGB(0, 0, 0));
            dc.DrawText(m_strTitle, CRect(rcTitleLine),
                        DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_END_ELLIPSIS);
        } else {
            dc.SetTextColor(m_clrText);
            dc.DrawText(m_strTitle, CRect(m_rcBox.left, m_rcBox.top, m_rcBox.right, m_rcBox.top + title.cy),
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
        }
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOldPen);
    }
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
}
