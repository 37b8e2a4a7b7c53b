// A colour swatch button: it shows nothing but its colour, raised, or sunken while pressed. The
// owner writes m_clrColor and redraws the button (and opens the colour dialog on its click).
#pragma once

#include "framework/Controls.h"

class CColorButton : public CButton
{
public:
    CColorButton();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    COLORREF m_clrColor;

protected:
    void PreSubclassWindow() override;
};
