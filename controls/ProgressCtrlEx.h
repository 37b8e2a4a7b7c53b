// The progress bar shown while an instrument is connected and its settings are loaded: the
// system's progress bar, painted by itself into a memory image (silver, the done part in the
// highlight colour, a centred white caption). The caption is m_strText, or the default loading
// caption while that is empty. The object owns its window and destroys it with itself.
#pragma once

#include <windows.h>

#include <memory>

#include "core/LoadProgress.h"
#include "framework/CommonControls.h"
#include "framework/String.h"

class CProgressCtrlEx : public CProgressCtrl, public CLoadProgress
{
public:
    // Construction
    CProgressCtrlEx() = default;
    CProgressCtrlEx(const CProgressCtrlEx&) = delete;
    CProgressCtrlEx& operator=(const CProgressCtrlEx&) = delete;

    using CProgressCtrl::Create;
    // A child progress bar of hParent; FALSE when the window could not be created.
    BOOL Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID);
    // A visible loading progress bar, or null when its window could not be made.
    static std::unique_ptr<CLoadProgress> CreateLoadProgress(const RECT& rect, HWND hParent, UINT nID);

    // Operations of the loading progress
    void SetRange(short nLower, short nUpper) override;
    int SetPos(int nPos) override;
    int SetStep(int nStep) override;
    void Step(LPCWSTR pszText) override;

    CString m_strText;

    // Implementation
    // The width of the done part of a bar nWidth pixels wide; none while the bounds are equal.
    static int FilledWidth(int nPos, int nLower, int nUpper, int nWidth);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()
};
