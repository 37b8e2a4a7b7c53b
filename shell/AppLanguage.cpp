// The language refresh of the application object.
#include "shell/VoltaryxApp.h"

#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "framework/View.h"
#include "shell/MainFrame.h"

CMainFrame* CVoltaryxApp::GetMainFrame() const
{
    return static_cast<CMainFrame*>(m_pMainWnd);
}

void CVoltaryxApp::UpdateLanguageText(BOOL bStartup)
{
    CWaitCursor wait;
    CAppServices::UpdateLanguageText(bStartup);
    CMainFrame* pFrame = GetMainFrame();
    if (bStartup || !pFrame || !pFrame->GetSafeHwnd())
        return;

    const BOOL bLocked = LockWindowUpdate(pFrame->GetSafeHwnd());
    pFrame->UpdateCommandText(FALSE);
    if (m_nAssistStep == eAssistStep_Measure)
    {
        for (CView* pView : GetMeasureViews())
            pView->SendMessage(eMessage_ChangeLanguage);
    }
    else if (m_nAssistStep <= eAssistStep_Exit)
    {
        if (CView* pView = GetView(m_nAssistStep, 0, 0))
            pView->SendMessage(eMessage_ChangeLanguage);
    }
    pFrame->ShowWindow(SW_SHOWNA);
    if (bLocked)
        LockWindowUpdate(nullptr);
    // Showing a shown window paints nothing anew: every window of the frame is painted again
    // with its new texts and places.
    pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}
