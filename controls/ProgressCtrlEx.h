// The progress bar shown while an instrument is connected and its settings are loaded. The window
// is the system's progress-bar control; the object owns it and destroys it with itself. The
// caption is m_strText, or the default loading caption while that is empty.
#pragma once

#include <windows.h>

#include <memory>

#include "core/LoadProgress.h"
#include "framework/String.h"

class CProgressCtrlEx : public CLoadProgress
{
public:
    // Construction
    CProgressCtrlEx() = default;
    CProgressCtrlEx(const CProgressCtrlEx&) = delete;
    CProgressCtrlEx& operator=(const CProgressCtrlEx&) = delete;
    ~CProgressCtrlEx() override;

    // A child progress bar of hParent; FALSE when the window could not be created.
    BOOL Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID);
    // A visible loading progress bar, or null when its window could not be made.
    static std::unique_ptr<CLoadProgress> CreateLoadProgress(const RECT& rect, HWND hParent, UINT nID);
    void DestroyWindow();

    // Attributes
    HWND GetSafeHwnd() const { return m_hWnd; }
    int GetPos() const;

    // Operations: the standard progress-bar messages; without a window they do nothing and give 0.
    void SetRange(short nLower, short nUpper) override;
    int SetPos(int nPos) override;
    int SetStep(int nStep) override;
    int StepIt();
    void Step(LPCWSTR pszText) override;

    CString m_strText;

private:
    LRESULT send(UINT nMessage, WPARAM wParam, LPARAM lParam) const;

    HWND m_hWnd = nullptr;
};
