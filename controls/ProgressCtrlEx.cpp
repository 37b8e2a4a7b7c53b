/*
 * Drives the system's progress control and replaces its painting. SetRange, SetPos and SetStep
 * pass straight on to the window, and OnPaint reads position and range back from it, so no second
 * copy can go stale. Without a window they do nothing or return 0, while Step still stores its
 * caption for a later paint.
 */
#include "controls/ProgressCtrlEx.h"

#include "controls/ControlText.h"
#include "controls/MemoryImage.h"

#include <commctrl.h>

namespace {

const wchar_t kDefaultText[] = L"VQ Information Loading...";
constexpr COLORREF kSilver = RGB(192, 192, 192);
constexpr int kTextHeight = 10;

} // namespace

BEGIN_MESSAGE_MAP(CProgressCtrlEx, CProgressCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CProgressCtrlEx::Create(DWORD dwStyle, const RECT& rect, HWND hParent, UINT nID)
{
    // The class is registered once per process by the common controls library.
    INITCOMMONCONTROLSEX init = {sizeof init, ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&init);
    // One object holds one window, so a second Create replaces the first.
    if (m_hWnd != nullptr)
        DestroyWindow();
    return CreateEx(0, PROGRESS_CLASSW, nullptr, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, hParent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)));
}

std::unique_ptr<CLoadProgress> CProgressCtrlEx::CreateLoadProgress(const RECT& rect, HWND hParent, UINT nID)
{
    auto pProgress = std::make_unique<CProgressCtrlEx>();
    if (!pProgress->Create(WS_CHILD | WS_VISIBLE, rect, hParent, nID))
        return nullptr;
    return pProgress;
}

void CProgressCtrlEx::SetRange(short nLower, short nUpper)
{
    if (m_hWnd != nullptr)
        SendMessage(PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper));
}

int CProgressCtrlEx::SetPos(int nPos)
{
    return m_hWnd != nullptr ? CProgressCtrl::SetPos(nPos) : 0;
}

int CProgressCtrlEx::SetStep(int nStep)
{
    return m_hWnd != nullptr ? CProgressCtrl::SetStep(nStep) : 0;
}

void CProgressCtrlEx::Step(LPCWSTR pszText)
{
    m_strText = pszText;
    if (m_hWnd == nullptr)
        return;
    StepIt();
    // RDW_UPDATENOW paints before the call returns, so the caption appears even while the loading
    // code handles no messages.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

int CProgressCtrlEx::FilledWidth(int nPos, int nLower, int nUpper, int nWidth)
{
    if (nUpper == nLower)
        return 0;
    // The product is taken in double, so it cannot overflow an int, and the result is cut to whole
    // pixels: position 30 in 0 to 100 on 250 pixels gives 75.
    return static_cast<int>(static_cast<double>(nPos - nLower) * nWidth / (nUpper - nLower));
}

void CProgressCtrlEx::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CMemoryImage image(&dc, rcClient.Width(), rcClient.Height());
    if (!image.IsValid())
        return;
    CDC& memDC = image.DC();
    memDC.FillSolidRect(&rcClient, kSilver);
    int nLower = 0;
    int nUpper = 0;
    GetRange(nLower, nUpper);
    const int nFilled = FilledWidth(GetPos(), nLower, nUpper, rcClient.Width());
    if (nFilled > 0)
        memDC.FillSolidRect(0, 0, nFilled, rcClient.Height(), ::GetSysColor(COLOR_HIGHLIGHT));

    CFont font;
    CreateLabelFont(font, kTextHeight, FW_NORMAL);
    // Without a font the memory context keeps its default one; a selected font is taken out again
    // below, before font is destroyed.
    CFont* pOldFont = font.GetSafeHandle() != nullptr ? memDC.SelectObject(&font) : nullptr;
    memDC.SetTextColor(RGB(255, 255, 255));
    memDC.SetBkMode(TRANSPARENT);
    memDC.DrawText(m_strText.IsEmpty() ? CString(kDefaultText) : m_strText, &rcClient,
                   DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (pOldFont != nullptr)
        memDC.SelectObject(pOldFont);

    image.CopyTo(&dc);
}

BOOL CProgressCtrlEx::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area, so erasing first would just flicker.
    return TRUE;
}
