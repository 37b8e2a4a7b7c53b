// The walk of a new user through VoltaryxLite.exe in demo mode with two simulated instruments,
// driven from outside in one run: the Connect page finds and connects both, the Setting step
// changes the second one, the numeric view saves its values as CSV into a new folder while the
// six views show live data, the wave view writes a waveform CSV, and a setting file saved on the
// File page loads back. Each step is checked by what the simulated instruments answer, by what
// the program shows and by the files it writes; screenshots go to screens/ here.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DemoDrive.h"
#include "DemoProgram.h"
#include "RemoteControls.h"
#include "core/DemoEntry.h"
#include "resources/dialogs/DialogsResource.h"
#include "resources/pages/FilePageResource.h"
#include "resources/pages/NumericResource.h"
#include "resources/pages/PagesResource.h"
#include "resources/pages/SettingResource.h"
#include "resources/resource.h"
#include "tests/shell/Screenshot.h"
#include "tests/simulator/SimLink.h"
#include "tests/support/FileBytes.h"

namespace
{
constexpr DWORD kWaitMs = 30000;
constexpr DWORD kLoadWaitMs = 120000;  // a setting file sends some thousand commands
constexpr int kInstruments = 2;
constexpr int kFirstPort = 50001;
constexpr int kStatusColumn = 2;
constexpr int kVqidColumn = 4;
constexpr int kDataColumn = 5;
constexpr int kCsvFirstValue = 4;  // Store No., Date, Time, Millisecond come first
constexpr int kFileDialogNameBox = 0x47C;

// Lines of a text file with CR LF ends, each split at its commas.
std::vector<std::vector<std::string>> csvRows(const CString& strPath)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream text(ReadBytes(strPath));
    for (std::string line; std::getline(text, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::vector<std::string> fields;
        std::istringstream fieldText(line);
        for (std::string field; std::getline(fieldText, field, ',');)
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// The number a value cell shows: its number times the prefix letter that may end it.
bool cellNumber(std::wstring text, double& dValue)
{
    static const struct
    {
        wchar_t cLetter;
        double dFactor;
    } kPrefixes[] = {{L'T', 1e12}, {L'G', 1e9}, {L'M', 1e6}, {L'k', 1e3},
                     {L'm', 1e-3}, {L'u', 1e-6}, {L'n', 1e-9}, {L'p', 1e-12}};
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    double dFactor = 1.0;
    for (const auto& prefix : kPrefixes)
    {
        if (!text.empty() && text.back() == prefix.cLetter)
        {
            dFactor = prefix.dFactor;
            text.pop_back();
        }
    }
    wchar_t* pEnd = nullptr;
    dValue = std::wcstod(text.c_str(), &pEnd) * dFactor;
    return pEnd != text.c_str() && *pEnd == 0;
}

// How far a progress bar is filled on the screen: the pixels of the bar colour along a line
// near its top, where the caption does not reach.
int filledWidth(HWND hBar)
{
    RECT rc = {};
    GetWindowRect(hBar, &rc);
    HDC hScreen = GetDC(nullptr);
    int nFilled = 0;
    for (LONG x = rc.left + 2; x < rc.right - 2; ++x)
    {
        const COLORREF color = GetPixel(hScreen, x, rc.top + 3);
        nFilled += GetBValue(color) > 160 && GetRValue(color) < 120 ? 1 : 0;
    }
    ReleaseDC(nullptr, hScreen);
    return nFilled;
}

// A dialog box of the program that holds a control of the id.
HWND programDialog(DWORD dwProcessId, int nControlId)
{
    return ProcessWindow(dwProcessId, [&](HWND hWnd) {
        wchar_t szClass[16] = {};
        GetClassNameW(hWnd, szClass, 16);
        return lstrcmpW(szClass, L"#32770") == 0 && GetDlgItem(hWnd, nControlId) != nullptr;
    });
}

// A dialog box of the program, found anywhere below its top-level window, with the control id.
HWND programDialogBelow(DWORD dwProcessId, int nControlId, LPCWSTR pszClass)
{
    HWND hControl = nullptr;
    ProcessWindow(dwProcessId, [&](HWND hWnd) {
        hControl = VisibleChild(hWnd, nControlId, pszClass);
        return hControl != nullptr;
    });
    return hControl;
}

// Lets the program paint what it has, then saves the window's picture.
void screenshot(HWND hWnd, LPCWSTR pszName)
{
    SendMessageTimeoutW(GetAncestor(hWnd, GA_ROOT), WM_NULL, 0, 0, SMTO_BLOCK, kWaitMs, nullptr);
    RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SendMessageTimeoutW(GetAncestor(hWnd, GA_ROOT), WM_NULL, 0, 0, SMTO_BLOCK, kWaitMs, nullptr);
    EXPECT_TRUE(SaveScreenshot(hWnd, pszName)) << pszName;
}

// Chooses an entry of a drop list as the user's pick would: the selection, then its notice.
void choose(HWND hCombo, int nIndex)
{
    SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    SendMessageW(GetParent(hCombo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hCombo), CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(hCombo));
}

// A click on a button: the notice its parent gets, posted, since its handler may open a modal
// window (and a click made of mouse messages needs the mouse capture, which another program on
// the display can hold).
void click(HWND hButton)
{
    PostMessageW(GetParent(hButton), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hButton), BN_CLICKED),
                 reinterpret_cast<LPARAM>(hButton));
}

// Whether the window is a message box whose text begins with the given text.
bool boxSays(HWND hBox, const std::wstring& text)
{
    for (HWND hChild = GetWindow(hBox, GW_CHILD); hChild; hChild = GetWindow(hChild, GW_HWNDNEXT))
    {
        if (WindowText(hChild).rfind(text, 0) == 0)
            return true;
    }
    return false;
}

// While the program measures, answers Yes, as the user at the bench would, to its warning that
// readings were missed: on a loaded machine the simulated instruments' updates can come late.
class ContinueAfterMissedReadings
{
public:
    explicit ContinueAfterMissedReadings(DWORD dwProcessId)
        : m_thread([this, dwProcessId] {
              for (; !m_bStop; Sleep(100))
              {
                  HWND hBox = ProcessWindow(dwProcessId, [](HWND hWnd) {
                      return GetDlgItem(hWnd, IDYES) && boxSays(hWnd, L"Could not get measure data continuously.");
                  });
                  if (hBox)
                  {
                      PostMessageW(hBox, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED),
                                   reinterpret_cast<LPARAM>(GetDlgItem(hBox, IDYES)));
                      ++m_nAnswers;
                      // One answer per box: it may take a moment to close.
                      for (int n = 0; n < 50 && IsWindow(hBox) && !m_bStop; ++n)
                          Sleep(100);
                  }
              }
          })
    {
    }
    ~ContinueAfterMissedReadings()
    {
        m_bStop = true;
        m_thread.join();
        if (m_nAnswers > 0)
            std::printf("walk: continued after %d warnings of missed readings\n", m_nAnswers.load());
    }

private:
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nAnswers{0};
    std::thread m_thread;
};

