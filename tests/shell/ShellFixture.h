// The application object and its main frame started in this process, as VoltaryxLite.exe starts
// them (the program's resources are linked in), with views that record the private messages they
// get and answer what a test tells them, a split frame for the numeric list, instruments that are
// drivers in memory, and message boxes that are recorded instead of shown. The program ini, the
// language files and the log lie beside the test program, as they lie beside VoltaryxLite.exe.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "drivers/StubDrivers.h"
#include "framework/MDIChildWnd.h"
#include "framework/SplitterWnd.h"
#include "shell/MainFrame.h"
#include "shell/PlaceholderView.h"
#include "shell/VoltaryxApp.h"
#include "tests/support/BesideTest.h"

// The test program's own file with another extension ("ini", "mvl"), as the program keeps its ini
// and layout file.
CString ProgramFile(LPCWSTR pszExtension);
// Handles what is queued for this thread's windows.
void PumpMessages();
std::wstring WindowText(const CWnd* pWnd);

// A private message a recording view got.
struct ReceivedMessage
{
    int nRow;  // template row of the view
    int nPane; // 1 for the item pane of the numeric list
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
};
extern std::vector<ReceivedMessage> g_received;
// What the recording views answer, by message; 1 for a message not listed.
extern std::map<UINT, LRESULT> g_answers;

// A placeholder that notes every private message it gets and answers from g_answers.
class CRecordingView : public CPlaceholderView
{
public:
    explicit CRecordingView(int nRow) : CPlaceholderView(nRow) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
template <int Row>
class CRecordingViewOf : public CRecordingView
{
public:
    CRecordingViewOf() : CRecordingView(Row) {}
};

// The numeric list's frame: its view in both panes of a static splitter; frame and splitter
// answer the split-frame question with 1.
class CTestSplitter : public CSplitterWnd
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
class CTestSplitFrame : public CMDIChildWnd
{
public:
    BOOL OnCreateClient(LPCREATESTRUCTW lpcs, CCreateContext* pContext) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CTestSplitter m_wndSplitter;
};

// Recording views in every template row, the numeric list in its split frame.
extern const DocTemplateClassTable kRecordingClasses;

// An instrument that is a driver in memory: connected, of the model the test names, with or
// without the harmonics option; its integration and setup are fields.
class CTestDriver : public CEqStub
{
public:
    explicit CTestDriver(bool bHarmonics) : m_bHarmonics(bHarmonics) { m_bConnect = 1; }
    bool HasHarmonics() override { return m_bHarmonics; }
    int GetSetup(SetupParam& param) override;
    int SetSetup(SetupParam& param) override;
    int GetIntegrate(IntegrateParam& param) override;
    int SetIntegrate(IntegrateParam& param) override;
    int GetRange(RangeParam& param) override;
    int GetFilter(FilterParam& param) override;

    bool m_bHarmonics;
    RangeParam m_range;
    FilterParam m_filter;
    int m_nUpdateRate = 3;
    IntegrateParam m_integ;
    std::vector<UINT> m_integCommands;  // the masks of the integration commands sent
    // Where they are written down; a test points it elsewhere to read it after the driver is gone.
    std::vector<UINT>* m_pIntegLog = &m_integCommands;
    int m_nSetResult = 0;               // what SetSetup and SetIntegrate answer
};

// Message boxes of the program while a recorder lives: what they said, answered with m_nAnswer.
struct RecordedBox
{
    std::wstring strText;
    UINT nType;
};
class BoxRecorder
{
public:
    BoxRecorder();
    ~BoxRecorder();
    std::vector<RecordedBox> m_boxes;
    int m_nAnswer = IDOK;
};

class FrameFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The program's start-up, as VoltaryxLite.exe runs it.
    void Start(const DocTemplateClassTable& classes = kRecordingClasses, const DisplayServices& display = {});
    // An idle pass: bars and toolbars update their buttons.
    void Idle();
    // The step the assistant would show: its pages open, the others close.
    void ShowStep(int nStep);
    // An instrument in a slot of the equipment table (the table owns it); the Connect page's
    // notice follows.
    CTestDriver* AddInstrument(int nSlot, int nKind, bool bHarmonics);
    int Received(UINT nMessage, int nRow = -1) const;
    // Whether the shown measurement toolbar offers the command, after an idle pass.
    bool Enabled(UINT nCommand);
    bool Checked(UINT nCommand);

    std::unique_ptr<CVoltaryxApp> m_pApp;
    CMainFrame* m_pFrame = nullptr;
};
