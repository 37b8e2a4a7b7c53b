#include "pages/AssistantExit.h"

#include "core/PrivateMessages.h"
#include "display/DialogText.h"
#include "framework/WinApp.h"
#include "resources/pages/FilePageResource.h"

BEGIN_MESSAGE_MAP(CAssistantExit, CFormView)
    ON_BN_CLICKED(IDC_BUTTON_YES, &CAssistantExit::OnBnClickedButtonYes)
END_MESSAGE_MAP()

CAssistantExit::CAssistantExit() : CFormView(IDD_ASSISTANT_EXIT) {}

void CAssistantExit::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // The small form never needs scroll bars, however small the frame.
    SetScaleToFitSize(GetTotalSize());
    initializeText();
}

void CAssistantExit::initializeText()
{
    // Both texts follow the language even when it has none.
    SetDlgItemText(IDC_EXIT_QUESTION, DialogLanguageText(eLanguageGroup_Message, 304));
    SetDlgItemText(IDC_BUTTON_YES, DialogLanguageText(eLanguageGroup_Button, 298));
}

void CAssistantExit::OnBnClickedButtonYes()
{
    // Posted: the page returns at once, and the main window's own closing ends the program.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->PostMessage(WM_CLOSE, 0, 0);
}

LRESULT CAssistantExit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case eMessage_ChangeLanguage:
        initializeText();
        UpdateWindow();
        return 1;
    case eMessage_OpenSetupDialog:
        return 1;
    default:
        return CFormView::WindowProc(message, wParam, lParam);
    }
}
