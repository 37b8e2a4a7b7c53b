// The language editor in a real window over a copy of the shipped language files: the list, in
// place edits, sorting, searching, saving (the file dialog driven from a second thread) and
// reloading what was saved, the questions it asks and its layout when it is resized.
#include <windows.h>
#include <commctrl.h>

#include "DemoFixture.h"
#include "core/AppServices.h"
#include "core/Profile.h"
#include "framework/Wnd.h"
#include "resources/resource.h"
#include "shell/LanguageEditorEx.h"
#include "shell/PlaceholderView.h"
#include "tests/shell/Screenshot.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileDialogAnswer.h"

namespace
{
class LanguageEditorTest : public DemoFixture
{
protected:
    void SetUp() override
    {
        DemoFixture::SetUp();
        m_strLanguage = m_strFolder + L"Language\\";
        CreateDirectoryW(m_strLanguage, nullptr);
        for (LPCWSTR pszName : {L"English.lang", L"Japanese.lang"})
            CopyFileW(CString(VX_LANGUAGE_BUILD_DIR) + pszName, m_strLanguage + pszName, FALSE);
        UseLanguages(m_app.m_ConfigData, 0, m_strLanguage);
        RecordMessageBoxes(IDOK);
        m_pEditor = std::make_unique<CLanguageEditorEx>(nullptr);
        ASSERT_TRUE(m_pEditor->Create());
        m_pEditor->ShowWindow(SW_SHOW);
        PumpMessages();
    }
    void TearDown() override
    {
        m_pEditor.reset();
        DemoFixture::TearDown();
    }

    CListCtrlEx& list() { return m_pEditor->m_wndList; }
    bool enabled(UINT nId) { return m_pEditor->GetDlgItem(static_cast<int>(nId))->IsWindowEnabled() != FALSE; }
    bool open() { return IsWindow(m_pEditor->GetSafeHwnd()) != FALSE; }
    void click(UINT nId)
    {
        m_pEditor->SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(m_pEditor->GetSafeHwnd(), static_cast<int>(nId))));
        PumpMessages();
    }

    // The row showing a key, or -1.
    int rowOf(LanguageTextKey key)
    {
        for (int nItem = 0; nItem < list().GetItemCount(); ++nItem)
        {
            if (list().GetItemData(nItem) == key)
                return nItem;
        }
        return -1;
    }

    // Edits a row's Current cell as the user does: a first click selects the row, a second opens
    // the editor, Enter ends it.
    void edit(int nItem, LPCWSTR pszText)
    {
        list().BeginCellEdit(nItem, LanguageRow::eCurrent);
        ASSERT_TRUE(list().BeginCellEdit(nItem, LanguageRow::eCurrent));
        ASSERT_NE(nullptr, list().m_pEdit);
        list().m_pEdit->SetWindowText(pszText);
        list().m_pEdit->SetFocus();
        PostMessageW(list().m_pEdit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
        PumpMessages();
    }

    // A click on a column's header.
    void clickHeader(int nColumn)
    {
        HWND hHeader = list().GetHeaderCtrl()->GetSafeHwnd();
        RECT rc = {};
        Header_GetItemRect(hHeader, nColumn, &rc);
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        SendMessageW(hHeader, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(hHeader, WM_LBUTTONUP, 0, at);
        PumpMessages();
    }

    int headerMark(int nColumn)
    {
        HDITEMW item = {};
        item.mask = HDI_FORMAT;
        Header_GetItem(list().GetHeaderCtrl()->GetSafeHwnd(), nColumn, &item);
        return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
    }

    int selectedRow() { return list().GetNextItem(-1, LVNI_SELECTED); }

    CVoltaryxApp m_app{kPlaceholderClasses};
    CString m_strLanguage;
    std::unique_ptr<CLanguageEditorEx> m_pEditor;
};

const LanguageTextKey kDemoExitKey = MakeLanguageTextKey(eLanguageGroup_Demo, 350);
const LanguageTextKey kSearchKey = MakeLanguageTextKey(eLanguageGroup_Language, 289);
}  // namespace

