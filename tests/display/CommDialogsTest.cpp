// The baud-rate choice and the communication failure note, in real dialogs driven by the input a
// user makes.
#include "DisplayTest.h"

#include "core/ConfigData.h"
#include "display/CommFailDlg.h"
#include "display/SelectBaudrate.h"
#include "resources/display/DisplayResource.h"

namespace {

// Opens the baud-rate dialog and the failure note as real windows and checks what they show,
// return and leave behind. The baud-rate tests hand RunModal a callback that inspects the open
// dialog and ends it by a button or a posted message; the return code and m_nBaudRate are judged
// after that. The note is modeless: ShowNote keeps it in a unique_ptr held by the caller, so that
// test follows window handles to tell a hidden note from a destroyed one. Language and message
// texts go into the configuration or the application object before the window that shows them is
// opened.
class CommDialogsTest : public DisplayTest
{
protected:
    // Fills the second member of LanguageText, the one the dialogs are expected to show, and
    // replaces an entry that has the same key.
    void SetLanguageText(LanguageGroup group, int nText, LPCWSTR pszText)
    {
        Config().m_mapLanguageText[MakeLanguageTextKey(group, nText)] = LanguageText{L"", pszText};
    }
};

CString itemText(CWnd& dialog, int nId)
{
    CString str;
    dialog.GetDlgItemText(nId, str);
    return str;
}

TEST_F(CommDialogsTest, BaudRateDialogAlwaysOpensAt9600)
{
    CSelectBaudrate dialog;
    // Entry 3 is preset so that a dialog opening at its old value would show 57600 and not 9600.
    dialog.m_nBaudRate = 3;
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  CComboBox& combo = static_cast<CSelectBaudrate&>(dlg).m_comboBaudRate;
                  EXPECT_EQ(0, combo.GetCurSel());
                  // ASSERT leaves just this callback, not the test; the loop below relies on the
                  // four entries.
                  ASSERT_EQ(4, combo.GetCount());
                  const LPCWSTR kRates[] = {L"9600", L"19200", L"38400", L"57600"};
                  for (int i = 0; i < 4; ++i)
                  {
                      CString str;
                      combo.GetLBText(i, str);
                      EXPECT_EQ(kRates[i], Text(str));
                  }
                  // Entry 2 is 38400; m_nBaudRate receives the index 2, not the rate.
                  ChooseEntry(dlg, IDC_BAUDRATE, 2);
                  SaveScreenshot(dlg, L"select_baudrate");
                  ClickButton(dlg, IDOK);
              }));
    EXPECT_EQ(2, dialog.m_nBaudRate);

    // Opened again after a choice, it is back at the first rate.
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  EXPECT_EQ(0, static_cast<CSelectBaudrate&>(dlg).m_comboBaudRate.GetCurSel());
                  ClickButton(dlg, IDOK);
              }));
    // OK without a choice stores the first entry, so the 2 from the first run is overwritten.
    EXPECT_EQ(0, dialog.m_nBaudRate);
}

TEST_F(CommDialogsTest, BaudRateDialogHasNoCancelButClosesWithCancel)
{
    struct Case
    {
        const char* name;
        UINT nMessage;
        WPARAM wParam;
    };
    static const Case kCases[] = {
        {"close box", WM_SYSCOMMAND, SC_CLOSE},
        {"escape", WM_KEYDOWN, VK_ESCAPE},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        CSelectBaudrate dialog;
        EXPECT_EQ(IDCANCEL, RunModal(dialog, [&](CDialog& dlg) {
                      // With no Cancel button to press, IDCANCEL can come only from the close box
                      // or the Escape key.
                      EXPECT_EQ(nullptr, dlg.GetDlgItem(IDCANCEL));
                      ChooseEntry(dlg, IDC_BAUDRATE, 1);
                      // Escape is addressed to the combo, as a key goes to the control with the
                      // focus, while SC_CLOSE belongs to the dialog itself. Both are posted
                      // because the modal loop turns Escape into IDCANCEL while fetching messages;
                      // a sent key would bypass it.
                      HWND hTarget = c.nMessage == WM_KEYDOWN ? dlg.GetDlgItem(IDC_BAUDRATE)->GetSafeHwnd() : dlg.GetSafeHwnd();
                      ::PostMessageW(hTarget, c.nMessage, c.wParam, 0);
                  }));
    }
}

