// A push button showing one icon, or a pair of icons joined by an arrow (instrument 1 pointing to
// instrument n on the copy buttons of the dialog bars).
#pragma once

#include "framework/Controls.h"

class CIconButton : public CButton
{
public:
    // Construction
    CIconButton() = default;
    ~CIconButton() override;

    // Shows icon resource nIconID at its natural size as the button's image.
    void SetIcon(UINT nIconID);
    // Shows the pair nFirstIconID -> nSecondIconID: as a composed image from Windows 6 on, drawn
    // by the button itself before.
    void SetIconPair(UINT nFirstIconID, UINT nSecondIconID);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Implementation
    // Where the first icon, the arrow and the second icon of a pair stand in a w x h rectangle.
    static void PairLayout(int nWidth, int nHeight, CRect (&rcIcons)[3]);
    // Draws the pair's three icons into dc at their places in a w x h rectangle.
    static void DrawPair(CDC& dc, int nWidth, int nHeight, UINT nFirstIconID, UINT nSecondIconID);

    int m_nIconID = 0;
    int m_nFirstIconID = 0;
    int m_nSecondIconID = 0;
    HICON m_hIcon = nullptr;
    CBitmap m_bmpPair;
};
