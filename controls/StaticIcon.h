// An icon at the top left of a static control with an optional label beside it: the step icons
// of the assistant pane and the frame captions of the pages.
#pragma once

#include "controls/StaticImageInfo.h"
#include "framework/Controls.h"

class CStaticIcon : public CStatic
{
public:
    // Construction
    CStaticIcon() = default;
    ~CStaticIcon() override;

    // Takes the label and loads icon nIconID at its natural size.
    void SetImageInfo(const StaticImageInfo& info);
    // Replaces the icon by icon resource nIconID at its natural size.
    void SetIcon(UINT nIconID);

    // Implementation
    // Where a label nTextWidth wide is drawn for a text rectangle, style and alignment.
    static CRect LabelRect(const CRect& rcText, int nTextStyle, int nTextAlign, int nTextWidth);

    HICON m_hIcon = nullptr;
    int m_nIconWidth = 0;
    int m_nIconHeight = 0;
    CString m_strText;
    CRect m_rcText;
    int m_nTextStyle = 0;
    int m_nTextAlign = 0;

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    void loadIcon(UINT nIconID);
};
