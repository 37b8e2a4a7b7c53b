#pragma once
// CControlBar: a bar along one side of its frame (toolbar, rebar, dialog bar, or a bar of
// the program's own), laid out by the frame's RecalcLayout.
//
// Bar styles (CBRS_*) are given in the low word of the style argument of a bar's Create;
// the bar keeps them (GetBarStyle) and the window gets only the high word (WS_*) plus its
// control's own style. Border bits draw an etched line on that side and the gripper a grip
// at the leading edge, both outside the client area. Commands and notifications the bar does not handle itself go on to its frame;
// at idle time a visible bar updates its items against its frame (OnUpdateCmdUI).

#include "framework/Wnd.h"

class CFrameWnd;

// Alignment: the side of the frame the bar stands on.
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
// Borders: an etched line on that side.
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
// Behaviour: tool tips for the items, status text while the mouse is over them (there is
// no status bar, so nothing shows), dynamic sizing (the frame asks CalcDynamicLayout),
// hidden bars keep no space, a grip at the leading edge.
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_GRIPPER = 0x0004;
constexpr DWORD CBRS_ALL = 0xFFFF;
// A side with the border towards the frame's client.
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;

// CalcDynamicLayout modes.
constexpr DWORD LM_STRETCH = 0x01;
constexpr DWORD LM_HORZ = 0x02;
constexpr DWORD LM_MRUWIDTH = 0x04;
constexpr DWORD LM_HORZDOCK = 0x08;
constexpr DWORD LM_VERTDOCK = 0x10;
constexpr DWORD LM_LENGTHY = 0x20;
constexpr DWORD LM_COMMIT = 0x40;

class CControlBar : public CWnd {
public:
    // Attributes
    DWORD GetBarStyle() const { return m_dwStyle; }
    // Border changes redraw the non-client edge.
    void SetBarStyle(DWORD dwStyle);
    // The sides the bar may be docked on (CFrameWnd::DockControlBar).
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    // The frame the bar belongs to: the nearest frame among its parents.
    CFrameWnd* GetDockingFrame() const;
    BOOL IsVisible() const;
    // The thickness the border bits and the gripper add: left + right, top + bottom.
    CSize GetBorderSize() const;

    // Overridables
    // The bar's size on its side; bStretch: as long as the side allows (32767), bHorz:
    // along the top or bottom. The default: the current size, stretched.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // nLength -1 and a mode of LM_* flags; the default: CalcFixedLayout(LM_STRETCH, LM_HORZ).
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    // Enables and checks the bar's items through pTarget's update handlers.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;

    DECLARE_MESSAGE_MAP()

    void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);

    // Implementation
    BOOL isHorizontal() const;
    // What the borders and the gripper take from each side of the window.
    CRect ncInsets() const;
    // Creates the window of class lpszClass with the bar styles of dwStyle
    // kept and dwCtrlStyle added to the window style.
    BOOL createBar(LPCWSTR lpszClass, DWORD dwCtrlStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                   UINT nID);
    // Takes the bar styles of dwStyle and returns the window style.
    DWORD takeBarStyle(DWORD dwStyle);
};
