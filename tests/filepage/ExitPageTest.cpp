// The Exit page in the program's frame under Wine: its texts follow the language, and Yes asks
// the main window to close without waiting for it.
#include <windows.h>

#include "core/LanguageTable.h"
#include "core/PrivateMessages.h"
#include "pages/AssistantExit.h"
#include "resources/pages/FilePageResource.h"
#include "tests/filepage/FilePageFixture.h"

namespace
{

class ExitPageTest : public FilePageFixture
{
protected:
    CAssistantExit* Page() const { return dynamic_cast<CAssistantExit*>(m_pApp->GetView(eAssistStep_Exit, 0, 0)); }
    std::wstring Text(int nId) const
    {
        CString strText;
        Page()->GetDlgItemText(nId, strText);
        return strText.GetString();
    }
};

TEST_F(ExitPageTest, YesPostsCloseToTheMainWindowAndTheTextsFollowTheLanguage)
{
    // No instrument is needed: demo mode waits for a simulator that never comes.
    Start(eConnectKind_Ether, false);
    ShowStep(eAssistStep_Exit);
    ASSERT_NE(nullptr, Page());
    EXPECT_EQ(L"VoltaryxLite. Do you finish an application?", Text(IDC_EXIT_QUESTION));
    EXPECT_EQ(L"Yes", Text(IDC_BUTTON_YES));
    // The maximised page fills the frame's client, which shows no empty scroll bars beside it.
    HWND hClient = m_pFrame->m_hWndMDIClient;
    EXPECT_EQ(0, GetWindowLongW(hClient, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL));
    CRect rcClient;
    CRect rcPage;
    ::GetClientRect(hClient, &rcClient);
    Page()->GetWindowRect(&rcPage);
    EXPECT_GE(rcPage.Width(), rcClient.Width());
    EXPECT_GE(rcPage.Height(), rcClient.Height());
    Screenshot(m_pFrame->GetSafeHwnd(), L"exit_page.bmp");

    Config().m_mapLanguageText[MakeLanguageTextKey(eLanguageGroup_Message, 304)].m_strText = L"Quit the program?";
    Config().m_mapLanguageText[MakeLanguageTextKey(eLanguageGroup_Button, 298)].m_strText = L"Quit";
    EXPECT_EQ(1, Page()->SendMessage(eMessage_ChangeLanguage));
    EXPECT_EQ(L"Quit the program?", Text(IDC_EXIT_QUESTION));
    EXPECT_EQ(L"Quit", Text(IDC_BUTTON_YES));
    EXPECT_EQ(1, Page()->SendMessage(eMessage_OpenSetupDialog));

    // The click returns before the main window has seen the close request.
    MSG msg = {};
    ASSERT_FALSE(PeekMessageW(&msg, m_pFrame->GetSafeHwnd(), WM_CLOSE, WM_CLOSE, PM_NOREMOVE));
    Page()->GetDlgItem(IDC_BUTTON_YES)->SendMessage(BM_CLICK);
    ASSERT_TRUE(PeekMessageW(&msg, m_pFrame->GetSafeHwnd(), WM_CLOSE, WM_CLOSE, PM_REMOVE));
    EXPECT_EQ(0u, msg.wParam);
    EXPECT_EQ(0, msg.lParam);
    EXPECT_TRUE(IsWindow(m_pFrame->GetSafeHwnd()));
    // Handled as the program handles it, the request closes the main window.
    DispatchMessageW(&msg);
    PumpMessages();
    EXPECT_FALSE(IsWindow(msg.hwnd));
}

} // namespace
