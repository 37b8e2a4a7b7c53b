// The numeric editors: the list cell editor's keystroke rules, its end of edit by Return,
// Escape and focus loss, and the numeric edit box of the pages.
#include "ControlsTest.h"

#include "resource.h"

#include "controls/FloatEdit.h"
#include "controls/ListEdit.h"
#include "framework/Dialog.h"
#include "framework/ListCtrl.h"

#include <commctrl.h>

#include <optional>

namespace {

// A list that opens a cell editor and records how each edit ended.
class RecordingList : public CListCtrl
{
public:
    // Starts an edit with the cell's present text, laid over the cell. Limits and input mode are
    // left to the caller, who sets them on the returned editor before typing.
    CListEdit* Open(int nItem, int nSubItem)
    {
        CRect rcCell;
        GetSubItemRect(nItem, nSubItem, LVIR_BOUNDS, rcCell);
        m_pEdit = new CListEdit(nItem, nSubItem, GetItemText(nItem, nSubItem));
        m_pEdit->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rcCell, this, 1);
        return m_pEdit;
    }

    std::vector<std::optional<std::wstring>> m_ends;  // the text of each end, none when cancelled
    // Set while an edit is open, null otherwise.
    CListEdit* m_pEdit = nullptr;

protected:
    // Records how the edit ended and has the editor closed. A null pszText stands for a cancelled
    // edit, which is kept apart from an edit that ended with an empty text.
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
    {
        auto* pInfo = reinterpret_cast<NMLVDISPINFOW*>(pNMHDR);
        if (pInfo->item.pszText != nullptr)
            m_ends.emplace_back(pInfo->item.pszText);
        else
            m_ends.emplace_back(std::nullopt);
        // The close is posted, not sent, because the editor is still inside the call that sent
        // this notification and must not be destroyed under it. m_pEdit is cleared at once, so a
        // second end would post no second close, yet it would still be added to m_ends, where the
        // tests count it.
        if (m_pEdit != nullptr)
            m_pEdit->PostMessage(WM_CLOSE);
        m_pEdit = nullptr;
        *pResult = 0;
    }

    DECLARE_MESSAGE_MAP()
};

class EditorDialog : public CDialog
{
public:
    enum { IDD = IDD_EDITORS };
    EditorDialog() : CDialog(IDD) {}

    RecordingList m_list;
    CFloatEdit m_float;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_list.SubclassDlgItem(IDC_EDITLIST, this);
        m_float.SubclassDlgItem(IDC_FLOAT, this);
        m_list.InsertColumn(0, L"Item", LVCFMT_LEFT, 120);
        m_list.InsertColumn(1, L"Value", LVCFMT_RIGHT, 100);
        // The single row whose second column, cell (0, 1), all list editor tests edit.
        m_list.InsertItem(0, L"Upper limit");
        m_list.SetItemText(0, 1, L"50");
        return TRUE;
    }
};

} // namespace

BEGIN_MESSAGE_MAP(RecordingList, CListCtrl)
    ON_NOTIFY_REFLECT(LVN_ENDLABELEDITW, &ThisClass::OnEndLabelEdit)
END_MESSAGE_MAP()

namespace {

// The suite creates its dialog before any fixture object, so m_dialog can be bound at
// construction. Cell text and float edit text carry over between tests; each test sets what it
// needs.
class EditorTest : public DialogSuite<EditorDialog>
{
protected:
    void SetUp() override { m_dialog.m_list.m_ends.clear(); }

    // A numeric cell editor as the setup list makes it: 11 digits, 3 decimals, the range given.
    CListEdit* openNumeric(const std::wstring& text, float fMin = 0, float fMax = 0)
    {
        // The text must be in the cell first, since Open takes the editor's starting text from
        // there.
        m_dialog.m_list.SetItemText(0, 1, text.c_str());
        CListEdit* pEdit = m_dialog.m_list.Open(0, 1);
        // Set only after creation, as the editor exists only then. Equal limits of 0 and 0 mean no
        // range: with them the cases below accept both -5.25 and 12345678901.
        pEdit->m_nMaxDecimals = 3;
        pEdit->m_fMin = fMin;
        pEdit->m_fMax = fMax;
        Pump();
        return pEdit;
    }

    static CString textOf(CWnd* pWnd)
    {
        CString text;
        pWnd->GetWindowText(text);
        return text;
    }