TEST_F(CommDialogsTest, BaudRateDialogTakesTheLanguageTexts)
{
    SetLanguageText(eLanguageGroup_Connect, 50, L"Baudrate");
    SetLanguageText(eLanguageGroup_Connect, 51, L"Baudrate der Suche");
    SetLanguageText(eLanguageGroup_Button, 295, L"Gut");
    CSelectBaudrate dialog;
    RunModal(dialog, [](CDialog& dlg) {
        CString strTitle;
        dlg.GetWindowText(strTitle);
        EXPECT_EQ(L"Baudrate", Text(strTitle));
        EXPECT_EQ(L"Baudrate der Suche", Text(itemText(dlg, IDC_MESSAGE)));
        EXPECT_EQ(L"Gut", Text(itemText(dlg, IDOK)));
        ClickButton(dlg, IDOK);
    });
}

TEST_F(CommDialogsTest, OneFailureNoteAtATime)
{
    m_app.m_hMainWnd = Host();
    m_app.m_mapMessageText[515] = L"Communication failure has occurred.\nContinue to process.";
    std::unique_ptr<CWnd> pHeld;
    CCommFailDlg::ShowNote(pHeld, 0);  // nothing shown: nothing to remove
    EXPECT_EQ(nullptr, pHeld);

    CCommFailDlg::ShowNote(pHeld, 515);
    ASSERT_NE(nullptr, pHeld);
    // The handle is kept because pHeld will point to another note after the next call.
    HWND hFirst = pHeld->GetSafeHwnd();
    ASSERT_TRUE(::IsWindowVisible(hFirst));
    CString strCaption;
    pHeld->GetWindowText(strCaption);
    EXPECT_EQ(L"VoltaryxLite", Text(strCaption));
    EXPECT_EQ(L"Communication failure has occurred.\nContinue to process.", Text(itemText(*pHeld, IDC_MESSAGE)));
    EXPECT_EQ(Host().GetSafeHwnd(), ::GetWindow(hFirst, GW_OWNER));
    PumpThreadMessages();
    SaveScreenshot(hFirst, L"comm_fail");

    // A second retry replaces the note.
    CCommFailDlg::ShowNote(pHeld, 515);
    EXPECT_FALSE(::IsWindow(hFirst));
    HWND hSecond = pHeld->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(hSecond));

    // OK hides it; text number 0 destroys it.
    ClickButton(*pHeld, IDOK);
    // Hiding leaves the window alive and owned by pHeld until the next ShowNote call.
    EXPECT_TRUE(::IsWindow(hSecond));
    EXPECT_FALSE(::IsWindowVisible(hSecond));
    CCommFailDlg::ShowNote(pHeld, 0);
    EXPECT_EQ(nullptr, pHeld);
    EXPECT_FALSE(::IsWindow(hSecond));

    // Without a main window the desktop owns it: no owner.
    m_app.m_hMainWnd = nullptr;
    CCommFailDlg::ShowNote(pHeld, 515);
    EXPECT_EQ(nullptr, ::GetWindow(pHeld->GetSafeHwnd(), GW_OWNER));
    pHeld.reset();
}

// The note shows the system's warning icon, which is shared: closing the note leaves it.
TEST_F(CommDialogsTest, FailureNoteShowsTheSharedWarningIconAndLeavesIt)
{
    // LoadIcon with a null instance returns the same shared handle again, so handles can be
    // compared directly.
    HICON hShared = ::LoadIconW(nullptr, IDI_WARNING);
    {
        // The inner block destroys the note before the icon is examined.
        CCommFailDlg note(&Host(), L"text", L"caption");
        ASSERT_TRUE(note.Create());
        EXPECT_EQ(hShared, note.m_staticIcon.GetIcon());
    }
    ICONINFO info = {};
    // GetIconInfo fails on a destroyed icon. On success it creates two bitmaps that the caller
    // must delete.
    EXPECT_TRUE(::GetIconInfo(hShared, &info)) << "the system's icon must outlive the note";
    ::DeleteObject(info.hbmColor);
    ::DeleteObject(info.hbmMask);
    EXPECT_EQ(hShared, ::LoadIconW(nullptr, IDI_WARNING));
}

}  // namespace