// Every key but the SYSTEM group's, numbered from 1 without gaps, with the English texts; Apply
// waits for an edit and Search for a text.
TEST_F(LanguageEditorTest, ListsEveryTextButTheSystemGroup)
{
    int nSystemRows = 0;
    for (const LanguageTextRow& row : kLanguageTextTable)
        nSystemRows += row.m_nGroup == eLanguageGroup_System;
    ASSERT_EQ(LANGUAGE_TEXT_ROW_COUNT - nSystemRows, list().GetItemCount());
    for (int nItem = 0; nItem < list().GetItemCount(); ++nItem)
    {
        ASSERT_EQ(std::to_wstring(nItem + 1), std::wstring(list().GetItemText(nItem, 0))) << nItem;
        ASSERT_NE(L"SYSTEM", list().GetItemText(nItem, 1)) << nItem;
    }
    const int nRow = rowOf(kSearchKey);
    ASSERT_GE(nRow, 0);
    EXPECT_EQ(L"LANGUAGE", list().GetItemText(nRow, 1));
    EXPECT_EQ(L"Search", list().GetItemText(nRow, 3));
    EXPECT_EQ(L"Search", list().GetItemText(nRow, 4));
    EXPECT_EQ(0, selectedRow());
    EXPECT_EQ(HDF_SORTUP, headerMark(0));
    EXPECT_FALSE(enabled(IDC_LANGUAGE_APPLY));
    EXPECT_FALSE(enabled(IDC_LANGUAGE_SEARCH));
    EXPECT_EQ(150, list().GetColumnWidth(2));
    SaveScreenshot(m_pEditor->GetSafeHwnd(), L"language_editor.bmp");
}

// Only Current is edited; an edit enables Apply and stays in its row through sorting, which is
// stable, marks its column and turns on a second click.
TEST_F(LanguageEditorTest, AnEditSurvivesSorting)
{
    const int nRow = rowOf(kDemoExitKey);
    EXPECT_FALSE(list().BeginCellEdit(nRow, LanguageRow::eOriginal));
    edit(nRow, L"Leave the demo");
    EXPECT_EQ(1, m_pEditor->m_bModified);
    EXPECT_TRUE(enabled(IDC_LANGUAGE_APPLY));

    clickHeader(LanguageRow::eSection);
    clickHeader(LanguageRow::eSection);
    EXPECT_EQ(HDF_SORTDOWN, headerMark(LanguageRow::eSection));
    EXPECT_EQ(0, headerMark(LanguageRow::eNo));
    EXPECT_EQ(L"WINDOW", list().GetItemText(0, 1));
    // Equal sections keep their order (numbers rising within each).
    for (int nItem = 1; nItem < list().GetItemCount(); ++nItem)
    {
        if (list().GetItemText(nItem, 1) == list().GetItemText(nItem - 1, 1))
        {
            ASSERT_LT(_wtoi(list().GetItemText(nItem - 1, 0)), _wtoi(list().GetItemText(nItem, 0))) << nItem;
        }
    }
    EXPECT_EQ(L"Leave the demo", list().GetItemText(rowOf(kDemoExitKey), 4));

    clickHeader(LanguageRow::eNo);
    EXPECT_EQ(L"1", list().GetItemText(0, 0));
    EXPECT_EQ(L"Leave the demo", list().GetItemText(rowOf(kDemoExitKey), 4));
    EXPECT_TRUE(enabled(IDC_LANGUAGE_APPLY));
}

// Search ignores case, starts after the selected row, never wraps and says when nothing is left.
TEST_F(LanguageEditorTest, SearchGoesForwardFromTheSelection)
{
    m_pEditor->SetDlgItemText(IDC_LANGUAGE_SEARCH_TEXT, L"numeric");
    PumpMessages();
    ASSERT_TRUE(enabled(IDC_LANGUAGE_SEARCH));
    std::vector<int> found;
    for (int nGuard = 0; nGuard < 100 && s_boxes.empty(); ++nGuard)
    {
        click(IDC_LANGUAGE_SEARCH);
        if (s_boxes.empty())
            found.push_back(selectedRow());
    }
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
    EXPECT_GT(found.front(), 0);
    for (int nItem : found)
    {
        CString strRow = list().GetItemText(nItem, 1) + list().GetItemText(nItem, 2) + list().GetItemText(nItem, 3) +
                         list().GetItemText(nItem, 4);
        EXPECT_GE(strRow.MakeLower().Find(L"numeric"), 0) << nItem;
    }
    EXPECT_EQ(std::vector<std::wstring>{L"String not found."}, s_boxes);
    EXPECT_EQ(found.back(), selectedRow());
}