// What one instrument answers to a query.
std::string ask(int nInstrument, const char* pszQuery)
{
    Link link(kFirstPort + nInstrument);
    return link.Query(pszQuery);
}

// The recording of the shipped demo, packed for two instruments into the demo folder.
class WalkProgram : public DemoProgram
{
public:
    WalkProgram() : DemoProgram(L"walk") {}

    bool WritePackage() const
    {
        DemoEntry entry;
        entry.m_strDataFile = CString(VX_DEMO_RECORDING) + L"vq51demo.fdt";
        entry.m_strIconFile = CString(VX_DEMO_RECORDING) + L"vq51demo.ico";
        entry.m_strText = L"VQ51 two instruments";
        entry.m_nEquipmentCount = kInstruments;
        entry.m_strPackageFile = Path(L"SIMDATA\\walk.demo");
        return entry.WritePackage();
    }
};

class DemoWalkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.WritePackage());
        ASSERT_TRUE(m_program.Start());
        HWND hDialog = m_program.WaitForWindow(kDemoDialogTitle);
        ASSERT_NE(nullptr, hDialog);
        HWND hButton = FirstRecordingButton(hDialog, kWaitMs);
        ASSERT_NE(nullptr, hButton);
        PostMessageW(hButton, BM_CLICK, 0, 0);
        m_hFrame = m_program.WaitForFrame();
        ASSERT_NE(nullptr, m_hFrame);
        ASSERT_TRUE(WaitForCaption(m_hFrame, kDemoDialogTitle, kWaitMs)) << WindowText(m_hFrame);
        GetWindowThreadProcessId(m_hFrame, &m_dwProcess);
        m_hProcess = OpenProcess(SYNCHRONIZE, FALSE, m_dwProcess);
    }

    void TearDown() override
    {
        if (m_hFrame)
            PostMessageW(m_hFrame, WM_CLOSE, 0, 0);
        WaitUntil(kWaitMs, [&] {
            if (HWND hYes = programDialogBelow(m_dwProcess, IDYES, WC_BUTTONW))
                click(hYes);
            return !m_hProcess || WaitForSingleObject(m_hProcess, 0) != WAIT_TIMEOUT;
        });
        if (m_hProcess)
            CloseHandle(m_hProcess);
    }

    HWND child(int nId, LPCWSTR pszClass) const { return VisibleChild(m_hFrame, nId, pszClass); }
    // Waits for a visible control of the frame.
    HWND waitForChild(int nId, LPCWSTR pszClass) const
    {
        HWND hFound = nullptr;
        WaitUntil(kWaitMs, [&] { return (hFound = child(nId, pszClass)) != nullptr; });
        return hFound;
    }
    // Answers every question box of the program with Yes until done() holds.
    template <class Done>
    bool answerYesUntil(Done done)
    {
        return WaitUntil(kLoadWaitMs, [&] {
            if (HWND hBox = programDialog(m_dwProcess, IDYES))
                click(GetDlgItem(hBox, IDYES));
            return done();
        });
    }

    void connectBoth();
    void changeSecondInstrument();
    CString startMeasuringWithAutoSaving();
    void showEveryView(const CString& strCsv);
    void saveAndLoadSettingFile();

    WalkProgram m_program;
    HWND m_hFrame = nullptr;
    DWORD m_dwProcess = 0;
    HANDLE m_hProcess = nullptr;
};

