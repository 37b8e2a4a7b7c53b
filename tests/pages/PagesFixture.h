// The application object and its main frame started in this process, as VoltaryxLite.exe starts
// them (the program's resources are linked in), with the program's pages; VQSim.exe on loopback
// for the instruments, message boxes recorded instead of shown. The program ini, the language
// files and the log lie beside the test program, as they lie beside VoltaryxLite.exe.
#pragma once

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/MainFrame.h"
#include "shell/VoltaryxApp.h"
#include "tests/support/BesideTest.h"
#include "tests/support/SimProcess.h"
#include "tests/support/WindowPicture.h"

class CAssistantConnect;

// Handles what is queued for this thread's windows.
inline void PumpMessages()
{
    PumpThreadMessages();
}
// Pumps until the condition holds or the time is up; whether it holds.
bool PumpUntil(const std::function<bool()>& condition, DWORD dwTimeoutMs = 20000);
// Runs the action, which shows a modal dialog of the program; the steps run once the dialog
// shows and must end it. Whether it showed.
bool RunDialog(const std::function<void()>& open, const std::function<void(CWnd& dialog)>& steps);
// A click on a dialog's button, a choice in its drop-down list.
void ClickDialogButton(CWnd& dialog, int nId);
void ChooseDialogEntry(CWnd& dialog, int nId, int nEntry);

// A message box the program showed: its text and type, answered with IDOK.
struct RecordedBox
{
    std::wstring strText;
    UINT nType;
};

class PagesFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The program's start-up in demo mode (the simulator stands for the instruments), the
    // Connect page on interface nInterface. With bSimulatorKnown the simulator has announced its
    // window, and the page's first search runs when messages are next handled.
    void Start(int nInterface = eConnectKind_Ether, bool bSimulatorKnown = true);
    // The step the assistant would show: its page opens, the others close.
    void ShowStep(int nStep);
    CAssistantConnect* ConnectPage() const;
    CConfigData& Config() { return m_pApp->m_ConfigData; }
    // Clicks a control of a page as BM_CLICK does, and handles what follows.
    void Click(CWnd* pPage, int nId);
    // Ticks or clears a row of the Connect page's list as a click on its tick box does.
    void Tick(int nRow, bool bChecked);
    // The Connect page's online button, and the wait for the worker's result.
    void ClickOnline();
    std::wstring ItemText(int nRow, int nColumn) const;
    // The message boxes shown since the last call.
    std::vector<RecordedBox> TakeBoxes();
    // The text of message nId in the current language.
    std::wstring Message(UINT nId) const;
    // The messages shown since the last look are exactly these.
    void ExpectBoxes(std::initializer_list<UINT> ids);
    void ExpectNoBox() { ExpectBoxes({}); }
    // Saves a window's picture as screens/<name>.bmp beside the test program.
    void Screenshot(HWND hWnd, LPCWSTR pszName);

    std::unique_ptr<CVoltaryxApp> m_pApp;
    CMainFrame* m_pFrame = nullptr;
    SimProcess m_simulator;
    static std::vector<RecordedBox> s_boxes;
    static int WINAPI RecordBox(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType);
};
