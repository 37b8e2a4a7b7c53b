/*
 * Sets up the test run and gives the tests simulated input, window captures and a GDI object
 * count. An environment and a listener, both registered during static initialisation, frame the
 * run: the first prepares it once, the second gives each test a new CTestApp and fails a test that
 * left an exception report. TestApp is therefore valid only from a test's start to its end, not in
 * SetUpTestSuite, which runs before the first test starts. The input helpers end with Pump, so
 * messages posted in reply are handled before they return.
 */
#include "ControlsTest.h"

#include <commctrl.h>

#include "framework/Report.h"
#include "framework/WinApp.h"

std::vector<std::wstring> g_reported;

namespace {

CWinApp g_app(L"VxControlsTests");
CTestApp* g_pTestApp = nullptr;

class ControlsEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
        ::InitCommonControlsEx(&icc);
        AfxSetExceptionReporter([](LPCWSTR pszWhere, LPCWSTR pszMessage) {
            g_reported.push_back(std::wstring(pszWhere) + L": " + pszMessage);
        });
    }
};

// Fresh application services for every test.
class AppListener : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        g_pTestApp = new CTestApp;
        g_pTestApp->m_OSVersionInfo.dwMajorVersion = 6;
        g_reported.clear();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // Messages still queued may need the application services, so they are handled before
        // these are deleted.
        Pump();
        delete g_pTestApp;
        g_pTestApp = nullptr;
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(g_reported.empty()) << "an exception was reported: " << ToAnsi(g_reported.front().c_str());
    }
};

// googletest owns the environment and deletes it; the pointer must not be deleted here.
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new ControlsEnvironment);
// The comma expression only turns the registration into an initialiser. End events reach an
// appended listener before the default printer, so its failure still shows in the test's printed
// result.
const bool g_listener = (::testing::UnitTest::GetInstance()->listeners().Append(new AppListener), true);

// Bits 0 to 15 hold the repeat count, 16 to 23 the scan code; a release also sets bit 30 (was
// down) and bit 31 (going up). Return, scan code 0x1C, gives 0x001C0001 down and 0xC01C0001 up.
LPARAM keyLParam(UINT nVirtualKey, bool bUp)
{
    const UINT nScan = ::MapVirtualKeyW(nVirtualKey, MAPVK_VK_TO_VSC);
    LPARAM lParam = 1 | (static_cast<LPARAM>(nScan) << 16);
    if (bUp)
        lParam |= (1u << 30) | (1u << 31);
    return lParam;
}

} // namespace

CTestApp& TestApp()
{
    return *g_pTestApp;
}

void Pump()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // True means the message was used up, so it must not be dispatched as well.
        if (AfxPreTranslateWalk(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

void PressKey(UINT nVirtualKey)
{
    HWND hFocus = ::GetFocus();
    ::PostMessageW(hFocus, WM_KEYDOWN, nVirtualKey, keyLParam(nVirtualKey, false));
    // The focus is read again after this, since the key press may have moved it, as Return in a
    // cell editor does.
    Pump();
    ::PostMessageW(::GetFocus(), WM_KEYUP, nVirtualKey, keyLParam(nVirtualKey, true));
    Pump();
}

void TypeChars(HWND hWnd, const std::wstring& text)
{
    for (wchar_t ch : text)
        ::SendMessageW(hWnd, WM_CHAR, ch, 1);
    Pump();
}

void Click(HWND hWnd, POINT pt, bool bRight)
{
    const LPARAM lParam = MAKELPARAM(pt.x, pt.y);
    ::SendMessageW(hWnd, bRight ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, bRight ? MK_RBUTTON : MK_LBUTTON, lParam);
    Pump();
    ::SendMessageW(hWnd, bRight ? WM_RBUTTONUP : WM_LBUTTONUP, 0, lParam);
    Pump();
}

void MouseClick(HWND hWnd, POINT pt)
{
    POINT screen = pt;
    ::ClientToScreen(hWnd, &screen);
    ::SetCursorPos(screen.x, screen.y);
    // Both messages are queued before the pump, so a control that reads the queue on button down
    // already finds the release there.
    const LPARAM lParam = MAKELPARAM(pt.x, pt.y);
    ::PostMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, lParam);
    ::PostMessageW(hWnd, WM_LBUTTONUP, 0, lParam);
    Pump();
}

bool SaveScreenshot(HWND hWnd, LPCWSTR pszName)
{
    // No control of the window shows the mouse hovering over it.
    ::SetCursorPos(0, 0);
    Pump();
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Pump();
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    // The window's own pixels: the screen can show them a moment later than they were drawn.
    HDC hScreen = ::GetWindowDC(hWnd);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    BITMAPINFOHEADER header = {sizeof header, cx, cy, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(hScreen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &pBits,
                                        nullptr, 0);
    // GdiFlush completes the copy before pBits is read directly.
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, cx, cy, hScreen, 0, 0, SRCCOPY);
    ::GdiFlush();
    ::SelectObject(hMem, hOld);
    // BMP rows are padded to 4 bytes: 101 pixels take 303 bytes, stored as 304.
    const DWORD cbImage = static_cast<DWORD>(((cx * 3 + 3) & ~3) * cy);
    BITMAPFILEHEADER file = {0x4D42, static_cast<DWORD>(sizeof file + sizeof header + cbImage), 0, 0,
                             sizeof file + sizeof header};
    bool bWritten = false;
    HANDLE hFile = ::CreateFileW(pszName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hFile != INVALID_HANDLE_VALUE) {
        DWORD dw = 0;
        bWritten = ::WriteFile(hFile, &file, sizeof file, &dw, nullptr) &&
                   ::WriteFile(hFile, &header, sizeof header, &dw, nullptr) &&
                   ::WriteFile(hFile, pBits, cbImage, &dw, nullptr);
        ::CloseHandle(hFile);
    }
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(hWnd, hScreen);
    return bWritten;
}

COLORREF ScreenPixel(HWND hWnd, int x, int y)
{
    // A point outside the visible client area yields CLR_INVALID.
    HDC hDC = ::GetDC(hWnd);
    COLORREF clr = ::GetPixel(hDC, x, y);
    ::ReleaseDC(hWnd, hDC);
    return clr;
}

DWORD GdiObjectCount()
{
    const DWORD dwCount = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS);
    if (dwCount != 0)
        return dwCount;
    // Wine answers 0; there GDI still knows its objects by the low word of their handles.
    DWORD dwKnown = 0;
    for (ULONG_PTR nIndex = 1; nIndex < 0x10000; ++nIndex) {
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(nIndex)) != 0)
            ++dwKnown;
    }
    return dwKnown;
}

void RepaintTimes(HWND hWnd, int nTimes)
{
    // RDW_UPDATENOW paints within each pass; without it the invalidations would merge into one
    // paint.
    for (int i = 0; i < nTimes; ++i)
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

