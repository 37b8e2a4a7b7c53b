// The application object: start-up and shut-down of the program, the single instance, the
// document templates of the steps and measurement views, the instrument slots they show, and the
// message texts of the current language. The layers below the shell see it as CAppServices.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <vector>

#include "core/AppServices.h"
#include "core/ConfigData.h"
#include "framework/DocTemplate.h"
#include "framework/WinApp.h"
#include "measure/AutoRangeThread.h"
#include "shell/DisplayServices.h"
#include "shell/SingleInstance.h"

class CHelpThread;
class CMainFrame;
class CView;

// The document templates in the order they are registered. A row names the assistant step its
// views belong to (and the measurement view kind on the Measure step) and the resource of its
// child frame.
constexpr int DOC_TEMPLATE_COUNT = 10;
struct DocTemplateRow
{
    UINT m_nResourceId;
    int m_nStep;
    int m_nKind;  // MeasureViewKind on the Measure step, else -1
};
extern const DocTemplateRow kDocTemplateRows[DOC_TEMPLATE_COUNT];
// The row of a step's template (of a measurement view kind for the Measure step); -1 for the Help
// step, a kind outside 0..5 and any other value.
int DocTemplateRowOf(int nStep, int nKind);

// What a template row makes: its child frame and its view. The program hands in its pages and
// views; those not built yet are placeholders.
struct DocTemplateClasses
{
    AFX_CREATE_FN m_pFrameClass;
    AFX_CREATE_FN m_pViewClass;
};
using DocTemplateClassTable = std::array<DocTemplateClasses, DOC_TEMPLATE_COUNT>;

class CVoltaryxApp : public CWinApp, public CAppServices
{
public:
    // Construction: the name comes from string resource 128. The pages and views, and the
    // display layer's windows, are the program's.
    explicit CVoltaryxApp(const DocTemplateClassTable& classes, const DisplayServices& display = DisplayServices());
    ~CVoltaryxApp() override;

    // Attributes
    CConfigData& GetConfigData() override { return m_ConfigData; }
    // The main frame once it exists.
    CMainFrame* GetMainFrame() const;

    // Operations: views and instrument slots
    // connectOnly: the Connect template alone (before the command line opens the Connect page),
    // else the nine others. FALSE when one could not be made.
    BOOL registerDocTemplates(bool bConnectOnly);
    // Opens the page of a step (every measurement view, or only kind nKind, on the Measure
    // step) and shows the step's dialog bar.
    void openStepView(int nStep, int nKind);
    // The nIndex-th view of the step's open documents (of kind nKind on the Measure step).
    CView* GetView(int nStep, int nKind, int nIndex = 0) const;
    // The first open view of each measurement view kind of the mask, in kind order; with
    // bSecondPane also the item pane of the numeric list, right after its head pane.
    std::vector<CView*> GetMeasureViews(int nKindMask = kAllMeasureViewKinds, bool bSecondPane = true) const;
    void closeMeasureView(int nKind);
    // Closes every open view that does not belong to nKeepStep.
    void CloseOtherGraphView(int nKeepStep);
    void SetSettingEquipment(int nSlot);
    // Keeps each instrument's placement of the measurement views: the old one's is stored, the
    // new one's applied.
    void SetMeasureEquipment(int nSlot);
    // The measurement views' placement as the layout of an instrument slot in the program ini,
    // through the live layout file.
    void StoreMeasureLayout(int nSlot);
    // The views arranged as the program ini holds the slot's layout (tiled when it holds none).
    void ApplyMeasureLayout(int nSlot);

    // Operations: help and demo mode
    // Opens a manual in a new help opener, at a 1-based page or (-1) at its start. A running
    // opener is stopped first; one that does not end in time keeps running and the request is
    // dropped.
    void OpenHelp(const CString& strPath, int nPage);
    // Stops the help opener, waiting up to m_dwHelpStopTimeoutMs; true when none is left.
    bool stopHelpThread();
    // Demo mode: runs the demo start dialog and starts the simulator with the chosen recording;
    // false only when the user cancelled. Outside demo mode nothing happens.
    bool startSimurator();
    // Asks the simulator to close and deletes the demo working files.
    void stopSimulator();

