// Answers the file dialogs of this process from a thread of its own, as a user would: types the
// path into the name field and presses the OK button, or, given no path, presses Cancel; answers
// Yes to the question whether to overwrite a file. Counts the file dialogs it answered.
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

class FileDialogAnswer
{
public:
    explicit FileDialogAnswer(LPCWSTR pszPath = L"");
    ~FileDialogAnswer();
    FileDialogAnswer(const FileDialogAnswer&) = delete;
    FileDialogAnswer& operator=(const FileDialogAnswer&) = delete;
    int Answered() const { return m_nAnswered; }

private:
    void run();

    std::wstring m_path;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nAnswered{0};
    std::thread m_thread;
};
