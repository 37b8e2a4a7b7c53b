#include "controls/ProgressCtrlEx.h"

#include <commctrl.h>

CProgressCtrlEx::~CProgressCtrlEx()
{
    DestroyWindow();
}

BOOL CProgressCtrlEx::Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID)
{
    // The class is registered once per process by the common controls library.
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&init);
    DestroyWindow();
    m_hWnd = CreateWindowExW(0, PROGRESS_CLASSW, L"", dwStyle, rect.left, rect.top, rect.right - rect.left,
                             rect.bottom - rect.top, hParent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                             GetModuleHandleW(nullptr), nullptr);
    return m_hWnd != nullptr;
}

std::unique_ptr<CLoadProgress> CProgressCtrlEx::CreateLoadProgress(const RECT& rect, HWND hParent, UINT nID)
{
    auto pProgress = std::make_unique<CProgressCtrlEx>();
    if (!pProgress->Create(WS_CHILD | WS_VISIBLE, rect, hParent, nID)) return nullptr;
    return pProgress;
}

void CProgressCtrlEx::DestroyWindow()
{
    if (m_hWnd)
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

LRESULT CProgressCtrlEx::send(UINT nMessage, WPARAM wParam, LPARAM lParam) const
{
    return m_hWnd ? SendMessageW(m_hWnd, nMessage, wParam, lParam) : 0;
}

int CProgressCtrlEx::GetPos() const
{
    return static_cast<int>(send(PBM_GETPOS, 0, 0));
}

void CProgressCtrlEx::SetRange(short nLower, short nUpper)
{
    send(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
}

int CProgressCtrlEx::SetPos(int nPos)
{
    return static_cast<int>(send(PBM_SETPOS, nPos, 0));
}

int CProgressCtrlEx::SetStep(int nStep)
{
    return static_cast<int>(send(PBM_SETSTEP, nStep, 0));
}

int CProgressCtrlEx::StepIt()
{
    return static_cast<int>(send(PBM_STEPIT, 0, 0));
}

void CProgressCtrlEx::Step(LPCWSTR pszText)
{
    m_strText = pszText;
    StepIt();
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
