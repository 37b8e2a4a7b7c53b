/*
 * Pairs a memory device context with a bitmap selected into it; the bitmap that was there before
 * is kept so that it can go back before the picture is released or handed over.
 */
#include "controls/MemoryImage.h"

CMemoryImage::CMemoryImage(CDC* pReference, int cx, int cy) : m_cx(cx), m_cy(cy)
{
    if (cx <= 0 || cy <= 0 || !m_dc.CreateCompatibleDC(pReference))
        return;
    // Top-down 32-bit pixels: the system draws into these fastest.
    BITMAPINFOHEADER header = {sizeof header, cx, -cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(m_dc, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &pBits,
                                         nullptr, 0);
    if (hBitmap == nullptr)
        return;
    m_bitmap.Attach(hBitmap);
    m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
}

CMemoryImage::~CMemoryImage()
{
    // Members are destroyed in reverse order, m_bitmap before m_dc, and a bitmap still selected
    // cannot be deleted.
    if (m_pOldBitmap != nullptr)
        m_dc.SelectObject(m_pOldBitmap);
}

void CMemoryImage::CopyTo(CDC* pDC, int x, int y)
{
    if (IsValid())
        pDC->BitBlt(x, y, m_cx, m_cy, &m_dc, 0, 0, SRCCOPY);
}

HBITMAP CMemoryImage::Detach()
{
    if (m_pOldBitmap != nullptr)
        m_dc.SelectObject(m_pOldBitmap);
    // Null here keeps the destructor from selecting the old bitmap again.
    m_pOldBitmap = nullptr;
    return static_cast<HBITMAP>(m_bitmap.Detach());
}
