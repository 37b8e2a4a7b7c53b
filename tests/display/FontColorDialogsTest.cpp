// The numeric list and numeric matrix setup dialogs and the font height box they share, in real
// dialogs driven by the input a user makes.
#include "SetupDialogTest.h"

#include "core/ConfigData.h"
#include "display/FontSizeCombo.h"
#include "display/NumericListSetupDlg.h"
#include "display/NumericMatrixSetupDlg.h"
#include "resources/dialogs/DialogsResource.h"

namespace {

// The font word keeps a height in its upper 16 bits; in the older form those bits are zero and the
// low part is an index that stands for a height. 14 << 16 | 3 is 917507: the upper half gives 14,
// so index 3, which alone means 12, is ignored.
TEST(FontSizeComboTest, FontWordsAndTypedTextsGiveHeights)
{
    struct Case
    {
        const char* name;
        int nFontWord;
        int nHeight;
    };
    static const Case kWords[] = {
        {"new form", 20 << 16, 20},
        {"older form index 3", 3, 12},
        {"older form index 0", 0, 6},
        {"both forms: the new one wins", 14 << 16 | 3, 14},
    };
    for (const Case& c : kWords)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.nHeight, CFontSizeCombo::HeightOfFontWord(c.nFontWord));
    }
    struct TextCase
    {
        LPCWSTR pszText;
        int nHeight;
    };
    // The number at the start of the text counts, so "8x" gives 8; texts that give no number above
    // zero fall back to 12.
    static const TextCase kTexts[] = {
        {L"7", 7}, {L"40", 40}, {L"999", 999}, {L"8x", 8}, {L"0", 12}, {L"-5", 12}, {L"abc", 12}, {L"", 12},
    };
    for (const TextCase& c : kTexts)
    {
        SCOPED_TRACE(ToAnsi(c.pszText));
        EXPECT_EQ(c.nHeight, CFontSizeCombo::HeightOfText(c.pszText));
    }
}

// Makes slot 1 the shown instrument, with settings for the dialogs to read and flags for them to
// change. The equipment table owns the driver; m_pDriver only points at it.
class FontColorDialogsTest : public SetupDialogTest
{
protected:
    void SetUp() override
    {
        SetupDialogTest::SetUp();
        m_app.m_nMeasureEquipment = 1;
        m_pDriver = AddDriver(1);
        NumericMatrixSetting& matrix = Config().m_ViewSetting.m_NumericMatrix[1];
        // Index 3 of the older form, a height of 12, so the tests can see it rewritten as 12 <<
        // 16.
        matrix.m_nFont = 3;
        matrix.m_nTextColor = RGB(10, 20, 30);
        matrix.m_nBackColor = RGB(200, 210, 220);
        // Set beforehand, so a test can tell that opening the dialog clears it.
        matrix.m_bChanged = 1;
        NumericListSetting& list = Config().m_ViewSetting.m_NumericList[1];
        list.m_nFont = 16 << 16;
        list.m_nFunction = 1 << 2;
        list.m_nElement = 1 << 1;
        list.m_bChanged = 1;
    }
    NumericMatrixSetting& Matrix() { return Config().m_ViewSetting.m_NumericMatrix[1]; }
    NumericListSetting& List() { return Config().m_ViewSetting.m_NumericList[1]; }

    FakeDriver* m_pDriver = nullptr;
};

