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
    // Shows the pair nFirstIconID -> nSecondIconID, drawn by the button itself on every version:
    // Wine draws a disabled button's image as a flat block, so the button draws its face and its
    // icons in each state.
    void SetIconPair(UINT nFirstIconID, UINT nSecondIconID);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // Implementation
    // Where the first icon, the arrow and the second icon of a pair stand in a w x h rectangle.
    static void PairLayout(int nWidth, int nHeight, CRect (&rcIcons)[3]);
    // Draws the pair's three icons into dc at their places in a w x h rectangle; bDisabled: as
    // the system draws the image of a disabled button.
    static void DrawPair(CDC& dc, int nWidth, int nHeight, UINT nFirstIconID, UINT nSecondIconID, bool bDisabled);

    int m_nIconID = 0;
    int m_nFirstIconID = 0;
    int m_nSecondIconID = 0;
    HICON m_hIcon = nullptr;
};
