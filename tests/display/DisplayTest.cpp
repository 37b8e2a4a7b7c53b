/*
 * Prepares and checks the surroundings of each display test and plays the user's part in it. One
 * environment, set up before the first test, registers the common controls and sends reported
 * exceptions to g_reported; the fixture clears that list and the recorded message boxes, and
 * checks the list once the host window is gone. Drawn pictures are compared with text fixtures
 * pixel by pixel. Modal dialogs are driven from a thread timer, which reaches the current run
 * through a global pointer.
 */
#include "DisplayTest.h"

#include <commctrl.h>

#include <fstream>
#include <sstream>

#include "framework/Report.h"
#include "framework/WinApp.h"

std::vector<std::wstring> g_reported;

namespace {

CWinApp g_winApp(L"VxDisplayTests");

class DisplayEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_INTERNET_CLASSES};
        ::InitCommonControlsEx(&icc);
        AfxSetExceptionReporter([](LPCWSTR pszWhere, LPCWSTR pszMessage) {
            g_reported.push_back(std::wstring(pszWhere) + L": " + pszMessage);
        });
    }
};

// The initialiser registers the environment before main starts the tests; gtest then owns the
// object and deletes it.
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

// Looks for a one-colour key first, so a colour that also belongs to a two-colour key prints as
// its own character. With '.' black and ':' grid or black, a black pixel prints '.', whatever the
// order of the keys. A colour without a key prints '?'.
char keyOf(COLORREF clr, std::initializer_list<PixelKey> keys)
{
    for (const PixelKey& key : keys)
    {
        if (key.clr == clr && key.alt == clr)
            return key.ch;
    }
    for (const PixelKey& key : keys)
    {
        if (key.clr == clr || key.alt == clr)
            return key.ch;
    }
    return '?';
}

}  // namespace

std::vector<DisplayTest::Box> DisplayTest::s_boxes;

// Answers at once with IDOK, so a message box cannot hold up a test run; a null text is stored as
// an empty one.
int WINAPI DisplayTest::recordBox(HWND, LPCWSTR pszText, LPCWSTR, UINT nType)
{
    s_boxes.push_back({pszText ? pszText : L"", nType});
    return IDOK;
}

void DisplayTest::SetUp()
{
    g_reported.clear();
    s_boxes.clear();
    m_pfnPreviousBox = VxSetMessageBox(recordBox);
}

void DisplayTest::TearDown()
{
    VxSetMessageBox(m_pfnPreviousBox);
    m_pHost.reset();
    // Messages still queued are handled before the check, so that an exception they raise is
    // reported to this test and not the next.
    PumpThreadMessages();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(g_reported.empty()) << "an exception was reported: " << ToAnsi(g_reported.front().c_str());
}

FakeDriver* DisplayTest::AddDriver(UINT nSlot)
{
    FakeDriver* pDriver = new FakeDriver;
    EquipmentParam& param = Config().m_mapEquipment[nSlot];
    param.m_bEnable = 1;
    param.m_nEquipmentKind = eEquipmentKind_VQ51;
    param.m_pEquipment = pDriver;
    return pDriver;
}

CWnd& DisplayTest::Host()
{
    if (!m_pHost)
    {
        m_pHost = std::make_unique<CWnd>();
        m_pHost->CreateEx(0, nullptr, L"Display test", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, 720, 520, nullptr,
                          nullptr);
    }
    return *m_pHost;
}

std::vector<std::string> ReadPictureFixture(LPCWSTR pszName)
{
    // A file that cannot be opened yields no rows, which ExpectPicture then fails on its row
    // count.
    std::ifstream file(ToAnsi(CString(VX_DISPLAY_FIXTURES) + pszName));
    std::vector<std::string> rows;
    std::string line;
    while (std::getline(file, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line[0] != '#')
            rows.push_back(line);
    }
    return rows;
}

void ExpectPicture(const WindowPicture& picture, LPCWSTR pszFixture, std::initializer_list<PixelKey> keys)
{
    const std::vector<std::string> rows = ReadPictureFixture(pszFixture);
    ASSERT_EQ(static_cast<size_t>(picture.cy), rows.size()) << "rows of " << ToAnsi(pszFixture);
    std::ostringstream drawn;
    int nWrong = 0;
    std::ostringstream first;
    for (int y = 0; y < picture.cy; ++y)
    {
        ASSERT_EQ(static_cast<size_t>(picture.cx), rows[static_cast<size_t>(y)].size()) << "row " << y;
        for (int x = 0; x < picture.cx; ++x)
        {
            const COLORREF clr = picture.At(x, y);
            drawn << keyOf(clr, keys);
            const char ch = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            bool bAllowed = false;
            for (const PixelKey& key : keys)
                bAllowed = bAllowed || (key.ch == ch && (key.clr == clr || key.alt == clr));
            // The count grows for each wrong pixel, but only the first is described; its colour
            // prints as hex blue-green-red, so pure red is ff.
            if (!bAllowed && nWrong++ == 0)
                first << "(" << x << ", " << y << ") is " << std::hex << clr << std::dec << ", expected '" << ch << "'";
        }
        drawn << "\n";
    }
    EXPECT_EQ(0, nWrong) << ToAnsi(pszFixture) << ": " << nWrong << " pixels differ, first " << first.str()
                         << "\ndrawn:\n"
                         << drawn.str();
}