// Types a height, applies it and cancels: the Apply must have stored and announced the height, and
// the Cancel must neither undo it nor announce it again.
TEST_F(FontColorDialogsTest, MatrixDialogOpensCleanAndAppliesTypedHeights)
{
    struct Case
    {
        const char* name;
        LPCWSTR pszTyped;
        int nStoredHeight;
        LPCWSTR pszShown;
    };
    static const Case kCases[] = {
        {"a height from the list's range", L"20", 20, L"20"},
        {"an odd height", L"7", 7, L"7"},
        {"zero", L"0", 12, L"12"},
        {"a negative number", L"-5", 12, L"12"},
        {"letters", L"abc", 12, L"12"},
        {"at most three characters", L"1234", 123, L"123"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        // The case before left its own height here in the new form. Its Apply also left m_bChanged
        // at 1, which the next opening must clear.
        Matrix().m_nFont = 3;
        Matrix().m_bFontChanged = 0;
        const int nNoticesBefore = ApplyNotices();
        CNumericMatrixSetupDlg dialog(&Owner());
        EXPECT_EQ(IDCANCEL, RunModal(dialog, [&](CDialog& dlg) {
                      EXPECT_EQ(L"12", Text(ItemText(dlg, IDC_COMBO_LIST_FONT)));
                      EXPECT_FALSE(IsEnabled(dlg, IDC_SETUP_APPLY));
                      EXPECT_EQ(0, Matrix().m_bChanged);
                      EXPECT_EQ(0, Matrix().m_bFontChanged);
                      EXPECT_EQ(RGB(10, 20, 30), dialog.m_btnTextColor.m_clrColor);
                      EXPECT_EQ(RGB(200, 210, 220), dialog.m_btnBackColor.m_clrColor);
                      TypeComboText(dlg, IDC_COMBO_LIST_FONT, c.pszTyped);
                      // Typing alone sets this flag; it does not wait for Apply.
                      EXPECT_EQ(1, Matrix().m_bFontChanged);
                      EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
                      ClickButton(dlg, IDC_SETUP_APPLY);
                      // Apply rewrites the box with the height it stored, so "abc" becomes "12".
                      EXPECT_EQ(Text(c.pszShown), Text(ItemText(dlg, IDC_COMBO_LIST_FONT)));
                      EXPECT_FALSE(IsEnabled(dlg, IDC_SETUP_APPLY));
                      ClickButton(dlg, IDCANCEL);
                  }));
        // Typing "1234" leaves "123" in the box, so 123 << 16, or 8060928, is stored.
        EXPECT_EQ(c.nStoredHeight << 16, Matrix().m_nFont);
        EXPECT_EQ(1, Matrix().m_bChanged);
        EXPECT_EQ(nNoticesBefore + 1, ApplyNotices());
    }
}

// Two dialogs in turn share the setting: the first stores 12 << 16 on OK, and the second must
// leave that value in place on Cancel.
TEST_F(FontColorDialogsTest, MatrixOkWritesWithoutNoticeAndCancelKeepsOnlyTheRefitFlag)
{
    CNumericMatrixSetupDlg dialog(&Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  SaveScreenshot(dlg, L"numericmatrix_setup");
                  ClickButton(dlg, IDOK);
              }));
    EXPECT_EQ(12 << 16, Matrix().m_nFont);  // the older form is written in the new one
    EXPECT_EQ(0, Matrix().m_bChanged);
    EXPECT_EQ(0, Matrix().m_bFontChanged);
    EXPECT_EQ(0, ApplyNotices());

    CNumericMatrixSetupDlg cancelled(&Owner());
    EXPECT_EQ(IDCANCEL, RunModal(cancelled, [](CDialog& dlg) {
                  ChooseEntry(dlg, IDC_COMBO_LIST_FONT, 5);
                  ClickButton(dlg, IDCANCEL);
              }));
    EXPECT_EQ(12 << 16, Matrix().m_nFont);
    // Choosing a font height sets the flag at once and Cancel does not take it back, while
    // m_bChanged stays clear because nothing was applied.
    EXPECT_EQ(1, Matrix().m_bFontChanged);
    EXPECT_EQ(0, Matrix().m_bChanged);
}

TEST_F(FontColorDialogsTest, ColourChoiceMarksTheDialogOnlyWhenTaken)
{
    for (const int nButton : {IDCANCEL, IDOK})
    {
        SCOPED_TRACE(nButton == IDOK ? "colour taken" : "colour dialog cancelled");
        CNumericMatrixSetupDlg dialog(&Owner());
        EXPECT_EQ(IDOK, RunModal(dialog, [&](CDialog& dlg) {
                      // Must exist before the click, which does not return until the colour dialog
                      // has been closed.
                      SystemDialogAnswerer answerer({nButton});
                      ClickButton(dlg, IDC_BUTTON_BACK_COLOR);
                      EXPECT_EQ(1u, answerer.m_texts.size());
                      EXPECT_EQ(nButton == IDOK, IsEnabled(dlg, IDC_SETUP_APPLY));
                      ClickButton(dlg, IDOK);
                  }));
        EXPECT_EQ(nButton == IDOK ? 1 : 0, Matrix().m_bChanged);
        // The answerer only presses a button, so OK gives back the colour the dialog opened with.
        // Taking it marks the dialog changed even though the value is the same.
        EXPECT_EQ(static_cast<int>(RGB(200, 210, 220)), Matrix().m_nBackColor);
    }
}

