/*
 * Holds the state and helpers that the GUI tests share: the application object, two logs, and
 * functions that close message boxes, drain the message queue and save a window's pixels. A global
 * test environment registers the common control classes and routes reported exceptions into
 * g_reported before the first test runs. MessageBoxCloser has to be constructed before the call
 * that opens the box, because that call blocks the test thread in a modal loop while the helper
 * thread finds the box, reads it and posts IDOK. Its results are read only after that thread has
 * ended, so they need no lock.
 */
#include "GuiTest.h"

#include "framework/Report.h"
#include "tests/support/TestDesktop.h"

#include <commctrl.h>

std::vector<std::wstring> g_reported;
std::vector<std::string> g_routeLog;
GuiTestApp g_app;

void GuiTestApp::OnRouted(UINT nID)
{
    g_routeLog.push_back("app " + std::to_string(nID - ID_ROUTE_FIRST));
}

BEGIN_MESSAGE_MAP(GuiTestApp, CWinApp)
    ON_COMMAND_RANGE(ID_ROUTE_FIRST, ID_ROUTE_APP, &ThisClass::OnRouted)
END_MESSAGE_MAP()

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES | ICC_COOL_CLASSES};
        ::InitCommonControlsEx(&icc);
        AfxSetExceptionReporter([](LPCWSTR pszWhere, LPCWSTR pszMessage) {
            g_reported.push_back(std::wstring(pszWhere) + L": " + pszMessage);
        });
    }
};

// The initializer registers the environment during static initialization, before the tests run;
// Google Test owns the object and deletes it.
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

struct BoxSearch {
    HWND hBox = nullptr;
};

BOOL CALLBACK findBox(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcess = 0;
    ::GetWindowThreadProcessId(hWnd, &dwProcess);
    wchar_t szClass[16] = {};
    wchar_t szCaption[64] = {};
    ::GetClassNameW(hWnd, szClass, 16);
    ::GetWindowTextW(hWnd, szCaption, 64);
    // Dialogs share the class #32770, so process, visibility and the application's caption narrow
    // the match; a box with another title is passed over.
    if (dwProcess == ::GetCurrentProcessId() && ::IsWindowVisible(hWnd) && ::lstrcmpW(szClass, L"#32770") == 0 &&
        ::lstrcmpW(szCaption, L"VxGuiTests") == 0) {
        reinterpret_cast<BoxSearch*>(lParam)->hBox = hWnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

std::string Narrow(LPCWSTR psz)
{
    return ToAnsi(psz);
}

MessageBoxCloser::MessageBoxCloser()
{
    m_hThread = ::CreateThread(nullptr, 0, run, this, 0, nullptr);
}

// Waiting first keeps the object alive for the thread, which holds a pointer to it. If no box
// appears, this lasts for all the rounds, 6000 times 10 ms or about a minute.
MessageBoxCloser::~MessageBoxCloser()
{
    ::WaitForSingleObject(m_hThread, INFINITE);
    ::CloseHandle(m_hThread);
}

std::wstring MessageBoxCloser::Text()
{
    ::WaitForSingleObject(m_hThread, INFINITE);
    // A finished thread's handle stays signalled, so later calls return at once.
    return m_text;
}

bool MessageBoxCloser::HadExclamation()
{
    ::WaitForSingleObject(m_hThread, INFINITE);
    return m_bExclamation;
}

DWORD WINAPI MessageBoxCloser::run(LPVOID pParam)
{
    auto* pThis = static_cast<MessageBoxCloser*>(pParam);
    JoinOwnDesktop();
    // A loaded machine can take seconds to show the box; a closer that gives up early leaves the
    // test waiting in the box's modal loop for ever.
    for (int i = 0; i < kWindowWaitRounds; ++i) {
        BoxSearch search;
        ::EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
        if (search.hBox != nullptr) {
            ::Sleep(50);
            // A system icon loaded with a null instance is shared, so comparing handles is enough
            // to recognise it in the box.
            HICON hExclamation = ::LoadIconW(nullptr, IDI_EXCLAMATION);
            for (HWND hChild = ::GetWindow(search.hBox, GW_CHILD); hChild != nullptr;
                 hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
                wchar_t szClass[16] = {};
                ::GetClassNameW(hChild, szClass, 16);
                if (::lstrcmpiW(szClass, L"Static") != 0)
                    continue;
                if (reinterpret_cast<HICON>(::SendMessageW(hChild, STM_GETICON, 0, 0)) == hExclamation)
                    pThis->m_bExclamation = true;
                wchar_t szText[256] = {};
                ::GetWindowTextW(hChild, szText, 256);
                pThis->m_text += szText;
            }
            ::PostMessageW(search.hBox, WM_COMMAND, IDOK, 0);
            return 0;
        }
        ::Sleep(10);
    }
    return 0;
}

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

bool SaveWindowBitmap(HWND hWnd, LPCWSTR pszPath)
{
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    int cx = rc.right - rc.left;
    int cy = rc.bottom - rc.top;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY);
    ::SelectObject(hMem, hOld);
    BITMAPINFOHEADER bih = {sizeof(bih), cx, cy, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) / 4 *
    // 4 gives 16.
    DWORD cbRow = ((cx * 3 + 3) / 4) * 4;
    std::vector<BYTE> bits(cbRow * cy);
    ::GetDIBits(hMem, hBitmap, 0, cy, bits.data(), reinterpret_cast<BITMAPINFO*>(&bih), DIB_RGB_COLORS);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    BITMAPFILEHEADER bfh = {0x4D42, static_cast<DWORD>(sizeof(bfh) + sizeof(bih) + bits.size()), 0, 0,
                            sizeof(bfh) + sizeof(bih)};
    HANDLE hFile = ::CreateFileW(pszPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    DWORD dw = 0;
    ::WriteFile(hFile, &bfh, sizeof(bfh), &dw, nullptr);
    ::WriteFile(hFile, &bih, sizeof(bih), &dw, nullptr);
    ::WriteFile(hFile, bits.data(), static_cast<DWORD>(bits.size()), &dw, nullptr);
    ::CloseHandle(hFile);
    return true;
}