void DemoWalkTest::connectBoth()
{
    // The page's own search lists both simulated instruments, checked (one model).
    HWND hList = nullptr;
    HWND hOnline = nullptr;
    ASSERT_TRUE(WaitUntil(kWaitMs, [&] {
        hList = child(IDC_LIST_EQUIPMENT, WC_LISTVIEWW);
        hOnline = child(IDC_BUTTON_ONLINE, WC_BUTTONW);
        return hList && ListView_GetItemCount(hList) == kInstruments && hOnline && IsWindowEnabled(hOnline);
    }));
    for (int i = 0; i < kInstruments; ++i)
        EXPECT_TRUE(ListView_GetCheckState(hList, i)) << "row " << i;
    const std::wstring strStart = WindowText(hOnline);
    click(hOnline);

    // The loading bars show in the diagram while the worker connects, and step. The worker owns
    // them and answers no message while it loads, so they are read off the screen.
    std::set<int> fills;
    ASSERT_TRUE(WaitUntil(kWaitMs, [&] {
        if (HWND hBar = child(-1, PROGRESS_CLASSW))
        {
            const int nFill = filledWidth(hBar);
            // The picture is taken at the second step, not the first: saving it takes long enough
            // on a loaded machine for the bars to finish meanwhile.
            if (nFill > 0 && fills.insert(nFill).second && fills.size() == 2)
                SaveScreenshot(m_hFrame, L"walk_connecting.bmp");
        }
        return IsWindowEnabled(hOnline) && WindowText(hOnline) != strStart;
    }));
    EXPECT_GE(fills.size(), 2u) << "the bars stepped";
    EXPECT_EQ(L"Stop Online Connection", WindowText(hOnline));
    for (int i = 0; i < kInstruments; ++i)
        EXPECT_EQ(L"Success", RemoteListText(hList, i, kStatusColumn)) << "row " << i;
    screenshot(m_hFrame, L"walk_connect.bmp");
}

