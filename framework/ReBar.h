#pragma once
// CReBar: the system rebar control as a bar of its frame; each band holds one bar (a
// toolbar, a dialog bar) or any child window. A band shows exactly while its window is
// visible; a rebar without a visible band takes no space. A band added with
// RBBS_USECHEVRON may become narrower than its window, down to the window's first item;
// the rebar then shows a chevron, and a click on it sends RBN_CHEVRONPUSHED, which a
// rebar class takes with ON_NOTIFY_REFLECT(RBN_CHEVRONPUSHED, ...).

#include "framework/CommonControls.h"
#include "framework/ControlBar.h"
#include "framework/FrameworkIds.h"

#include <commctrl.h>

class CBitmap;

class CReBar : public CControlBar {
public:
    // Construction
    BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle = RBS_BANDBORDERS,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_TOP,
                UINT nID = AFX_IDW_REBAR);

    // Operations: a new band at the end holding pBar, sized to the bar's natural size.
    BOOL AddBar(CWnd* pBar, LPCWSTR pszText = nullptr, CBitmap* pbmp = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    BOOL AddBar(CWnd* pBar, COLORREF clrFore, COLORREF clrBack, LPCWSTR pszText = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS);

    // Attributes: the control itself; a temporary object (see TempMap.h).
    CReBarCtrl& GetReBarCtrl() const;

    // Overridables
    // The height of the visible bands (0 without one), stretched along the side.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    // The bands' bars update their own items.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    DECLARE_MESSAGE_MAP()

    void OnHeightChange(NMHDR* pNMHDR, LRESULT* pResult);

    // Implementation
    BOOL addBand(CWnd* pBar, REBARBANDINFOW& rbbi);
    // The child sizes of a band holding pBar: its natural size, and with a chevron its
    // first item as the least width.
    static void fillChildSizes(CWnd* pBar, DWORD dwBandStyle, REBARBANDINFOW& rbbi);
    // Band visibility and child sizes as the bands' windows are now.
    void syncBands();
};
