/*
 * Readies dc for drawing a label: colour and transparent background are set before the font is
 * made, so both stay changed when null comes back, and nothing here restores them.
 */
#include "controls/StaticImageInfo.h"

#include "controls/ControlText.h"

namespace {

struct LabelStyle
{
    int nHeight;
    COLORREF clrText;
};

const LabelStyle kLabelStyles[] = {
    {18, RGB(255, 255, 255)},
    {12, RGB(0, 0, 0)},
    {12, RGB(0, 0, 0)},
};

} // namespace

CFont* SelectLabelStyle(CDC& dc, CFont& font, int nTextStyle)
{
    const bool bKnown = nTextStyle >= 0 && nTextStyle < static_cast<int>(std::size(kLabelStyles));
    const LabelStyle& style = kLabelStyles[bKnown ? nTextStyle : 0];
    dc.SetTextColor(style.clrText);
    dc.SetBkMode(TRANSPARENT);
    if (!CreateLabelFont(font, style.nHeight, FW_BOLD))
        return nullptr;
    return dc.SelectObject(&font);
}
