/*
 * Looks through the top-level windows about every 50 ms on its own thread and posts a command to a
 * matching dialog. The thread runs from construction until the destructor joins it, so the object
 * must outlive the dialogs it is to answer.
 */
#include "tests/support/FileDialogAnswer.h"

#include "tests/support/TestDesktop.h"

namespace
{
// The file dialogs' name field: a combo box, or an edit field in the older form.
constexpr int kFileNameBox = 1148;
constexpr int kFileNameEdit = 1152;

BOOL CALLBACK findDialog(HWND hWnd, LPARAM lParam)
{
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hWnd, &dwProcess);
    wchar_t szClass[16] = {};
    GetClassNameW(hWnd, szClass, 16);
    if (dwProcess == GetCurrentProcessId() && lstrcmpW(szClass, L"#32770") == 0 && IsWindowVisible(hWnd) &&
        (GetDlgItem(hWnd, kFileNameBox) || GetDlgItem(hWnd, kFileNameEdit) || GetDlgItem(hWnd, IDYES)))
    {
        *reinterpret_cast<HWND*>(lParam) = hWnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

FileDialogAnswer::FileDialogAnswer(LPCWSTR pszPath) : m_path(pszPath)
{
    m_thread = std::thread([this] { run(); });
}

FileDialogAnswer::~FileDialogAnswer()
{
    m_bStop = true;
    m_thread.join();
}

void FileDialogAnswer::run()
{
    JoinOwnDesktop();
    HWND hAnswered = nullptr;
    for (; !m_bStop; Sleep(50))
    {
        HWND hDialog = nullptr;
        EnumWindows(findDialog, reinterpret_cast<LPARAM>(&hDialog));
        // A dialog stays visible for a while after its command is posted; remembering it prevents
        // a second answer and a double count.
        if (!hDialog || hDialog == hAnswered)
            continue;
        if (GetDlgItem(hDialog, IDYES))
        {
            PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
        }
        else if (m_path.empty())
        {
            PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            ++m_nAnswered;
        }
        else
        {
            for (int nId : {kFileNameBox, kFileNameEdit})
                SetDlgItemTextW(hDialog, nId, m_path.c_str());
            // Posting returns at once. A sent message would block this thread while OK waits on
            // the overwrite question, which this same thread has to answer.
            PostMessageW(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            ++m_nAnswered;
        }
        hAnswered = hDialog;
    }
}
