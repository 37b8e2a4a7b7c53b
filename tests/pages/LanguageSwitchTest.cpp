// A language switch while the program runs, on each step the user reaches with an instrument
// connected: every text the frame, its bars and the step's pages and views show follows at once.
#include <windows.h>

#include "pages/AssistantConnect.h"
#include "resources/controls/ControlsResource.h"
#include "resources/resource.h"
#include "tests/pages/PagesFixture.h"
#include "tests/shell/LanguageCheck.h"

namespace
{
class LanguageSwitchTest : public PagesFixture
{
protected:
    // The user's language choice in the help menu of the assistant pane.
    void ChooseLanguage(LPCWSTR pszName)
    {
        for (const auto& [nNumber, language] : Config().m_mapLanguage)
        {
            if (language.m_strName == pszName)
                m_pFrame->m_wndAssistant.SendMessage(WM_COMMAND, static_cast<WPARAM>(language.m_nCommandId));
        }
        PumpMessages();
    }
    // A click on a step's icon in the assistant pane.
    void ClickStep(UINT nControl)
    {
        CFormViewAssistant& pane = m_pFrame->m_wndAssistant;
        pane.SendMessage(WM_COMMAND, MAKEWPARAM(nControl, STN_CLICKED),
                         reinterpret_cast<LPARAM>(pane.GetDlgItem(static_cast<int>(nControl))->GetSafeHwnd()));
        PumpMessages();
    }
    static CString LanguageFile(LPCWSTR pszName) { return BesideTest(L"Language\\") + pszName + L".lang"; }
};
}

TEST_F(LanguageSwitchTest, EveryStepShowsTheNewLanguageAtOnce)
{
    ASSERT_TRUE(m_simulator.Start(L"VQ51", 1));
    Start(eConnectKind_Ether);
    ASSERT_TRUE(PumpUntil([&] { return ConnectNewConnectionList().size() == 1u; }));
    ClickOnline();
    ASSERT_EQ(1u, Config().m_mapEquipment.size());

    struct Step
    {
        UINT nIcon;
        int nStep;
        LPCWSTR pszPicture;
    };
    static const Step steps[] = {{IDC_ASSIST_CONNECT, eAssistStep_Connect, L"japanese_connect.bmp"},
                                 {IDC_ASSIST_SETTING, eAssistStep_Setting, L"japanese_setting.bmp"},
                                 {IDC_ASSIST_MEASURE, eAssistStep_Measure, L"japanese_measure.bmp"}};
    for (const Step& step : steps)
    {
        SCOPED_TRACE(ToAnsi(step.pszPicture));
        ClickStep(step.nIcon);
        ASSERT_EQ(step.nStep, m_pApp->m_nAssistStep);
        ChooseLanguage(L"Japanese");
        EXPECT_EQ(std::vector<std::wstring>{},
                  UntranslatedTexts(m_pFrame->GetSafeHwnd(), LanguageFile(L"English"), LanguageFile(L"Japanese")));
        Screenshot(m_pFrame->GetSafeHwnd(), step.pszPicture);
        ChooseLanguage(L"English");
        EXPECT_EQ(std::vector<std::wstring>{},
                  UntranslatedTexts(m_pFrame->GetSafeHwnd(), LanguageFile(L"Japanese"), LanguageFile(L"English")))
            << "and back";
    }

    // Setup dialogs opened after a switch come in the language.
    ChooseLanguage(L"Japanese");
    struct Dialog
    {
        UINT nCommand;
        LPCWSTR pszPicture;
    };
    static const Dialog dialogs[] = {{ID_INTEG_SETUP, L"japanese_integ_setup.bmp"},
                                     {ID_SETUP_TREND, L"japanese_trend_setup.bmp"}};
    for (const Dialog& dialog : dialogs)
    {
        SCOPED_TRACE(ToAnsi(dialog.pszPicture));
        // The setup command reaches the view by a posted message, which opens the dialog.
        EXPECT_TRUE(RunDialog([&] { m_pFrame->SendMessage(WM_COMMAND, dialog.nCommand); PumpMessages(); },
                              [&](CWnd& shown) {
                                  EXPECT_EQ(std::vector<std::wstring>{},
                                            UntranslatedTexts(shown.GetSafeHwnd(), LanguageFile(L"English"),
                                                              LanguageFile(L"Japanese")));
                                  Screenshot(shown.GetSafeHwnd(), dialog.pszPicture);
                                  shown.SendMessage(WM_COMMAND, IDCANCEL);
                              }));
    }
    ChooseLanguage(L"English");
}
