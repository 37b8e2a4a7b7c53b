// A static control that is a plain rectangle of one colour.
#pragma once

#include "framework/Controls.h"

class CColorStatic : public CStatic
{
public:
    CColorStatic();

    COLORREF m_clrColor;

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
