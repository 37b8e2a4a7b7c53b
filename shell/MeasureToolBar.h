// The measurement toolbar: the large buttons of the view, measurement and integration commands
// that the frame shows in its rebar on the Measure step. The frame makes two, one with icons only
// and one with the button texts under the icons, and shows one of them.
#pragma once

#include <map>

#include "framework/Controls.h"
#include "framework/Gdi.h"
#include "framework/ImageList.h"
#include "framework/ToolBar.h"

class CMeasureToolBar : public CToolBar
{
public:
    // Construction: the button texts of the current language.
    CMeasureToolBar();

    // Operations
    // The framework's load, then the texts (in text mode), the sizes and empty image lists.
    BOOL LoadToolBar(UINT nIDResource) override;
    // The pictures of the enabled and of the disabled buttons: strips of 32 x 32 images, one per
    // item that is no separator, magenta transparent.
    void SetBitmaps(UINT nEnabledId, UINT nDisabledId);
    // Button and image sizes for the text flag, then a new layout of the frame.
    void UpdateButtonSize();

    // The group captions "View", "Measure" and "Integ" over separator slots of their items.
    static constexpr int kCaptionCount = 3;
    CStatic m_wndLabel[kCaptionCount];
    CFont m_fontLabel[kCaptionCount];
    int m_nLabelCount = 0;
    // 1: the buttons show their texts under the images. Set before the window is made.
    BYTE m_bTextMode = 0;
    CImageList m_imageList;
    CImageList m_imageListDisabled;
    int m_nMaxButtonWidth = 0;
    int m_nTextHeight = 0;
    std::map<UINT, CString> m_mapButtonText;

    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCTW lpCreateStruct);

private:
    void buildTextMap();
    // The captions over their slots and the drop-down arrows of the two menu buttons.
    void PlaceLabels();
    void AddLabel(const CString& strText, UINT nCommand);
    void SetDropDownStyle(UINT nCommand);
    // The map's text of a command, else the built-in one.
    CString buttonText(UINT nCommand) const;
};
