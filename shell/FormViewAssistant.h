// The assistant pane on the frame's left edge, hosted by the assistant bar: the icons of the steps
// Connect, Setting, Measure, File and Exit, which the user walks through, and Help with its menu.
// The current step is highlighted; steps that need an instrument are greyed until one is
// connected, and while a measurement or integration runs only Measure stays available. A step
// change stores and restores the measurement views' layout and starts, retargets or stops the
// auto-range thread.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "controls/StaticHelp.h"
#include "controls/StaticIcon.h"
#include "framework/CommonControls.h"
#include "framework/Dialog.h"
#include "framework/Gdi.h"
#include "shell/LanguageEditorEx.h"

class CConfigData;

// The pane's controls in layout order: the chain from the top (Connect, arrow, Setting, arrow,
// Measure, arrow, Exit), then File and Help from the bottom.
constexpr int ASSIST_LAYOUT_COUNT = 9;
using AssistantRects = std::array<CRect, ASSIST_LAYOUT_COUNT>;
// Each control centred across the client area, 7 pixels apart; sizes in layout order.
AssistantRects LayoutAssistant(const CRect& rcClient, const std::array<CSize, ASSIST_LAYOUT_COUNT>& sizes);

// The page of the user's manual that help opens on a step: the configuration's page of the
// Connect, Setting, Measure, File or Exit step; 1 on the Help step and any other value.
int HelpPageOfStep(const CConfigData& config, int nStep);

class CFormViewAssistant : public CDialog
{
public:
    // Construction
    CFormViewAssistant() = default;
    ~CFormViewAssistant() override = default;

    // Operations
    // Goes to a step: ignored while the frame is busy, for the current step and for a disabled
    // one; a view that vetoes keeps the current step.
    void changeStep(int nStep);
    // Enables or greys the step icons from the connection state; bLock: a measurement or
    // integration runs, only Measure stays.
    void updateStepIcons(BOOL bLock);
    // The tool tips and the help menu in the current language; after start-up also the tools.
    void updateTexts(BOOL bInit);
    // The frame's help commands: F1 as a click on the Help icon; the user's manual at its start.
    void OnHelpUserf1();
    void OnHelpUser();

    // Overridables
    BOOL OnInitDialog() override;
    // The tool tips see every message first.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The pane is a child: Enter and Escape must not end it.
    void OnOK() override {}
    void OnCancel() override {}

    CBrush m_brDark;   // the pane's background
    CBrush m_brLight;  // the panel behind File and Help
    UINT m_nEnabledSteps = 0x31;  // bit AssistStep: may be chosen
    int m_nStep = 0;
    CToolTipCtrl m_wndToolTip;
    CSize m_sizeStepIcon{54, 54};
    CSize m_sizeHelpIcon{31, 31};
    CSize m_sizeArrow{13, 13};
    std::map<UINT, CString> m_mapToolTipText;
    std::map<int, CString> m_mapHelpMenuText;
    CStaticIcon m_wndConnect;
    CStaticIcon m_wndSetting;
    CStaticIcon m_wndMeasure;
    CStaticIcon m_wndFile;
    CStaticHelp m_wndHelp;
    CStaticIcon m_wndExit;
    std::unique_ptr<CLanguageEditorEx> m_pLanguageEditor;  // the last one opened

    DECLARE_MESSAGE_MAP()

    void OnSize(UINT nType, int cx, int cy);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnPaint();
    void OnClickedConnect();
    void OnClickedSetting();
    void OnClickedMeasure();
    void OnClickedFile();
    void OnClickedExit();
    void OnHelpAbout();
    // A click on the Help icon: the user's manual at the page of the current step.
    void OnStnClickedAssistHelp();
    void OnHelpAlt();
    void OnHelpStart();
    void OnHelpFunction();
    void OnHelpComm();
    // A new language editor in place of an open one.
    void OnLanguageEditor();
    // Language command 29000 + n: language n of the configuration's language list.
    void OnSelectLanguage(UINT nId);

    // Implementation
    // Opens manual file nManual of the configuration at nPage (-1: at its start); a manual
    // without a file is logged under pszMethod and not opened.
    void openManual(int nManual, int nPage, LPCWSTR pszMethod);
    // The user's manual at the page of the pane's step.
    void openManualAtStep(LPCWSTR pszMethod);
    // The step icon control of a step, null for Help and other values.
    CStaticIcon* stepIcon(int nStep);
    // The pane's picture into pDC: background, lower panel, the current step's highlight.
    void drawPane(CDC* pDC, const CRect& rcClient);
};
