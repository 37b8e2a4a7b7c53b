// The program's main window: an MDI frame with the assistant bar on its left edge, the dialog bar
// of the current assistant step along its top, and on the Measure step the measurement toolbar in
// a rebar. It owns the measurement state of the four instrument slots and answers the program's
// private messages.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "controls/ReBarEx.h"
#include "core/Types.h"
#include "framework/MDIFrameWnd.h"
#include "framework/ToolBar.h"
#include "measure/Measure.h"
#include "shell/AssistantBar.h"
#include "shell/DialogBarMeasure.h"
#include "shell/DialogBarSetting.h"
#include "shell/DialogBarStep.h"
#include "shell/DummyWnd.h"
#include "shell/FormViewAssistant.h"
#include "shell/MeasureToolBar.h"

class CCmdUI;

// The views a master instrument without harmonics shows: Numeric, NumericMatrix and Trend.
constexpr int kPlainViewKinds = (1 << eMeasureViewKind_Numeric) | (1 << eMeasureViewKind_NumericMatrix) |
                                (1 << eMeasureViewKind_Trend);

// Where the Tile command puts the child frame of each MeasureViewKind in an MDI client of
// sizeClient when exactly the views the master shows are open (all six with harmonics, else
// Numeric, NumericMatrix and Trend; the others' rectangles stay empty).
using TileRectangles = std::array<CRect, MEASURE_VIEW_KIND_COUNT>;
TileRectangles TileMeasureViews(const CSize& sizeClient, bool bHarmonics);

// The instrument index 0..3 a key press selects: Ctrl+F1..F4 or Alt+1..4; -1 for any other
// message.
int EquipmentKeyIndex(const MSG& msg, bool bCtrl, bool bAlt);

// The file a screenshot of a MeasureViewKind (eMeasureViewKind_All: the frame) taken at a local
// time is written to, in a folder; empty for another kind.
CString ScreenshotPath(const CString& strFolder, int nKind, const SYSTEMTIME& time);

class CMainFrame : public CMDIFrameWnd
{
public:
    // Construction
    CMainFrame();
    ~CMainFrame() override;

    // Attributes
    // Slot 0 holds a driver with the harmonics option.
    bool masterHasHarmonics() const;
    // The frame of the open view of a kind (the split frame of the numeric list), or null.
    CWnd* measureViewFrame(int nKind) const;
    // The dialog bar of an assistant step, null for the Help step.
    CDialogBarStep* GetStepDialogBar(int nStep);

    // Operations
    // Rebuilds the command texts; after start-up also the bars' texts and the toolbars.
    void UpdateCommandText(BOOL bInit);
    void showStepDialogBar(int nStep);
    // The icons-only and the text toolbar in their rebar; FALSE leaves the frame without them.
    BOOL CreateToolBars();
    void DestroyToolBars();
    // 0 the text toolbar, 1 the icons toolbar, any other value neither.
    void showMeasureToolBar(int nMode);
    // Asks the views of the step being left whether they agree; one that does not keeps the step.
    bool queryStepChange();
    // Layout files (MainFrameLayout.cpp): the open measurement views, their places and the
    // numeric list's split. Loading applies them; FALSE when the file could not be read to its
    // end and the open views were tiled instead.
    void SaveLayoutFile(const CString& strPath);
    BOOL LoadLayoutFile(const CString& strPath);
    // Measurement (MainFrameMeasure.cpp): asks the measurement views before a start (unless an
    // integration starts) and copies the master's update rate and integration settings to the
    // other instruments; false cancels the start.
    bool NotifyMasureStart(int nOldState, int nNewState);
    // Tells the views that the measurement ended.
    void notifyMeasureStop();
    // After a worker's exception: everything stops, the instruments go offline, and the
    // assistant returns to the Connect step.
    void onThreadException();
    void OnStartMeasure();
    void OnStopMeasure();
    void OnMeasureUpdate();
    void OnStartIntegrate();
    void OnStopIntegrate();
    void OnResetIntegrate();
    void OnSetupIntegrate();
    // Screenshots (MainFrameScreen.cpp): the view of a kind, maximised while it is captured;
    // FALSE when it is not open.
    BOOL SaveViewScreen(int nKind);
    // Arms the capture of pTarget's client area (the frame's without one) one second from now;
    // the kind is m_nSaveScreenKind.
    BOOL StartSaveScreen(CWnd* pTarget);

