// A group box painted in one of five frame styles: 0 an etched frame below a band of the frame
// colour where the title would stand (no title text); 1 the same with the title; 2 a rounded box
// filled with the frame colour; 3 a filled box; 4 a filled box with an etched frame. The owner
// sets the public fields before the box first paints.
#pragma once

#include "framework/Controls.h"

class CGroupBoxEx : public CButton
{
public:
    CGroupBoxEx() = default;

    CString m_strTitle;  // re-read from the window text at each paint
    CRect m_rcBox;       // the window rectangle in its own client coordinates, taken at subclassing
    int m_nEllipseWidth = 20;
    int m_nEllipseHeight = 20;
    COLORREF m_clrText = RGB(255, 255, 255);
    COLORREF m_clrFrame = RGB(137, 202, 159);
    int m_nStyle = 0;
    bool m_bBold = false;

protected:
    void PreSubclassWindow() override;
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
