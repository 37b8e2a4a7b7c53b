/*
 * Composes a banner picture in memory and copies it to the screen on each paint. SetImageInfo
 * queues resource ids in m_arrImages; compose draws them and the label, then hands the finished
 * bitmap to m_bmpImage, the only thing OnPaint reads. The control's window must exist before
 * SetImageInfo, because compose takes its size and device context.
 */
#include "controls/StaticBitmap.h"

#include "controls/MemoryImage.h"

namespace {

constexpr int kIconOffset = 5;

// Where a label of a text style starts, from the top left of its text rectangle.
CPoint labelOrigin(const CRect& rcText, int nTextStyle)
{
    if (nTextStyle == 1)
        return CPoint(rcText.left + 25, rcText.top + 10);
    if (nTextStyle == 2)
        return CPoint(rcText.left + 25, rcText.top + 8);
    return CPoint(rcText.left + 32, rcText.top + 10);
}

} // namespace

CStaticBitmap::CStaticBitmap() : m_clrBack(::GetSysColor(COLOR_BTNFACE))
{
}

BEGIN_MESSAGE_MAP(CStaticBitmap, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CStaticBitmap::SetImageInfo(const StaticImageInfo& info)
{
    m_nIconWidth = info.nIconWidth;
    m_nIconHeight = info.nIconHeight;
    if (info.nImageID != 0) {
        m_strText = info.strText;
        m_rcText = info.rcText;
        m_nTextStyle = info.nTextStyle;
        // compose draws in queue order, so the bitmap goes in first and the icon ends up on top.
        m_arrImages.push_back(static_cast<UINT>(info.nImageID));
        if (info.nIconID != 0)
            m_arrImages.push_back(static_cast<UINT>(info.nIconID) | kIconEntry);
    } else {
        m_arrImages.push_back(static_cast<UINT>(info.nIconID) | kIconEntry);
    }
    compose();
}

void CStaticBitmap::compose()
{
    m_bmpImage.DeleteObject();
    CRect rcClient;
    GetClientRect(&rcClient);
    CClientDC dc(this);
    CMemoryImage image(&dc, rcClient.Width(), rcClient.Height());
    if (!image.IsValid())
        return;
    CDC& memDC = image.DC();
    memDC.FillSolidRect(&rcClient, m_clrBack);

    for (UINT nEntry : m_arrImages) {
        CTransBitmap picture;
        // The top bit tells icons from bitmaps and the low 16 bits hold the id: icon 130 is queued
        // as 0x80000082, and the mask gives back 130.
        if ((nEntry & kIconEntry) != 0) {
            if (picture.LoadIcon(nEntry & 0xFFFF, m_nIconWidth, m_nIconHeight))
                picture.Draw(&memDC, kIconOffset, kIconOffset, m_clrTransparent, TRUE);
        } else if (picture.LoadBitmap(nEntry)) {
            picture.Draw(&memDC, 0, 0, m_clrTransparent, FALSE);
        }
    }
    if (!m_strText.IsEmpty()) {
        CFont font;
        // The old font is selected back below because a font can't be deleted while a device
        // context still uses it.
        CFont* pOldFont = SelectLabelStyle(memDC, font, m_nTextStyle);
        const CPoint origin = labelOrigin(m_rcText, m_nTextStyle);
        memDC.TextOut(origin.x, origin.y, m_strText);
        if (pOldFont != nullptr)
            memDC.SelectObject(pOldFont);
    }
    // Detach passes ownership of the bitmap on, so it outlives the local memory image.
    m_bmpImage.Attach(image.Detach());
    m_arrImages.clear();
    Invalidate(TRUE);
}

void CStaticBitmap::OnPaint()
{
    CPaintDC dc(this);
    if (m_bmpImage.GetSafeHandle() == nullptr)
        return;
    CDC memDC;
    if (!memDC.CreateCompatibleDC(&dc))
        return;
    CBitmap* pOldBitmap = memDC.SelectObject(&m_bmpImage);
    const CSize size = m_bmpImage.GetSize();
    dc.BitBlt(0, 0, size.cx, size.cy, &memDC, 0, 0, SRCCOPY);
    // Deselecting the bitmap leaves it free for the next compose to delete.
    memDC.SelectObject(pOldBitmap);
}
