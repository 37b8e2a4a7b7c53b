/*
 * Finds a window of another process and works its list view or folder chooser by messages. For
 * each such call a RemoteBuffer reserves memory in the process that owns the window; the
 * parameters are written there, the message carries the remote address, and a cell's text is
 * copied back afterwards. SendMessage returns only once the other side has handled the message, so
 * the buffer can be released when the function ends. Structures cross as raw bytes, so both
 * processes need the same pointer size.
 */
#include "RemoteControls.h"

#include <commctrl.h>
#include <shlobj.h>

namespace
{
constexpr size_t kTextChars = 260;

struct WindowSearch
{
    DWORD dwProcessId;
    const std::function<bool(HWND)>& fits;
    HWND hFound;
};

BOOL CALLBACK matchWindow(HWND hWnd, LPARAM lParam)
{
    auto& search = *reinterpret_cast<WindowSearch*>(lParam);
    DWORD dwProcess = 0;
    if (GetWindowThreadProcessId(hWnd, &dwProcess) && dwProcess == search.dwProcessId && IsWindowVisible(hWnd) &&
        search.fits(hWnd))
    {
        search.hFound = hWnd;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND ProcessWindow(DWORD dwProcessId, const std::function<bool(HWND)>& fits)
{
    WindowSearch search{dwProcessId, fits, nullptr};
    // EnumWindows also returns FALSE when the callback stops it at a match, so its result tells
    // nothing here; hFound stays null when no window fits.
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.hFound;
}

RemoteBuffer::RemoteBuffer(HWND hOwner, size_t nBytes)
{
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hOwner, &dwProcess);
    m_hProcess = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, dwProcess);
    if (m_hProcess)
        m_pRemote = VirtualAllocEx(m_hProcess, nullptr, nBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

RemoteBuffer::~RemoteBuffer()
{
    // The memory is released through the process handle, so it has to go before the handle is
    // closed.
    if (m_pRemote)
        VirtualFreeEx(m_hProcess, m_pRemote, 0, MEM_RELEASE);
    if (m_hProcess)
        CloseHandle(m_hProcess);
}

bool RemoteBuffer::Write(size_t nOffset, const void* pData, size_t nBytes) const
{
    SIZE_T nDone = 0;
    return m_pRemote && WriteProcessMemory(m_hProcess, Address() + nOffset, pData, nBytes, &nDone) && nDone == nBytes;
}

bool RemoteBuffer::Read(size_t nOffset, void* pData, size_t nBytes) const
{
    SIZE_T nDone = 0;
    return m_pRemote && ReadProcessMemory(m_hProcess, Address() + nOffset, pData, nBytes, &nDone) && nDone == nBytes;
}

std::wstring RemoteListText(HWND hList, int nRow, int nColumn)
{
    RemoteBuffer buffer(hList, sizeof(LVITEMW) + kTextChars * sizeof(wchar_t));
    LVITEMW item = {};
    item.iSubItem = nColumn;
    item.cchTextMax = static_cast<int>(kTextChars);
    // This address is valid only in the list's process: the text is placed right behind the
    // structure in the same block and must not be read through this pointer here.
    item.pszText = reinterpret_cast<LPWSTR>(buffer.Address() + sizeof(LVITEMW));
    wchar_t szText[kTextChars] = {};
    // A failed OpenProcess or allocation also ends here, because Write returns false without
    // remote memory, so no message goes out with a null address.
    if (!buffer.Write(0, &item, sizeof(item)))
        return L"<unreadable>";
    const LRESULT nLength = SendMessageW(hList, LVM_GETITEMTEXTW, static_cast<WPARAM>(nRow),
                                         reinterpret_cast<LPARAM>(buffer.Address()));
    if (nLength < 0 || !buffer.Read(sizeof(LVITEMW), szText, sizeof(szText)))
        return L"<unreadable>";
    szText[kTextChars - 1] = 0;
    return szText;
}

bool RemoteListSelect(HWND hList, int nRow)
{
    RemoteBuffer buffer(hList, sizeof(LVITEMW));
    LVITEMW item = {};
    // The mask limits the change to these two state bits; the row's other state, such as a check
    // box image, is left alone.
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    return buffer.Write(0, &item, sizeof(item)) &&
           SendMessageW(hList, LVM_SETITEMSTATE, static_cast<WPARAM>(nRow),
                        reinterpret_cast<LPARAM>(buffer.Address())) != FALSE;
}

bool RemoteBrowseTo(HWND hChooser, const std::wstring& strFolder)
{
    const size_t nBytes = (strFolder.size() + 1) * sizeof(wchar_t);
    RemoteBuffer buffer(hChooser, nBytes);
    if (!buffer.Write(0, strFolder.c_str(), nBytes))
        return false;
    // TRUE says that the parameter is a path text and not an item ID list. The chooser's answer is
    // not looked at, so true from this function means only that the path was delivered.
    SendMessageW(hChooser, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(buffer.Address()));
    return true;
}