// A shipped language file is never written: OK after an edit saves under a new name, which
// becomes the current language, is a UTF-16 file with its mark and loads back with the edit.
// A file of the user's own is then written in place by Apply, without asking for a name.
TEST_F(LanguageEditorTest, EditsOfAShippedLanguageGoToANewFile)
{
    const CString strEnglish = ReadBytes(m_strLanguage + L"English.lang").c_str();
    edit(rowOf(kDemoExitKey), L"Leave the demo");
    const CString strMine = m_strLanguage + L"Mine.lang";
    {
        FileDialogAnswer answer(strMine);
        click(IDOK);
        EXPECT_EQ(1, answer.Answered());
    }
    EXPECT_FALSE(open());
    EXPECT_EQ(strEnglish, CString(ReadBytes(m_strLanguage + L"English.lang").c_str()));
    const std::string saved = ReadBytes(strMine);
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ("\xFF\xFE", saved.substr(0, 2));
    CConfigData& config = m_app.m_ConfigData;
    EXPECT_EQ(strMine, config.m_strLanguageFile);
    EXPECT_EQ(L"Leave the demo", config.GetLanguageText(eLanguageGroup_Demo, 350));

    CConfigData reread;
    reread.LoadLanguageFile(strMine, FALSE);
    EXPECT_EQ(L"Leave the demo", reread.GetLanguageText(eLanguageGroup_Demo, 350));

    m_pEditor = std::make_unique<CLanguageEditorEx>(nullptr);
    ASSERT_TRUE(m_pEditor->Create());
    PumpMessages();
    EXPECT_EQ(L"Leave the demo", list().GetItemText(rowOf(kDemoExitKey), 4));
    edit(rowOf(kDemoExitKey), L"Stop the demo");
    {
        FileDialogAnswer answer(m_strLanguage + L"Other.lang");
        click(IDC_LANGUAGE_APPLY);
        EXPECT_EQ(0, answer.Answered());
    }
    EXPECT_FALSE(enabled(IDC_LANGUAGE_APPLY));
    CConfigData again;
    again.LoadLanguageFile(strMine, FALSE);
    EXPECT_EQ(L"Stop the demo", again.GetLanguageText(eLanguageGroup_Demo, 350));
    EXPECT_FALSE(FileCanBeRead(m_strLanguage + L"Other.lang"));
}

// Save As over a shipped file is refused with message 513; the edits stay.
TEST_F(LanguageEditorTest, SaveAsOverAShippedFileIsRefused)
{
    edit(rowOf(kDemoExitKey), L"Leave the demo");
    {
        FileDialogAnswer answer(m_strLanguage + L"English.lang");
        click(IDC_LANGUAGE_SAVE_AS);
    }
    EXPECT_EQ(L"Can not be saved in the original language file.", s_boxes.empty() ? L"" : s_boxes.back());
    EXPECT_TRUE(open());
    EXPECT_EQ(1, m_pEditor->m_bModified);
    EXPECT_EQ(L"Leave the demo", list().GetItemText(rowOf(kDemoExitKey), 4));
}