// Checks that radio buttons past the driver's element count are disabled and that a stored element
// past it falls back to element 1. With one element and 1 << 2 stored, ELEMENT1 is checked and OK
// writes 1 << 0.
TEST_F(FontColorDialogsTest, ListDialogFollowsTheInstrumentsElements)
{
    struct Case
    {
        const char* name;
        int nElements;
        int nStoredElement;
        int nCheckedRadio;
        bool bEnabled[3];
    };
    static const Case kCases[] = {
        {"three elements", 3, 1 << 1, IDC_RADIO_ELEMENT2, {true, true, true}},
        {"one element", 1, 1 << 0, IDC_RADIO_ELEMENT1, {true, false, false}},
        {"stored element beyond the list", 1, 1 << 2, IDC_RADIO_ELEMENT1, {true, false, false}},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        m_pDriver->m_nElements = c.nElements;
        List().m_nElement = c.nStoredElement;
        CNumericListSetupDlg dialog(&Owner());
        EXPECT_EQ(IDOK, RunModal(dialog, [&](CDialog& dlg) {
                      EXPECT_EQ(L"16", Text(ItemText(dlg, IDC_COMBO_LIST_FONT)));
                      EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_RADIO_FUNCTION_P));
                      EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(c.nCheckedRadio));
                      const int kRadios[] = {IDC_RADIO_ELEMENT1, IDC_RADIO_ELEMENT2, IDC_RADIO_ELEMENT3};
                      for (int e = 0; e < 3; ++e)
                          EXPECT_EQ(c.bEnabled[e], IsEnabled(dlg, kRadios[e])) << "element " << e + 1;
                      EXPECT_FALSE(dlg.GetDlgItem(IDC_RADIO_SIGMA)->IsWindowVisible());
                      EXPECT_FALSE(IsEnabled(dlg, IDC_SETUP_APPLY));
                      SaveScreenshot(dlg, L"numericlist_setup");
                      ClickButton(dlg, IDOK);
                  }));
        EXPECT_EQ(1 << 2, List().m_nFunction);
        EXPECT_EQ(1 << (c.nCheckedRadio == IDC_RADIO_ELEMENT2 ? 1 : 0), List().m_nElement);
        EXPECT_EQ(0, List().m_bChanged);
    }
}

TEST_F(FontColorDialogsTest, ListFunctionWithoutAValidBitStoresTheFirst)
{
    // Bit 4 names no list function, and -1 (no radio) must never become a shift.
    for (const int nStored : {1 << 4, 0, -1 << 8})
    {
        SCOPED_TRACE(nStored);
        // 16 has only bit 4, 0 has none, and -1 << 8 is -256, whose low eight bits are clear. Each
        // must check U, and OK must store it as 1 << 0.
        List().m_nFunction = nStored;
        CNumericListSetupDlg dialog(&Owner());
        EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                      EXPECT_EQ(BST_CHECKED, dlg.IsDlgButtonChecked(IDC_RADIO_FUNCTION_U));
                      ClickButton(dlg, IDOK);
                  }));
        EXPECT_EQ(1, List().m_nFunction);
    }
}

TEST_F(FontColorDialogsTest, ListChangesEnableApplyAndAFontChangeSurvivesCancel)
{
    CNumericListSetupDlg dialog(&Owner());
    EXPECT_EQ(IDCANCEL, RunModal(dialog, [](CDialog& dlg) {
                  ClickButton(dlg, IDC_RADIO_FUNCTION_I);
                  EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  ClickButton(dlg, IDC_SETUP_APPLY);
                  EXPECT_FALSE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  // From here on nothing is applied: the element choice must be lost on Cancel,
                  // while the font choice sets its two flags directly.
                  ClickButton(dlg, IDC_RADIO_ELEMENT3);
                  EXPECT_TRUE(IsEnabled(dlg, IDC_SETUP_APPLY));
                  ChooseEntry(dlg, IDC_COMBO_LIST_FONT, 0);
                  ClickButton(dlg, IDCANCEL);
              }));
    EXPECT_EQ(1 << 1, List().m_nFunction);  // the Apply wrote it
    EXPECT_EQ(1 << 1, List().m_nElement);   // the later choice was cancelled
    EXPECT_EQ(1, List().m_bChanged);
    EXPECT_EQ(1, List().m_bHeadFontChanged);
    EXPECT_EQ(1, List().m_bItemFontChanged);
    EXPECT_EQ(1, ApplyNotices());
}

TEST_F(FontColorDialogsTest, ListWithoutADriverLogsAndLeavesTheElementsAsCreated)
{
    // Erasing the entry does not free the driver, so the test deletes it, after the table has let
    // go of the pointer.
    Config().m_mapEquipment.erase(1);
    delete m_pDriver;
    m_pDriver = nullptr;
    CNumericListSetupDlg dialog(&Owner());
    EXPECT_EQ(IDOK, RunModal(dialog, [](CDialog& dlg) {
                  for (int nId : {IDC_RADIO_ELEMENT1, IDC_RADIO_ELEMENT2, IDC_RADIO_ELEMENT3})
                      EXPECT_TRUE(IsEnabled(dlg, nId));
                  EXPECT_EQ(L"16", Text(ItemText(dlg, IDC_COMBO_LIST_FONT)));
                  ClickButton(dlg, IDOK);
              }));
    // Without a driver the stored 1 << 1 is not kept: OK writes element 1.
    EXPECT_EQ(1, List().m_nElement);
    EXPECT_EQ(16 << 16, List().m_nFont);
}

}  // namespace
