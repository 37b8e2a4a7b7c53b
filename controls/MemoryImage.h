// A picture drawn off the screen and copied to it in one step, so that a control never shows
// itself half drawn: a memory device context with a 32-bit bitmap of the given size selected.
#pragma once

#include "framework/DC.h"

class CMemoryImage
{
public:
    // A picture of cx x cy pixels for drawing onto pReference's device.
    CMemoryImage(CDC* pReference, int cx, int cy);
    ~CMemoryImage();
    CMemoryImage(const CMemoryImage&) = delete;
    CMemoryImage& operator=(const CMemoryImage&) = delete;

    // False when the device context or the bitmap could not be made: draw nothing then.
    bool IsValid() const { return m_bitmap.GetSafeHandle() != nullptr; }
    CDC& DC() { return m_dc; }
    // Copies the whole picture to (x, y) of pDC.
    void CopyTo(CDC* pDC, int x = 0, int y = 0);
    // Hands the picture over to the caller (who deletes it); the image is empty afterwards.
    HBITMAP Detach();

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    int m_cx;
    int m_cy;
};