void DemoWalkTest::changeSecondInstrument()
{
    ASSERT_TRUE(GoToStep(m_hFrame, IDC_ASSIST_SETTING, IDD_DIALOGBAR_SETTING, kWaitMs));
    HWND hBar = child(IDD_DIALOGBAR_SETTING, L"#32770");
    ASSERT_NE(nullptr, waitForChild(IDC_SET_UPDATE_RATE, WC_COMBOBOXW));
    const std::string strRate1 = ask(0, ":RATE?");
    const std::string strRate2 = ask(1, ":RATE?");
    const std::string strRange2 = ask(1, ":INP:VOLT:RANG?");

    SendMessageTimeoutW(GetDlgItem(hBar, IDC_RADIO_EQUIPMENT2), BM_CLICK, 0, 0, SMTO_BLOCK, kWaitMs, nullptr);
    HWND hRate = child(IDC_SET_UPDATE_RATE, WC_COMBOBOXW);
    const int nRate = static_cast<int>(SendMessageW(hRate, CB_GETCURSEL, 0, 0));
    const int nCount = static_cast<int>(SendMessageW(hRate, CB_GETCOUNT, 0, 0));
    ASSERT_GT(nCount, 1);
    choose(hRate, nRate + 1 < nCount ? nRate + 1 : nRate - 1);
    SendMessageTimeoutW(child(IDC_SET_VOLTAGE_DOWN, WC_BUTTONW), BM_CLICK, 0, 0, SMTO_BLOCK, kWaitMs, nullptr);

    EXPECT_NE(strRate2, ask(1, ":RATE?"));
    EXPECT_NE(strRange2, ask(1, ":INP:VOLT:RANG?"));
    EXPECT_EQ("0", ask(1, ":INP:VOLT:AUTO?")) << "a stepped range is a fixed one";
    EXPECT_EQ(strRate1, ask(0, ":RATE?")) << "instrument 1 keeps its rate";
    screenshot(m_hFrame, L"walk_setting.bmp");
}

CString DemoWalkTest::startMeasuringWithAutoSaving()
{
    if (!GoToStep(m_hFrame, IDC_ASSIST_MEASURE, IDD_DIALOGBAR_MEASURE, kWaitMs))
        return CString();
    // A folder the user has just made for this run.
    const CString strFolder = m_program.Path(L"walk csv");
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(strFolder));
    CreateDirectoryW(strFolder, nullptr);

    PostMessageW(m_hFrame, WM_COMMAND, ID_SETUP_NUMERIC_DETAIL, 0);
    HWND hChange = nullptr;
    WaitUntil(kWaitMs, [&] { return (hChange = programDialogBelow(m_dwProcess, IDC_BUTTON_CHANGE_PATH, WC_BUTTONW)); });
    EXPECT_NE(nullptr, hChange);
    if (!hChange)
        return CString();
    HWND hPage = GetParent(hChange);
    choose(GetDlgItem(hPage, IDC_COMBO_AUTO_SAVING), 1);
    click(hChange);
    HWND hChooser = nullptr;
    WaitUntil(kWaitMs, [&] {
        return (hChooser = ProcessWindow(m_dwProcess, [](HWND hWnd) {
                    return FindWindowExW(hWnd, nullptr, WC_TREEVIEWW, nullptr) != nullptr;
                }));
    });
    EXPECT_NE(nullptr, hChooser);
    if (!hChooser)
        return CString();
    EXPECT_TRUE(RemoteBrowseTo(hChooser, strFolder.GetString()));
    screenshot(hChooser, L"walk_folder_chooser.bmp");
    click(GetDlgItem(hChooser, IDOK));
    EXPECT_TRUE(WaitUntil(kWaitMs, [&] { return WindowText(GetDlgItem(hPage, IDC_STATIC_SAVE_PATH)) == strFolder.GetString(); }))
        << WindowText(GetDlgItem(hPage, IDC_STATIC_SAVE_PATH));
    HWND hSheet = GetAncestor(hPage, GA_ROOT);
    screenshot(hSheet, L"walk_numeric_setup.bmp");

    // Items U, I and P of both instruments (all instruments is the default choice).
    SendMessageW(hSheet, PSM_SETCURSEL, 1, 0);
    HWND hSelect = nullptr;
    EXPECT_TRUE(WaitUntil(kWaitMs, [&] { return (hSelect = VisibleChild(hSheet, IDC_RADIO_FUNCTION_SELECT, WC_BUTTONW)); }));
    if (hSelect)
    {
        HWND hItems = GetParent(hSelect);
        for (int nId : {IDC_RADIO_FUNCTION_SELECT, IDC_CHECK_SET_ROW0, IDC_CHECK_SET_ROW1, IDC_CHECK_SET_ROW2})
            SendMessageTimeoutW(GetDlgItem(hItems, nId), BM_CLICK, 0, 0, SMTO_BLOCK, kWaitMs, nullptr);
        screenshot(hSheet, L"walk_numeric_items.bmp");
    }
    click(GetDlgItem(hSheet, IDOK));
    EXPECT_TRUE(WaitUntil(kWaitMs, [&] { return !IsWindow(hPage); }));

    EXPECT_TRUE(WaitUntil(kWaitMs, [&] { return ToolbarOffers(m_hFrame, ID_MEASURE_START); }));
    PostMessageW(m_hFrame, WM_COMMAND, ID_MEASURE_START, 0);
    EXPECT_TRUE(WaitUntil(kWaitMs, [&] { return ToolbarOffers(m_hFrame, ID_MEASURE_STOP); }));
    return strFolder;
}

