// A bitmap that can also hold an icon, and draws itself with one colour left transparent (or,
// holding an icon, as that icon). The digital readout and the picture statics make one per
// picture they draw and throw it away afterwards.
#pragma once

#include "framework/Gdi.h"

class CDC;

class CTransBitmap : public CBitmap
{
public:
    // Construction
    CTransBitmap() = default;
    ~CTransBitmap() override;

    // Forgets a held icon and attaches bitmap resource nIDResource; FALSE when it is missing.
    virtual BOOL LoadBitmap(UINT nIDResource);
    // Holds icon resource nIDResource at its natural size; false (logged) when it cannot be loaded.
    bool LoadImage(UINT nIDResource);
    // Holds icon resource nIDResource drawn at cx x cy; false (logged) when it cannot be loaded.
    bool LoadIcon(UINT nIDResource, int cx, int cy);

    // Attributes: the held icon's size, else the bitmap's.
    int GetWidth() const;
    int GetHeight() const;

    // Operations
    // With bIcon and an icon held: draws the icon at (x, y) and lets it go. Otherwise copies the
    // bitmap to (x, y), leaving the pixels of clrTransparent out.
    virtual void Draw(CDC* pDC, int x, int y, COLORREF clrTransparent, BOOL bIcon);

    HICON m_hIcon = nullptr;
    int m_nIconWidth = 0;
    int m_nIconHeight = 0;
    COLORREF m_clrMaskText = RGB(0, 0, 0);
    COLORREF m_clrMaskBack = RGB(255, 255, 255);
    UINT m_nResourceID = 0;

    // Implementation
    // The natural size of an icon: its colour image's, or for a monochrome icon the mask's
    // width and half its height (the mask holds the AND and XOR halves one above the other).
    static bool GetIconSize(HICON hIcon, int& cx, int& cy);

private:
    void releaseIcon();
};
