// A picture composed of bitmaps (magenta left transparent) and icons, with an optional label: the
// title banners of the dialog bars and of the communication settings dialog. The picture is
// composed once per description and copied to the screen at each paint.
#pragma once

#include <vector>

#include "controls/StaticImageInfo.h"
#include "controls/TransBitmap.h"
#include "framework/Controls.h"

class CStaticBitmap : public CStatic
{
public:
    // Construction
    CStaticBitmap();

    // With nImageID: takes the label and icon size and composes the bitmap with the icon over it.
    // Without: composes the background, the icon and the label kept from before.
    void SetImageInfo(const StaticImageInfo& info);

    // An icon entry of m_arrImages carries this bit over its resource id.
    static constexpr UINT kIconEntry = 0x80000000;

    COLORREF m_clrTransparent = RGB(255, 0, 255);
    COLORREF m_clrBack;
    std::vector<UINT> m_arrImages;  // still to be drawn
    CTransBitmap m_bmpImage;        // the composed picture
    int m_nIconWidth = 0;
    int m_nIconHeight = 0;
    CString m_strText;
    CRect m_rcText;
    int m_nTextStyle = 0;

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    void compose();
};