void DemoWalkTest::showEveryView(const CString& strCsv)
{
    // The Measure step opens all six views; each is shown maximised in turn once new rows have
    // come, that is once it has had new readings.
    HWND hMdi = child(-1, L"MDIClient");
    ASSERT_NE(nullptr, hMdi);
    std::vector<std::wstring> titles;
    std::vector<HWND> views;
    for (HWND hView = GetWindow(hMdi, GW_CHILD); hView; hView = GetWindow(hView, GW_HWNDNEXT))
    {
        if (IsWindowVisible(hView))
        {
            titles.push_back(WindowText(hView));
            views.push_back(hView);
        }
    }
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ((std::vector<std::wstring>{L"Bar", L"Numeric", L"NumericList", L"NumericMatrix", L"Trend", L"Wave"}),
              titles);
    for (HWND hView : views)
    {
        const std::wstring strTitle = WindowText(hView);
        SCOPED_TRACE(testing::Message() << "view " << std::string(strTitle.begin(), strTitle.end()));
        SendMessageW(hMdi, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hView), 0);
        const size_t nRows = csvRows(strCsv).size();
        EXPECT_TRUE(WaitUntil(kWaitMs, [&] { return csvRows(strCsv).size() >= nRows + 2; }));
        screenshot(m_hFrame, (L"walk_view_" + strTitle + L".bmp").c_str());
    }
    SendMessageW(hMdi, WM_MDIRESTORE, reinterpret_cast<WPARAM>(views.empty() ? nullptr : views.back()), 0);
}

void DemoWalkTest::saveAndLoadSettingFile()
{
    ASSERT_TRUE(GoToStep(m_hFrame, IDC_ASSIST_FILE, IDD_DIALOGBAR_FILE, kWaitMs));
    HWND hList = waitForChild(IDC_LIST_FILE, WC_LISTVIEWW);
    ASSERT_NE(nullptr, hList);
    HWND hPage = GetParent(hList);
    const std::wstring strFolder = WindowText(GetDlgItem(hPage, IDC_EDIT_SAVE_FOLDER));
    const int nFiles = ListView_GetItemCount(hList);
    const std::string strRate2 = ask(1, ":RATE?");
    const std::string strRange2 = ask(1, ":INP:VOLT:RANG?");

    click(GetDlgItem(hPage, IDC_BUTTON_SAVE));
    ASSERT_TRUE(WaitUntil(kWaitMs, [&] { return ListView_GetItemCount(hList) == nFiles + 1; })) << strFolder;
    EXPECT_EQ(L"**", RemoteListText(hList, 0, 3)) << "both instruments in the file";

    // Other settings on the instrument, then the file brings the saved ones back.
    {
        Link link(kFirstPort + 1);
        link.Send(":INP:VOLT:AUTO ON");
        link.Send(strRate2 == "1.00E+00" ? ":RATE 2.00E+00" : ":RATE 1.00E+00");
    }
    ASSERT_NE(strRate2, ask(1, ":RATE?"));
    ASSERT_TRUE(RemoteListSelect(hList, 0));
    click(GetDlgItem(hPage, IDC_BUTTON_LOAD));
    EXPECT_TRUE(answerYesUntil([&] {
        return ask(1, ":RATE?") == strRate2 && ask(1, ":INP:VOLT:RANG?") == strRange2 &&
               ask(1, ":INP:VOLT:AUTO?") == "0";
    })) << ask(1, ":RATE?") << " " << ask(1, ":INP:VOLT:RANG?") << " " << ask(1, ":INP:VOLT:AUTO?");
    screenshot(m_hFrame, L"walk_file.bmp");
}

