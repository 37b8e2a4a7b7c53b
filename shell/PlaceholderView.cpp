/*
 * Provides a plain view for each document template row, which shows the title of its page and
 * answers the frame's private messages with 1. The row number given at construction leads through
 * kDocTemplateRows to the step and kind, and from there to the title text. The same title goes to
 * the document and into the drawing, so a language change has to refresh both.
 */
#include "shell/PlaceholderView.h"

#include <utility>

#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "framework/DC.h"
#include "shell/ChildFrame.h"
#include "shell/VoltaryxDoc.h"

namespace
{
// The window titles of the measurement views by MeasureViewKind (message texts).
const UINT kMeasureTitleIds[6] = {10030, 10031, 10032, 10034, 10035, 10033};
// The ASSIST texts that name the steps, by AssistStep.
const int kStepTitleIds[6] = {20, 21, 22, 23, 24, 25};
const COLORREF kTitleColor = RGB(128, 128, 128);

// A factory function takes no argument, so the row has to be part of the view's type. The pack
// expands to one entry per row, in row order: entry 3 creates CPlaceholderViewOf<3>.
template <int... Rows>
constexpr DocTemplateClassTable placeholderClasses(std::integer_sequence<int, Rows...>)
{
    return {DocTemplateClasses{AfxCreateObject<CChildFrame>, AfxCreateObject<CPlaceholderViewOf<Rows>>}...};
}
}

const DocTemplateClassTable kPlaceholderClasses =
    placeholderClasses(std::make_integer_sequence<int, DOC_TEMPLATE_COUNT>());

CString CPlaceholderView::GetPlaceholderTitle() const
{
    CVoltaryxApp* pApp = VxGetShellApp();
    const DocTemplateRow& row = kDocTemplateRows[m_nRow];
    CString strName;
    // The kind is a valid index only on the Measure step; elsewhere it is -1.
    if (row.m_nStep == eAssistStep_Measure)
        pApp->LoadMessageText(strName, kMeasureTitleIds[row.m_nKind]);
    else
        strName = pApp->m_ConfigData.GetLanguageText(eLanguageGroup_Assist, kStepTitleIds[row.m_nStep]);
    return strName + L" (placeholder)";
}

void CPlaceholderView::updateTitle()
{
    // The qualified name calls the base class's SetTitle directly, past any override in the
    // document's class.
    if (CDocument* pDoc = GetDocument())
        pDoc->CDocument::SetTitle(GetPlaceholderTitle());
}

void CPlaceholderView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    updateTitle();
}

void CPlaceholderView::OnDraw(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->SetTextColor(kTitleColor);
    pDC->SetBkMode(TRANSPARENT);
    CString strTitle = GetPlaceholderTitle();
    pDC->DrawText(strTitle, &rcClient, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

LRESULT CPlaceholderView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every notice and question of the frame: agreed to, nothing done.
    if (message >= eMessage_ListEditEnd && message <= eMessage_StartDemo)
    {
        if (message == eMessage_ChangeLanguage)
        {
            updateTitle();
            Invalidate();
        }
        // CMainFrame::queryStepChange takes exactly 1 as agreement.
        return 1;
    }
    return CView::WindowProc(message, wParam, lParam);
}