namespace {

struct ModalRun
{
    CDialog* pDialog = nullptr;
    const std::function<void(CDialog&)>* pSteps = nullptr;
    bool bStepsRun = false;
    int nTicksAfter = 0;
};
// A timer callback has no parameter for a caller's data, so the run in progress is found here.
ModalRun* g_pModalRun = nullptr;

void CALLBACK modalTick(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    ModalRun& run = *g_pModalRun;
    if (!run.pDialog->GetSafeHwnd() || !run.pDialog->IsWindowVisible())
        return;
    if (!run.bStepsRun && *run.pSteps)
    {
        // Set before the steps run: they may pump messages, and a tick that arrives meanwhile must
        // not start them a second time.
        run.bStepsRun = true;
        (*run.pSteps)(*run.pDialog);
        return;
    }
    // 200 ticks of 20 ms make about 4 seconds. Ticks before the window is visible do not count.
    if (++run.nTicksAfter == 200)
    {
        ::KillTimer(nullptr, nTimer);
        ADD_FAILURE() << "the dialog did not end";
        run.pDialog->EndDialog(-2);
    }
}

}  // namespace

INT_PTR RunModal(CDialog& dialog, const std::function<void(CDialog&)>& steps)
{
    ModalRun run{&dialog, &steps};
    // Keeping the outer run lets a step open another dialog through RunModal; the pointer is put
    // back when the inner one ends.
    ModalRun* pOuter = g_pModalRun;
    g_pModalRun = &run;
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, 20, modalTick);
    const INT_PTR nResult = dialog.DoModal();
    ::KillTimer(nullptr, nTimer);
    g_pModalRun = pOuter;
    EXPECT_TRUE(run.bStepsRun || !steps) << "the dialog never showed";
    return nResult;
}

void ClickButton(CWnd& dialog, int nId)
{
    CWnd* pButton = dialog.GetDlgItem(nId);
    ASSERT_NE(nullptr, pButton) << "button " << nId;
    if (pButton->IsWindowEnabled())
        pButton->SendMessage(BM_CLICK);
}

void SaveScreenshot(HWND hWnd, LPCWSTR pszName)
{
    EXPECT_TRUE(SaveBitmapFile(CaptureWindow(hWnd), CString(pszName) + L".bmp")) << ToAnsi(pszName);
}

void ChooseEntry(CWnd& dialog, int nId, int nEntry)
{
    CWnd* pCombo = dialog.GetDlgItem(nId);
    ASSERT_NE(nullptr, pCombo) << "control " << nId;
    pCombo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nEntry));
    // CB_SETCURSEL sends no notification, so the parent's CBN_SELCHANGE is sent by hand.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(nId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pCombo->GetSafeHwnd()));
    PumpThreadMessages();
}

void ClickRowCheck(CListCtrl& list, int nRow)
{
    CRect rc;
    list.GetItemRect(nRow, &rc, LVIR_BOUNDS);
    const LPARAM lParam = MAKELPARAM(rc.left + 8, rc.top + rc.Height() / 2);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    list.SendMessage(WM_LBUTTONUP, 0, lParam);
    PumpThreadMessages();
}

void ClickHeaderBox(CListCtrl& list)
{
    CWnd* pHeader = list.GetHeaderCtrl();
    POINT screen = {6, 6};
    pHeader->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    const LPARAM lParam = MAKELPARAM(6, 6);
    pHeader->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    pHeader->SendMessage(WM_LBUTTONUP, 0, lParam);
    PumpThreadMessages();
}

bool ChooseInCell(CSetupListCtrl& list, int nRow, int nColumn, const CString& strChoice)
{
    const CPoint point = list.GetCellRect(nRow, nColumn).CenterPoint();
    const LPARAM lParam = MAKELPARAM(point.x, point.y);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    list.SendMessage(WM_LBUTTONUP, 0, lParam);
    PumpThreadMessages();
    CWnd* pChoices = list.GetDlgItem(CSetupListCtrl::kChoiceId);
    if (!pChoices)
        return false;
    // -1 starts the search at the top. Without a match the result is CB_ERR, also -1, which makes
    // CB_SETCURSEL clear the selection; the focus still moves before false is returned.
    const LRESULT nEntry = pChoices->SendMessage(CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                 reinterpret_cast<LPARAM>(strChoice.GetString()));
    pChoices->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(nEntry));
    // The choice is taken when the editor loses the focus, as a click elsewhere does.
    list.SetFocus();
    PumpThreadMessages();
    return nEntry != CB_ERR;
}
