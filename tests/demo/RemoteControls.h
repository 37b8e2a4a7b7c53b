// Driving the controls of another process from outside. Messages whose parameters point to
// structures or texts are not carried between processes, so these place them in the program's own
// memory and read the answers back from there.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// A visible top-level window of the process for which fits(window) holds; null when none does.
HWND ProcessWindow(DWORD dwProcessId, const std::function<bool(HWND)>& fits);

// Memory in the process that owns a window, for the parameters of one message.
class RemoteBuffer
{
public:
    RemoteBuffer(HWND hOwner, size_t nBytes);
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    ~RemoteBuffer();

    explicit operator bool() const { return m_pRemote != nullptr; }
    BYTE* Address() const { return static_cast<BYTE*>(m_pRemote); }
    bool Write(size_t nOffset, const void* pData, size_t nBytes) const;
    bool Read(size_t nOffset, void* pData, size_t nBytes) const;

private:
    HANDLE m_hProcess = nullptr;
    void* m_pRemote = nullptr;
};

// The text of a list view cell of another process.
std::wstring RemoteListText(HWND hList, int nRow, int nColumn);
// Selects and focuses one row of a list view of another process, as a click on it would.
bool RemoteListSelect(HWND hList, int nRow);
// Moves a folder chooser of another process to the folder, as the user's choice in its tree would.
bool RemoteBrowseTo(HWND hChooser, const std::wstring& strFolder);
