// The program's main window: an MDI frame with the assistant bar on its left edge, the dialog bar
// of the current assistant step along its top, and on the Measure step the measurement toolbar in
// a rebar. It owns the measurement state of the four instrument slots and answers the program's
// private messages.
#pragma once

#include <map>
#include <memory>

#include "framework/DialogBar.h"
#include "framework/MDIFrameWnd.h"
#include "framework/ReBar.h"
#include "framework/ToolBar.h"
#include "measure/Measure.h"
#include "shell/AssistantBar.h"
#include "shell/DummyWnd.h"
#include "shell/FormViewAssistant.h"
#include "shell/MeasureToolBar.h"

class CMainFrame : public CMDIFrameWnd
{
public:
    // Construction
    CMainFrame();
    ~CMainFrame() override;

    // Attributes
    // Slot 0 holds a driver with the harmonics option.
    bool masterHasHarmonics() const;
    // The dialog bar of an assistant step, null for the Help step.
    CDialogBar* GetStepDialogBar(int nStep);

    // Operations
    // Rebuilds the command texts; after start-up also the bars' texts and the toolbars.
    void UpdateCommandText(BOOL bInit);
    void showStepDialogBar(int nStep);
    // The icons-only and the text toolbar in their rebar; FALSE leaves the frame without them.
    BOOL CreateToolBars();
    void DestroyToolBars();
    // 0 the text toolbar, 1 the icons toolbar, any other value neither.
    void showMeasureToolBar(int nMode);

    // Overridables
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL CreateClient(LPCREATESTRUCTW lpCreateStruct, CMenu* pWindowMenu) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CMeasure m_Measure[MEASURE_SLOT_COUNT];
    std::map<UINT, CString> m_mapSetupMenuText;
    std::map<UINT, CString> m_mapSaveMenuText;
    std::map<UINT, CString> m_mapToolBarText;
    BYTE m_bBusy = 0;  // set by the Connect page while it connects
    HCURSOR m_hArrowCursor = nullptr;
    HCURSOR m_hWaitCursor = nullptr;
    CToolBar m_wndToolBar;  // the framework's standard toolbar, hidden for good
    CDummyWnd m_wndDummy;
    CAssistantBar m_wndAssistantBar;
    CMeasureToolBar* m_pToolBarIcon = nullptr;
    CMeasureToolBar* m_pToolBarText = nullptr;
    CReBar* m_pReBar = nullptr;
    CDialogBar m_wndDialogBarConnect;
    CDialogBar m_wndDialogBarSetting;
    CDialogBar m_wndDialogBarMeasure;
    CDialogBar m_wndDialogBarFile;
    CDialogBar m_wndDialogBarExit;
    CFormViewAssistant m_wndAssistant;
    int m_nToolBarTextMode = 1;

    // Private messages (the dispatch table is in MainFrameMessages.cpp); each answers 1.
    LRESULT onAutoRangeUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT onStartDemo(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

    int OnCreate(LPCREATESTRUCTW lpCreateStruct);
    void OnClose();
    BOOL OnQueryEndSession();
    void OnEndSession(BOOL bEnding);
    UINT OnPowerBroadcast(UINT nPowerEvent, LPARAM nEventData);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnToolBarText();
    void OnToolbarDropDown(NMHDR* pNMHDR, LRESULT* pResult);

    // Implementation
    // Creates one measurement toolbar with its text flag; FALSE when a step failed.
    BOOL createMeasureToolBar(CMeasureToolBar& toolBar, BYTE bTextMode);
    void showToolBarBand(CMeasureToolBar* pToolBar, BOOL bShow);
    // Both toolbars lay their buttons out again for their text flags.
    void updateToolBarSizes();

    CString m_strTipText;  // the text a tool tip shows, kept while it shows
};
