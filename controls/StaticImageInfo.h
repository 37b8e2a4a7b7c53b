// How owners describe the picture and label of a CStaticIcon or CStaticBitmap, and the three
// label styles both draw their labels in.
#pragma once

#include "framework/DC.h"
#include "framework/Geometry.h"
#include "framework/String.h"

struct StaticImageInfo
{
    int nImageID = 0;     // bitmap resource of a CStaticBitmap; 0: only add the icon
    int nIconID = 0;      // icon resource; 0: none
    int nIconWidth = 0;   // drawing size of that icon in a CStaticBitmap
    int nIconHeight = 0;
    int nTextStyle = 0;   // label style 0, 1 or 2
    CString strText;      // the label; empty: none
    CRect rcText;         // the label's area in the control's client coordinates
    int nTextAlign = 0;   // alignment choice of a CStaticIcon label in style 2
};

// Selects the label font of a text style into dc (bold, 18 pixels for style 0, 12 for styles 1
// and 2; any other style as style 0) with its colour (white for style 0, black otherwise) and a
// transparent background. font keeps the font until the caller has put the old one back, which
// is returned (null when no font could be made).
CFont* SelectLabelStyle(CDC& dc, CFont& font, int nTextStyle);