TEST_F(DemoWalkTest, TwoInstrumentsFromConnectionToSettingFiles)
{
    ASSERT_NO_FATAL_FAILURE(connectBoth());
    ASSERT_NO_FATAL_FAILURE(changeSecondInstrument());
    std::optional<ContinueAfterMissedReadings> continuing(std::in_place, m_dwProcess);
    const CString strCsvFolder = startMeasuringWithAutoSaving();
    ASSERT_FALSE(strCsvFolder.IsEmpty());
    ASSERT_FALSE(HasFatalFailure());

    // The CSV file the run writes into the new folder, its rows coming.
    CString strCsv;
    ASSERT_TRUE(WaitUntil(kWaitMs, [&] {
        const std::vector<std::wstring> files = FolderFiles(strCsvFolder, L"*.CSV");
        if (files.size() != 1)
            return false;
        strCsv = strCsvFolder + L"\\" + files[0].c_str();
        return csvRows(strCsv).size() >= 4;
    })) << "no CSV rows in " << strCsvFolder.GetString();
    screenshot(m_hFrame, L"walk_numeric.bmp");

    // Values of both instruments in the numeric view.
    HWND hNumeric = waitForChild(IDC_NUMERIC_LIST, WC_LISTVIEWW);
    ASSERT_NE(nullptr, hNumeric);
    const int nRows = ListView_GetItemCount(hNumeric);
    bool bValues[kInstruments] = {};
    for (int r = 0; r < nRows; ++r)
    {
        const int nInstrument = _wtoi(RemoteListText(hNumeric, r, kVqidColumn).c_str()) - 1;
        double dValue = 0;
        if (nInstrument >= 0 && nInstrument < kInstruments && cellNumber(RemoteListText(hNumeric, r, kDataColumn), dValue))
            bValues[nInstrument] = true;
    }
    EXPECT_TRUE(bValues[0] && bValues[1]) << "values of instrument 1: " << bValues[0] << ", of instrument 2: " << bValues[1];

    ASSERT_NO_FATAL_FAILURE(showEveryView(strCsv));

    // The waveform CSV through the wave view's save command and the file dialog.
    const CString strWave = strCsvFolder + L"\\waves.csv";
    PostMessageW(m_hFrame, WM_COMMAND, ID_SAVE_WAVE_CSV, 0);
    HWND hFileDialog = nullptr;
    EXPECT_TRUE(WaitUntil(kWaitMs, [&] { return (hFileDialog = programDialog(m_dwProcess, kFileDialogNameBox)); }));
    if (hFileDialog)
    {
        SetWindowTextW(GetDlgItem(hFileDialog, kFileDialogNameBox), strWave);
        click(GetDlgItem(hFileDialog, IDOK));
        EXPECT_TRUE(WaitUntil(kWaitMs, [&] { return !ReadBytes(strWave).empty(); }));
    }

    // Stop: the last row of the CSV holds the values the view shows.
    PostMessageW(m_hFrame, WM_COMMAND, ID_MEASURE_STOP, 0);
    ASSERT_TRUE(WaitUntil(kWaitMs, [&] { return ToolbarOffers(m_hFrame, ID_MEASURE_START); }));
    continuing.reset();
    const auto rows = csvRows(strCsv);
    ASSERT_GE(rows.size(), 4u);
    const auto& header = rows.front();
    ASSERT_EQ(static_cast<size_t>(kCsvFirstValue + nRows), header.size());
    EXPECT_EQ((std::vector<std::string>{"Store No.", "Date", "Time", "Millisecond"}),
              std::vector<std::string>(header.begin(), header.begin() + kCsvFirstValue));
    for (size_t k = 1; k < rows.size(); ++k)
    {
        ASSERT_EQ(header.size(), rows[k].size()) << "row " << k;
        EXPECT_EQ(std::to_string(k), rows[k][0]) << "one row per update";
    }
    const auto& last = rows.back();
    for (int r = 0; r < nRows; ++r)
    {
        SCOPED_TRACE(testing::Message() << "item " << r + 1);
        const std::wstring strCell = RemoteListText(hNumeric, r, kDataColumn);
        const std::wstring strInstrument = RemoteListText(hNumeric, r, kVqidColumn);
        EXPECT_EQ(0u, header[kCsvFirstValue + r].find("VQ" + std::string(strInstrument.begin(), strInstrument.end()) + ":"));
        double dShown = 0;
        if (!cellNumber(strCell, dShown))
        {
            EXPECT_EQ(std::string(strCell.begin(), strCell.end()), last[kCsvFirstValue + r]);
            continue;
        }
        const double dSaved = std::strtod(last[kCsvFirstValue + r].c_str(), nullptr);
        EXPECT_NEAR(dShown, dSaved, std::fabs(dShown) * 1e-9) << last[kCsvFirstValue + r];
    }
    screenshot(m_hFrame, L"walk_stopped.bmp");

    const auto waveRows = csvRows(strWave);
    EXPECT_GT(waveRows.size(), 2u);

    saveAndLoadSettingFile();
}
}  // namespace