    // Overridables
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL CreateClient(LPCREATESTRUCTW lpCreateStruct, CMenu* pWindowMenu) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Ctrl+F1..F4 and Alt+1..4 choose the instrument of the Setting or Measure step; F4 and
    // Alt+F4 are swallowed.
    BOOL PreTranslateMessage(MSG* pMsg) override;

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
    CReBarEx* m_pReBar = nullptr;
    CDialogBarConnect m_wndDialogBarConnect;
    CDialogBarSetting m_wndDialogBarSetting;
    CDialogBarMeasure m_wndDialogBarMeasure;
    CDialogBarFile m_wndDialogBarFile;
    CDialogBarExit m_wndDialogBarExit;
    CFormViewAssistant m_wndAssistant;
    int m_nToolBarTextMode = 1;
    int m_nMeasureState = 0;    // MeasureState
    int m_nIntegState = 0;      // 0 reset, 4 running, 5 stopped
    BYTE m_bWaveAtStart = 1;    // the Wave view was open when the running measurement started
    int m_nSaveScreenKind = eMeasureViewKind_All;  // what the armed capture takes
    WINDOWPLACEMENT m_wpSaveScreen = {sizeof(WINDOWPLACEMENT)};  // the target's, restored after
    HWND m_hSaveScreenTarget = nullptr;

    // Private messages (the dispatch table is in MainFrameMessages.cpp); each answers 1.
    LRESULT onUpdateAssist(WPARAM wParam, LPARAM lParam);
    LRESULT onAutoRangeUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT onThreadStopped(WPARAM wParam, LPARAM lParam);
    LRESULT onThreadExceptionMessage(WPARAM wParam, LPARAM lParam);
    LRESULT onThreadRetry(WPARAM wParam, LPARAM lParam);
    LRESULT onThreadUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT onThreadUpdateWave(WPARAM wParam, LPARAM lParam);
    LRESULT onMeasureWarning(WPARAM wParam, LPARAM lParam);
    LRESULT onDataFileError(WPARAM wParam, LPARAM lParam);
    LRESULT onStartDemo(WPARAM wParam, LPARAM lParam);
    LRESULT onSaveScreen(WPARAM wParam, LPARAM lParam);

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
    void OnUpdateStartMeasure(CCmdUI* pCmdUI);
    void OnUpdateStopMeasure(CCmdUI* pCmdUI);
    void OnUpdateStartIntegrate(CCmdUI* pCmdUI);
    void OnUpdateStopIntegrate(CCmdUI* pCmdUI);
    void OnUpdateResetIntegrate(CCmdUI* pCmdUI);
    void OnUpdateSetupIntegrate(CCmdUI* pCmdUI);
    // View commands (MainFrameViews.cpp)
    void OnViewNumeric();
    void OnViewList();
    void OnViewMatrix();
    void OnViewWave();
    void OnViewTrend();
    void OnViewBar();
    void OnUpdateViewToggle(CCmdUI* pCmdUI);
    void OnWindowCascade();
    void OnWindowTile();
    void OnUpdateWindowArrange(CCmdUI* pCmdUI);
    void OnViewSetting();
    void OnUpdateIdleOnly(CCmdUI* pCmdUI);
    void OnSetupNumeric();
    void OnSetupNumericDetail();
    void OnSetupNumericItem();
    void OnSetupNumericList();
    void OnSetupNumericMatrix();
    void OnSetupWave();
    void OnSetupTrend();
    void OnSetupBar();
    void OnUpdateViewOpen(CCmdUI* pCmdUI);
    void OnSaveWaveCsv();
    void OnUpdateSaveWaveCsv(CCmdUI* pCmdUI);
    // Help: the assistant pane's user's manual, at its first page or (F1) at the current step's.
    void OnHelpUser();
    void OnHelpUserF1();
    void OnSaveLayout();
    void OnLoadLayout();
    void OnSaveViewScreenNumeric();
    void OnSaveViewScreenNumericList();
    void OnSaveViewScreenNumericMatrix();
    void OnSaveViewScreenTrend();
    void OnSaveViewScreenBar();
    void OnSaveViewScreenWave();
    void OnSaveScreen();
    void OnTimer(UINT_PTR nIDEvent);
    // Instruments (MainFrameEquipment.cpp)
    void selectEquipmentByKey(int nIndex);
    void OnBnClickedButtonCopy();
    void OnUpdateButtonCopy(CCmdUI* pCmdUI);
    void OnBnClickedButtonMeasCopy();
    void OnUpdateButtonMeasCopy(CCmdUI* pCmdUI);

    // Implementation
    // Creates one measurement toolbar with its text flag; FALSE when a step failed.
    BOOL createMeasureToolBar(CMeasureToolBar& toolBar, BYTE bTextMode);
    void showToolBarBand(CMeasureToolBar* pToolBar, BOOL bShow);
    // Both toolbars lay their buttons out again for their text flags.
    void updateToolBarSizes();
    // Closes the kind's view when it is open, else opens it.
    void toggleView(int nKind);
    // The readings reached the history: the views of the data's kinds redraw.
    void updateMeasureViews(UINT nMessage, WPARAM wParam, LPARAM lParam);
    // The views' veto, then a new run of the worker in mode nMode; false when none started.
    bool startRun(int nState, int nMode);
    // Integration start, stop and reset on the other instruments, once the master took it.
    void forEachClient(int nMode);
    // The step icons: only Measure while a measurement or integration runs.
    void updateStepIconsAfterStop();

    CString m_strTipText;  // the text a tool tip shows, kept while it shows
};