    // Operations: services
    // The folder chooser, starting at strPath (the documents folder when empty); true and
    // strPath replaced when the user confirmed.
    bool BrowseFolder(HWND hOwner, CString& strPath);
    // The save dialog of a CSV file; true and the chosen full path on OK.
    bool SelectCsvSaveFile(const CString& strInitialFolder, CString& strPath);
    // Shows the modeless communication-failure dialog with message nId, replacing one shown;
    // nId 0 removes it.
    void showCommFailDialog(UINT nId);
    // Starts the auto-range thread, or points a running one at pNotify.
    void StartAutoRangeThread(CWnd* pNotify);
    // True when no auto-range thread is left. One that outlives its wait keeps its object,
    // told to stop; a later start or stop deletes it once it has ended.
    bool StopAutoRangeThread();

    // Operations: the closing work. Stops the threads that use the instruments, disconnects the
    // instruments, saves the program ini and ends the log. Runs from the frame's close and again
    // from ExitInstance; the second run finds nothing left to do.
    void closeApplication();

    // Overridables
    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    // Rebuilds the message texts and, after start-up, refreshes the frame and the shown views.
    void UpdateLanguageText(BOOL bStartup) override;
    // The loading progress bar is the program's own progress control.
    std::unique_ptr<CLoadProgress> CreateLoadProgress(const RECT& rect, HWND hParent, UINT nId) override;
    // From the main frame's measurement objects.
    bool GetRangePositions(int nSlot, int& nVoltagePos, int& nCurrentPos) override;
    // The main frame's.
    int GetMeasureState() const override;

    CSingleInstance m_Instance;
    // Cleared when start-up found another running program, and by the closing work once done.
    BYTE m_bPrimaryInstance = 1;
    CMultiDocTemplate* m_pTemplateConnect = nullptr;
    CMultiDocTemplate* m_pTemplateSetting = nullptr;
    CMultiDocTemplate* m_pTemplateMeasure[6] = {};  // by MeasureViewKind
    CMultiDocTemplate* m_pTemplateFile = nullptr;
    CMultiDocTemplate* m_pTemplateExit = nullptr;
    int m_nAssistStep = 0;  // AssistStep
    CConfigData m_ConfigData;
    int m_nConnectMode = 0;  // Connect page: 0 new search, 1 the condition of the last run
    BYTE m_bCommError = 0;
    int m_nNumericSetupPage = 0;  // page the numeric view's setup opens at: 0 detail, 1 items
    // The simulator's window, once it announced itself; the simulator's process, once demo
    // mode started it: only that process may announce a window.
    HWND m_hSimulatorWnd = nullptr;
    DWORD m_dwSimulatorProcessId = 0;
    CHelpThread* m_pHelpThread = nullptr;  // the opener of the last help request; owned
    DWORD m_dwHelpStopTimeoutMs = 10000;
    std::unique_ptr<CWnd> m_pCommFailDlg;  // the modeless communication-failure dialog
    // How long a stop waits for the auto-range thread.
    DWORD m_dwAutoRangeStopTimeoutMs = CAutoRangeThread::kStopTimeoutMs;
    const DisplayServices m_display;

    // Implementation
    // Configuration, log and message texts; the configuration counts as loaded afterwards.
    void initializeAppl();

    DECLARE_MESSAGE_MAP()

    // The template member of a row.
    CMultiDocTemplate*& templateOfRow(int nRow);
    CMultiDocTemplate* templateOf(int nStep, int nKind) const;
    // Closes the frame of a document's first view: the split frame around a split pane.
    static void closeFirstView(CDocument* pDoc);
    // The measurement worker and the auto-range thread poll the drivers, so they end before any
    // driver is disconnected or deleted.
    void stopMeasurementThreads();
    void OnAppAbout();

    const DocTemplateClassTable& m_classes;
    // Set once the program ini was read: before that the store has no paths, and nothing may be
    // saved or disconnected.
    bool m_bConfigLoaded = false;
};

// The child frame a page or view lies in: for a pane of a split window, the split frame.
CWnd* MeasureViewFrame(CView* pView);

// Whether Windows knows the instruments' USB device, that is whether their USB driver is
// installed: asks the USB check library beside the program; without it, not.
bool IsZQTUSBDevicePresent();

// The one application object.
inline CVoltaryxApp* VxGetShellApp()
{
    return static_cast<CVoltaryxApp*>(VxGetApp());
}