// OK without edits closes at once; Cancel after an edit asks first, and No keeps the editor.
TEST_F(LanguageEditorTest, CancelAsksOnlyAfterAnEdit)
{
    click(IDOK);
    EXPECT_FALSE(open());
    EXPECT_TRUE(s_boxes.empty());

    m_pEditor = std::make_unique<CLanguageEditorEx>(nullptr);
    ASSERT_TRUE(m_pEditor->Create());
    PumpMessages();
    edit(rowOf(kDemoExitKey), L"Leave the demo");
    s_nBoxAnswer = IDNO;
    click(IDCANCEL);
    EXPECT_TRUE(open());
    ASSERT_EQ(1u, s_boxes.size());
    EXPECT_EQ(L"The language string has been modified.\nDo you want to exit without saving the changes?", s_boxes[0]);
    s_nBoxAnswer = IDYES;
    click(IDCANCEL);
    EXPECT_FALSE(open());
    EXPECT_NE(L"Leave the demo", m_app.m_ConfigData.GetLanguageText(eLanguageGroup_Demo, 350));
}

// Growing the window by 100 x 50 grows the list by as much, moves the search row down by 50 and
// the bottom buttons by 100 and 50; the window never gets smaller than 512 x 384.
TEST_F(LanguageEditorTest, ControlsFollowTheWindowSize)
{
    auto placeOf = [&](UINT nId) {
        CRect rc;
        m_pEditor->GetDlgItem(static_cast<int>(nId))->GetWindowRect(&rc);
        m_pEditor->ScreenToClient(&rc);
        return rc;
    };
    const UINT ids[] = {IDC_LANGUAGE_LIST, IDC_LANGUAGE_SEARCH_TEXT, IDC_LANGUAGE_SEARCH, IDOK, IDCANCEL,
                        IDC_LANGUAGE_APPLY, IDC_LANGUAGE_LOAD};
    std::vector<CRect> before;
    for (UINT nId : ids)
        before.push_back(placeOf(nId));
    CRect rcWindow;
    m_pEditor->GetWindowRect(&rcWindow);
    m_pEditor->SetWindowPos(nullptr, 0, 0, rcWindow.Width() + 100, rcWindow.Height() + 50,
                            SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    const CRect rcList = placeOf(IDC_LANGUAGE_LIST);
    EXPECT_EQ(before[0].TopLeft(), rcList.TopLeft());
    EXPECT_EQ(before[0].Width() + 100, rcList.Width());
    EXPECT_EQ(before[0].Height() + 50, rcList.Height());
    for (size_t i = 1; i < std::size(ids); ++i)
    {
        const int dx = ids[i] == IDC_LANGUAGE_SEARCH_TEXT || ids[i] == IDC_LANGUAGE_SEARCH ? 0 : 100;
        const int dy = ids[i] == IDC_LANGUAGE_LOAD ? 0 : 50;
        const CRect rcExpected(before[i].left + (ids[i] == IDC_LANGUAGE_LOAD ? 0 : dx), before[i].top + dy,
                               before[i].right + (ids[i] == IDC_LANGUAGE_LOAD ? 0 : dx), before[i].bottom + dy);
        EXPECT_EQ(rcExpected, placeOf(ids[i])) << ids[i];
    }
    SaveScreenshot(m_pEditor->GetSafeHwnd(), L"language_editor_grown.bmp");

    m_pEditor->SetWindowPos(nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    PumpMessages();
    m_pEditor->GetWindowRect(&rcWindow);
    EXPECT_EQ(512, rcWindow.Width());
    EXPECT_EQ(384, rcWindow.Height());
}

// Load makes the chosen file the current language; the list shows its texts and unsaved edits go.
TEST_F(LanguageEditorTest, LoadMakesTheFileCurrent)
{
    edit(rowOf(kDemoExitKey), L"Leave the demo");
    const CString strJapanese = m_strLanguage + L"Japanese.lang";
    {
        FileDialogAnswer answer(strJapanese);
        click(IDC_LANGUAGE_LOAD);
        EXPECT_EQ(1, answer.Answered());
    }
    CConfigData& config = m_app.m_ConfigData;
    EXPECT_EQ(strJapanese, config.m_strLanguageFile);
    EXPECT_EQ(1, config.m_nLanguageSelected);
    EXPECT_EQ(L"VoltaryxLite\x3092\x7D42\x4E86", list().GetItemText(rowOf(kDemoExitKey), 4));
    EXPECT_EQ(0, m_pEditor->m_bModified);
    EXPECT_FALSE(enabled(IDC_LANGUAGE_APPLY));
}