    EditorDialog& m_dialog = dialog();
};

// One keystroke case, used for both editors. A selection bound of -1 is replaced by the length of
// pszStart. Only the list editor's test uses fMin and fMax.
struct KeystrokeCase
{
    const char* name;
    LPCWSTR pszStart;  // the text before typing
    int nSelStart;     // the selection typed at (-1: caret at the end)
    int nSelEnd;
    float fMin;
    float fMax;
    LPCWSTR pszTyped;
    LPCWSTR pszExpected;
};

TEST_F(EditorTest, ListEditKeepsANumberWithinDigitsDecimalsAndRange)
{
    // A keystroke is refused when no further typing could bring the number into range. With 0 to
    // 100, "15" stands and "150" does not. With 10 to 20, "1" is too low but can still grow, while
    // "25" can only grow further away, so "2" remains. With -200 to 100, "150" is taken because a
    // sign put in front makes it -150.
    static const KeystrokeCase cases[] = {
        {"fourth decimal refused", L"", -1, -1, 0, 0, L"12.3456", L"12.345"},
        {"sign only first", L"", -1, -1, 0, 0, L"1-", L"1"},
        {"point needs a digit before it", L"", -1, -1, 0, 0, L".5", L"5"},
        {"negative number", L"", -1, -1, 0, 0, L"-5.25", L"-5.25"},
        {"second sign refused", L"", -1, -1, 0, 0, L"--5", L"-5"},
        {"second point refused", L"", -1, -1, 0, 0, L"1.2.3", L"1.23"},
        {"point within the selection is replaced", L"1.5", 1, 2, 0, 0, L".", L"1.5"},
        {"caret directly before the point takes one", L"12.3", 2, 2, 0, 0, L".", L"12..3"},
        {"selected sign overtyped", L"-5", 0, 1, 0, 0, L"+", L"+5"},
        {"unselected sign kept", L"-5", 0, 0, 0, 0, L"+", L"-5"},
        {"eleven digits at most", L"", -1, -1, 0, 0, L"123456789012", L"12345678901"},
        {"digit before the point with full decimals", L"1.234", 1, 1, 0, 0, L"5", L"15.234"},
        {"letters refused", L"", -1, -1, 0, 0, L"4a2e1", L"421"},
        {"past the upper limit refused", L"", -1, -1, 0, 100, L"150", L"15"},
        {"below a lower limit still typed", L"", -1, -1, 10, 20, L"15", L"15"},
        {"a digit that can never fit refused", L"", -1, -1, 10, 20, L"25", L"2"},
        {"negative range typed", L"", -1, -1, -20, -10, L"-15", L"-15"},
        {"below a negative range refused", L"", -1, -1, -20, -10, L"-25", L"-2"},
        {"sign can still bring a number in", L"", -1, -1, -200, 100, L"150", L"150"},
    };
    for (const KeystrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        CListEdit* pEdit = openNumeric(c.pszStart, c.fMin, c.fMax);
        const int nLength = ::lstrlenW(c.pszStart);
        pEdit->SetSel(c.nSelStart < 0 ? nLength : c.nSelStart, c.nSelEnd < 0 ? nLength : c.nSelEnd);
        TypeChars(pEdit->m_hWnd, c.pszTyped);
        EXPECT_EQ(textOf(pEdit), c.pszExpected);
        EXPECT_FALSE(pEdit->m_bOutOfRange) << "a keystroke alone never marks the text out of range";
        // Ends the edit so that the next case opens an editor of its own.
        PressKey(VK_ESCAPE);
    }
}

TEST_F(EditorTest, ListEditEndsOnReturnAndEscapeOnce)
{
    RecordingList& list = m_dialog.m_list;
    CListEdit* pEdit = openNumeric(L"50");
    EXPECT_EQ(::GetFocus(), pEdit->m_hWnd);
    TypeChars(pEdit->m_hWnd, L"75");  // the whole text was selected at the start
    PressKey(VK_RETURN);
    ASSERT_EQ(list.m_ends.size(), 1u);
    EXPECT_EQ(list.m_ends[0], std::wstring(L"75"));
    // Ending an edit hands the focus back to the list, so the Return key's release goes there too.
    EXPECT_EQ(::GetFocus(), list.m_hWnd);
    EXPECT_TRUE(::IsWindowVisible(m_dialog.m_hWnd)) << "Return must not reach the dialog's OK button";

    pEdit = openNumeric(L"50");
    TypeChars(pEdit->m_hWnd, L"9");
    PressKey(VK_ESCAPE);
    ASSERT_EQ(list.m_ends.size(), 2u);
    EXPECT_FALSE(list.m_ends[1].has_value()) << "a cancelled edit reports no text";
    EXPECT_TRUE(::IsWindowVisible(m_dialog.m_hWnd)) << "Escape must not reach the dialog's Cancel button";
    Pump();
    // Open gives the editor the child id 1, so an id of 0 means that the list's first child is
    // another window, its header.
    EXPECT_EQ(list.GetWindow(GW_CHILD)->GetDlgCtrlID(), 0) << "the editor is gone once its end was handled";
}

TEST_F(EditorTest, ListEditKeepsAnOutOfRangeTextUntilCorrectedOrCancelled)
{
    RecordingList& list = m_dialog.m_list;
    CListEdit* pEdit = openNumeric(L"50", 0, 100);
    pEdit->SetWindowText(L"150");  // as a paste would put it there
    // 150 is above the limit of 100, so Return neither ends the edit nor moves the focus; it only
    // marks the text.
    PressKey(VK_RETURN);
    EXPECT_TRUE(list.m_ends.empty());
    EXPECT_TRUE(pEdit->m_bOutOfRange);
    EXPECT_EQ(::GetFocus(), pEdit->m_hWnd);

    m_dialog.m_float.SetFocus();
    // The focus is checked after the queue is empty, so a focus change the editor posts has taken
    // effect as well.
    Pump();
    EXPECT_TRUE(list.m_ends.empty()) << "leaving the editor with an out-of-range text is refused";
    EXPECT_EQ(::GetFocus(), pEdit->m_hWnd);

    // Cancelling needs no valid text, so Escape gets out where Return and a focus change do not.
    PressKey(VK_ESCAPE);
    ASSERT_EQ(list.m_ends.size(), 1u);
    EXPECT_FALSE(list.m_ends[0].has_value());
}

TEST_F(EditorTest, ListEditRefusedKeystrokeLeavesTheUserFreeToLeave)
{
    RecordingList& list = m_dialog.m_list;
    CListEdit* pEdit = openNumeric(L"", 0, 100);
    TypeChars(pEdit->m_hWnd, L"150");
    EXPECT_EQ(textOf(pEdit), L"15");
    // Here the refused 0 left the valid text "15", so unlike in the test before, leaving the
    // editor commits it.
    m_dialog.m_float.SetFocus();
    Pump();
    ASSERT_EQ(list.m_ends.size(), 1u);
    EXPECT_EQ(list.m_ends[0], std::wstring(L"15"));
}

TEST_F(EditorTest, ListEditChecksTheLowerLimitAtCommit)
{
    RecordingList& list = m_dialog.m_list;
    CListEdit* pEdit = openNumeric(L"", 10, 20);
    // "2" is below 10 but may become 20, so it can be typed and is stopped only by Return.
    TypeChars(pEdit->m_hWnd, L"2");
    PressKey(VK_RETURN);
    EXPECT_TRUE(list.m_ends.empty());
    EXPECT_TRUE(pEdit->m_bOutOfRange);
    // The backspace removes the refused "2", then the text grows from "1" to "12", which lies
    // within 10 to 20.
    TypeChars(pEdit->m_hWnd, std::wstring(1, L'\b') + L"12");
    EXPECT_EQ(textOf(pEdit), L"12");
    PressKey(VK_RETURN);
    ASSERT_EQ(list.m_ends.size(), 1u);
    EXPECT_EQ(list.m_ends[0], std::wstring(L"12"));
}

TEST_F(EditorTest, ListEditInputModes)
{
    struct Case
    {
        const char* name;
        int nInputMode;
        LPCWSTR pszExpected;
    };
    // In mode 1 the letters and the second point drop out of a-1.x.2 one by one: "-", "-1", "-1.",
    // then "-1.2".
    static const Case cases[] = {
        {"free text takes everything", 0, L"a-1.x.2"},
        {"numeric takes a number", 1, L"-1.2"},
        {"any other mode takes nothing", 2, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CListEdit* pEdit = openNumeric(L"");
        // Changed after opening, so the decimals set by openNumeric are in force in all three
        // modes, and free text still ignores them.
        pEdit->m_nInputMode = c.nInputMode;
        TypeChars(pEdit->m_hWnd, L"a-1.x.2");
        EXPECT_EQ(textOf(pEdit), c.pszExpected);
        PressKey(VK_ESCAPE);
    }
}

// Replaces the clipboard's content with the text, its terminating zero included. Returns false if
// the clipboard cannot be opened, for instance while another program holds it.
bool putOnClipboard(HWND hOwner, const std::wstring& text)
{
    if (!::OpenClipboard(hOwner))
        return false;
    ::EmptyClipboard();
    HGLOBAL hText = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    ::memcpy(::GlobalLock(hText), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    ::GlobalUnlock(hText);
    // Once this succeeds the system owns the memory, so it is not freed here.
    const bool bSet = ::SetClipboardData(CF_UNICODETEXT, hText) != nullptr;
    ::CloseClipboard();
    return bSet;
}

TEST_F(EditorTest, ListEditPastesWithoutTestAndTheFloatEditRefusesPaste)
{
    ASSERT_TRUE(putOnClipboard(m_dialog.m_hWnd, L"abc"));
    CListEdit* pEdit = openNumeric(L"");
    // Character 0x16 is what Ctrl+V produces. The pasted letters stay although the same letters
    // typed one by one would be refused.
    TypeChars(pEdit->m_hWnd, L"\x16");
    EXPECT_EQ(textOf(pEdit), L"abc");
    PressKey(VK_ESCAPE);

    m_dialog.m_float.SetWindowText(L"12");
    // With everything selected, a paste or a cut that got through would change the text; 0x03 and
    // 0x18 are Ctrl+C and Ctrl+X.
    m_dialog.m_float.SetSel(0, -1);
    TypeChars(m_dialog.m_float.m_hWnd, L"\x16\x03\x18");
    EXPECT_EQ(textOf(&m_dialog.m_float), L"12");
}

TEST_F(EditorTest, FloatEditKeystrokes)
{
    // This editor takes four decimals where the list editor is set to three, and it has no limit
    // of eleven digits. The decimal limit holds only for digits typed behind the point: a 6 typed
    // after the 1 of 1.2345 gives 16.2345.
    static const KeystrokeCase cases[] = {
        {"fifth decimal refused at the end", L"1.2345", -1, -1, 0, 0, L"6", L"1.2345"},
        {"digit before the point taken", L"1.2345", 1, 1, 0, 0, L"6", L"16.2345"},
        {"no point, any number of digits", L"12", -1, -1, 0, 0, L"34567890", L"1234567890"},
        {"second point refused", L"1.5", -1, -1, 0, 0, L".", L"1.5"},
        {"selected point not replaced", L"1.5", 1, 2, 0, 0, L".", L"1.5"},
        {"sign only at the front", L"12", 1, 1, 0, 0, L"-", L"12"},
        {"sign at the front", L"12", 0, 0, 0, 0, L"-", L"-12"},
        {"second sign refused", L"", -1, -1, 0, 0, L"--5", L"-5"},
        {"sign before a sign refused", L"-5", 0, 0, 0, 0, L"+", L"-5"},
        {"selected sign replaced", L"-5", 0, 1, 0, 0, L"+", L"+5"},
        {"letters refused", L"", -1, -1, 0, 0, L"1e2", L"12"},
        {"backspace taken", L"12", -1, -1, 0, 0, L"\b", L"1"},
    };
    // All cases run in the same control, so each sets the whole text and selection again.
    CFloatEdit& edit = m_dialog.m_float;
    edit.SetFocus();
    for (const KeystrokeCase& c : cases) {
        SCOPED_TRACE(c.name);
        edit.SetWindowText(c.pszStart);
        const int nLength = ::lstrlenW(c.pszStart);
        edit.SetSel(c.nSelStart < 0 ? nLength : c.nSelStart, c.nSelEnd < 0 ? nLength : c.nSelEnd);
        TypeChars(edit.m_hWnd, c.pszTyped);
        EXPECT_EQ(textOf(&edit), c.pszExpected);
    }
}

TEST_F(EditorTest, Screenshot)
{
    m_dialog.m_float.SetWindowText(L"-12.5");
    CListEdit* pEdit = openNumeric(L"50");
    // Typing replaces the selected 50, so the picture shows both editors with a number in them.
    TypeChars(pEdit->m_hWnd, L"62.75");
    EXPECT_TRUE(SaveScreenshot(m_dialog.m_hWnd, L"controls_editors.bmp"));
    // Closes the cell editor, since the dialog stays open for the suite.
    PressKey(VK_ESCAPE);
}

} // namespace
