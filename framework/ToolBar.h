#pragma once
// CToolBar: a row of command buttons on the system toolbar control, loaded from a toolbar
// resource (RT_TOOLBAR, framework/FrameworkIds.h) and the bitmap of the same id. A button
// sends its command to the frame; at idle time each button is enabled and checked by its
// command's update handler, and a button whose command has no handler is disabled.
// The frame sizes the bar: one row of buttons, stretched along its side.

#include "framework/CommonControls.h"
#include "framework/ControlBar.h"
#include "framework/FrameworkIds.h"

#include <commctrl.h>

// A button's style as GetButtonStyle gives it: the control's button style (TBSTYLE_*,
// BTNS_*) in the low word, its state in the high word with the enabled bit inverted, so
// that a style without state bits is an enabled button.
constexpr UINT TBBS_BUTTON = BTNS_BUTTON;
constexpr UINT TBBS_SEPARATOR = BTNS_SEP;
constexpr UINT TBBS_CHECKBOX = BTNS_CHECK;
constexpr UINT TBBS_CHECKED = MAKELONG(0, TBSTATE_CHECKED);
constexpr UINT TBBS_INDETERMINATE = MAKELONG(0, TBSTATE_INDETERMINATE);
constexpr UINT TBBS_PRESSED = MAKELONG(0, TBSTATE_PRESSED);
constexpr UINT TBBS_DISABLED = MAKELONG(0, TBSTATE_ENABLED);

class CToolBar : public CControlBar {
public:
    // Construction
    CToolBar() = default;
    // Destroys the window, then the button images.
    ~CToolBar() override;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // dwCtrlStyle: the toolbar control's own styles (TBSTYLE_FLAT ...); CBRS_TOOLTIPS gives
    // the buttons tool tips.
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                  DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, UINT nID = AFX_IDW_TOOLBAR);
    // The buttons of the toolbar resource and the images of its bitmap; the button size
    // becomes the image size plus 8 x 7. FALSE when either resource is missing or bad.
    virtual BOOL LoadToolBar(UINT nIDResource);
    // The images (the bitmap's light greys become the 3D colours); replaces earlier ones.
    BOOL LoadBitmap(UINT nIDResource);
    // One button per id, 0 for a separator; images in order, separators take none.
    BOOL SetButtons(const UINT* lpIDArray, int nIDCount);
    void SetSizes(SIZE sizeButton, SIZE sizeImage);

    // Attributes: items by index, separators included.
    int GetCount() const;
    // -1 when no item has the command.
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    void SetButtonStyle(int nIndex, UINT nStyle);
    // iImage is the image index of a button and the width of a separator.
    void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
    void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
    BOOL SetButtonText(int nIndex, LPCWSTR lpszText);
    CString GetButtonText(int nIndex) const;
    // The control itself, for its own messages; a temporary object (see TempMap.h).
    CToolBarCtrl& GetToolBarCtrl() const;

    // Overridables
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    // Implementation
    TBBUTTON buttonAt(int nIndex) const;
    // Deletes and inserts the item anew (a separator cannot become a button in place),
    // keeping its text.
    void replaceButton(int nIndex, const TBBUTTON& button);

    HBITMAP m_hbmImageWell = nullptr;
    CSize m_sizeImage{16, 15};
};
