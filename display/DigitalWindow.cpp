/*
 * Paints a text as a row of bitmaps, composed off screen and then stretched to the client area.
 * SetDisplay stores the content and requests a paint; OnPaint takes the size from naturalSize,
 * lets drawPicture compose into a memory bitmap and copies the result in one step. drawPicture
 * works from right to left, with drawImage moving the shared x position. Changing the public
 * layout, colour or tables directly requests no repaint.
 */
#include "display/DigitalWindow.h"

#include "controls/TransBitmap.h"

namespace {

constexpr int kGlyphsWide = 4;
constexpr int kMarginRows = 10;  // above and below the glyph line

// Copies the bitmap to (x, y), leaving its black pixels out: a mask that is white where the
// bitmap is black keeps the target there between two XORs of the bitmap.
void drawTransparent(CDC* pDC, CBitmap& bitmap, int x, int y, int cx, int cy)
{
    // For a black source pixel the target D goes D, D, D through the three steps. For a coloured
    // pixel S it goes D xor S, then 0, then S.
    CDC imageDC;
    CDC maskDC;
    CBitmap mask;
    if (!imageDC.CreateCompatibleDC(pDC) || !maskDC.CreateCompatibleDC(pDC) || !mask.CreateBitmap(cx, cy, 1, 1, nullptr))
        return;
    CBitmap* pOldImage = imageDC.SelectObject(&bitmap);
    CBitmap* pOldMask = maskDC.SelectObject(&mask);
    // A copy from colour to monochrome turns pixels of the source's background colour white and
    // the others black, so black has to be set here to build the mask.
    imageDC.SetBkColor(RGB(0, 0, 0));
    maskDC.BitBlt(0, 0, cx, cy, &imageDC, 0, 0, SRCCOPY);

    pDC->BitBlt(x, y, cx, cy, &imageDC, 0, 0, SRCINVERT);
    // A monochrome source is drawn with the target's colours, white bits as background and black
    // bits as text; other colours here would tint the AND step.
    const COLORREF crOldBack = pDC->SetBkColor(RGB(255, 255, 255));
    const COLORREF crOldText = pDC->SetTextColor(RGB(0, 0, 0));
    pDC->BitBlt(x, y, cx, cy, &maskDC, 0, 0, SRCAND);
    pDC->SetBkColor(crOldBack);
    pDC->SetTextColor(crOldText);
    pDC->BitBlt(x, y, cx, cy, &imageDC, 0, 0, SRCINVERT);

    // A bitmap cannot be deleted while it is selected into a DC, so the old ones go back before
    // the destructors run.
    maskDC.SelectObject(pOldMask);
    imageDC.SelectObject(pOldImage);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDigitalWindow, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CDigitalWindow::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CDigitalWindow::SetDisplay(CString strText, BYTE nIndicator1, BYTE nIndicator2)
{
    m_strDisplay = strText;
    m_nIndicator1 = nIndicator1;
    m_nIndicator2 = nIndicator2;
    if (GetSafeHwnd())
        Invalidate();
}

BOOL CDigitalWindow::OnEraseBkgnd(CDC*)
{
    return TRUE;  // the paint covers the whole window
}

CSize CDigitalWindow::naturalSize() const
{
    auto it = m_mapGlyph.find(L'0');
    CTransBitmap zero;
    if (it == m_mapGlyph.end() || !zero.LoadBitmap(it->second) || zero.GetWidth() <= 0)
        return CSize();
    // A '0' of 20 by 30 pixels gives a picture of 80 by 50.
    return CSize(kGlyphsWide * zero.GetWidth(), zero.GetHeight() + 2 * kMarginRows);
}

void CDigitalWindow::OnPaint()
{
    // The paint DC is created before the hidden test because it validates the update region;
    // returning without it would make WM_PAINT come again endlessly.
    CPaintDC dc(this);
    if (m_nLayout == eLayout_Hidden)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    const CSize size = naturalSize();
    CDC memDC;
    CBitmap picture;
    if (size.cx <= 0 || !memDC.CreateCompatibleDC(&dc) || !picture.CreateCompatibleBitmap(&dc, size.cx, size.cy))
        return;
    CBitmap* pOldBitmap = memDC.SelectObject(&picture);
    drawPicture(&memDC, size);
    dc.SetStretchBltMode(HALFTONE);
    dc.StretchBlt(0, 0, rcClient.Width(), rcClient.Height(), &memDC, 0, 0, size.cx, size.cy, SRCCOPY);
    memDC.SelectObject(pOldBitmap);
}

void CDigitalWindow::drawPicture(CDC* pDC, CSize size) const
{
    pDC->SetBkMode(OPAQUE);
    pDC->FillSolidRect(0, 0, size.cx, size.cy, m_crBack);
    if (m_mapGlyph.empty())
        return;
    // The content lies in 0, -10 .. width, glyph height + 10; images centre on its middle row.
    const int nMiddle = size.cy / 2;
    int x = size.cx;
    if (m_nIndicator1 != 0)
        drawImage(pDC, m_mapIndicator1, static_cast<wchar_t>(m_nIndicator1), x, nMiddle);
    if (m_nIndicator2 != 0)
        drawImage(pDC, m_mapIndicator2, static_cast<wchar_t>(m_nIndicator2), x, nMiddle);
    // The last character is drawn first, so a text that is too long loses its leading characters
    // at the left edge.
    for (int i = m_strDisplay.GetLength() - 1; i >= 0; --i)
        drawImage(pDC, m_mapGlyph, m_strDisplay[i], x, nMiddle);
}

void CDigitalWindow::drawImage(CDC* pDC, const GlyphTable& table, wchar_t ch, int& x, int nMiddle)
{
    auto it = table.find(ch);
    CTransBitmap image;
    if (it == table.end() || !image.LoadBitmap(it->second))
        return;
    const int cx = image.GetWidth();
    const int cy = image.GetHeight();
    // x moves only once an image has loaded, so a missing one leaves no gap. From x = 80, a
    // 20-pixel glyph lands at 60.
    x -= cx;
    drawTransparent(pDC, image, x, nMiddle - cy / 2, cx, cy);
}
