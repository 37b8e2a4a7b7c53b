// A dialog from a template with its data exchange, the modal loop and a property sheet.
#include "GuiTest.h"

#include "resource.h"

#include "framework/CommonControls.h"
#include "framework/Controls.h"
#include "framework/DataExchange.h"
#include "framework/Dialog.h"
#include "framework/ListCtrl.h"
#include "framework/PropertySheet.h"
#include "tests/support/TestDesktop.h"

namespace {

class ColorButton : public CButton {
public:
    int m_nDrawn = 0;
    // The system sends the draw request to the button's parent, and the framework reflects it to
    // this method. The count lets a test see that it arrived.
    void DrawItem(LPDRAWITEMSTRUCT lpDis) override
    {
        ++m_nDrawn;
        // The device context belongs to the sender of the request, so it is only wrapped here and
        // not released. The edge is drawn after the fill, which would otherwise cover it.
        CDC* pDC = CDC::FromHandle(lpDis->hDC);
        pDC->FillSolidRect(&lpDis->rcItem, RGB(0, 128, 255));
        pDC->DrawEdge(&lpDis->rcItem, EDGE_RAISED, BF_RECT);
    }
};

class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(IDD_TEST) {}

    // These values are what the controls show after Create. They lie within the limits checked in
    // DoDataExchange, so an untouched dialog passes validation.
    int m_nNumber = 5;
    UINT m_nCount = 7;
    CString m_strName = L"abc";
    int m_nChoice = 1;
    int m_nEnable = 1;
    int m_nMode = 1;
    CListCtrl m_list;
    ColorButton m_color;
    // Inside the modal loop: what to do once it runs.
    std::vector<MSG> m_script;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The controls are attached to their members first. OnInitDialog relies on this when it
        // uses m_list after the base class call.
        DDX_Control(pDX, IDC_LIST, m_list);
        DDX_Control(pDX, IDC_COLOR, m_color);
        DDX_Text(pDX, IDC_NUMBER, m_nNumber);
        // Each check directly follows the exchange of its own field, because a failed check puts
        // the focus on the control exchanged last.
        DDV_MinMaxInt(pDX, m_nNumber, -10, 10);
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDV_MinMaxUInt(pDX, m_nCount, 1, 100);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDV_MaxChars(pDX, m_strName, 8);
        DDX_CBIndex(pDX, IDC_CHOICE, m_nChoice);
        DDX_Check(pDX, IDC_ENABLE, m_nEnable);
        // The value is the position within the radio group that starts at IDC_MODE1: 0 stands for
        // IDC_MODE1 and 1 for IDC_MODE2.
        DDX_Radio(pDX, IDC_MODE1, m_nMode);
    }
    BOOL OnInitDialog() override
    {
        // The combo box is filled before the base class call, since that call runs the data
        // exchange, which selects entry m_nChoice. In an empty list there would be nothing to
        // select.
        CComboBox* pCombo = static_cast<CComboBox*>(GetDlgItem(IDC_CHOICE));
        for (LPCWSTR psz : {L"Volts", L"Amperes", L"Watts"})
            pCombo->AddString(psz);
        // From here on m_list is bound to its control. The calls on it below need that, so they
        // cannot move above this line.
        CDialog::OnInitDialog();
        m_list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        m_list.InsertColumn(0, L"Element", LVCFMT_LEFT, 120);
        m_list.InsertColumn(1, L"Range", LVCFMT_RIGHT, 120);
        for (int i = 0; i < 3; ++i) {
            CString text;
            text.Format(L"Element %d", i + 1);
            m_list.InsertItem(i, text);
            m_list.SetItemText(i, 1, L"600 V");
            // Row i carries 100 + i, so row 2 answers 102 when a test asks for its data.
            m_list.SetItemData(i, 100 + i);
        }
        // This needs the checkbox style set above, and leaves row 1 as the one checked row.
        m_list.SetCheck(1, TRUE);
        // The messages are posted, so they wait in the queue until the message loop runs. An entry
        // without a window goes to the dialog itself.
        for (const MSG& msg : m_script)
            ::PostMessageW(msg.hwnd != nullptr ? msg.hwnd : m_hWnd, msg.message, msg.wParam, msg.lParam);
        return TRUE;
    }
};

constexpr UINT WM_TEST_SHOT = WM_APP + 10;

class ScreenshotDialog : public TestDialog {
protected:
    LRESULT OnShot(WPARAM, LPARAM)
    {
        // Any painting still due is done at once, so that the bitmap shows the finished dialog.
        UpdateWindow();
        SaveWindowBitmap(m_hWnd, L"framework_gui_dialog.bmp");
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

}  // namespace

BEGIN_MESSAGE_MAP(ScreenshotDialog, TestDialog)
    ON_MESSAGE(WM_TEST_SHOT, &ThisClass::OnShot)
END_MESSAGE_MAP()

namespace {

TEST(DialogTest, DataExchangeParsesAndValidates)
{
    struct Case {
        const char* name;
        LPCWSTR pszNumber;
        LPCWSTR pszCount;
        LPCWSTR pszName;
        BOOL bResult;
        LPCWSTR pszMessage;
        int nFailingControl;
    };
    // Each failing row has one bad field and good values in the others, so the message and the
    // focused control can come from that field alone. The ranges are tried one step outside: 11
    // against a maximum of 10, 101 against 100, and 9 characters against 8.
    static const Case cases[] = {
        {"valid with blanks around numbers", L"  -3 ", L"\t42 ", L"volts", TRUE, L"", 0},
        {"empty integer", L"", L"1", L"x", FALSE, L"Enter an integer.", IDC_NUMBER},
        {"letters after the number", L"3x", L"1", L"x", FALSE, L"Enter an integer.", IDC_NUMBER},
        {"blank inside the number", L"1 2", L"1", L"x", FALSE, L"Enter an integer.", IDC_NUMBER},
        {"integer out of range", L"11", L"1", L"x", FALSE, L"Enter an integer between -10 and 10.", IDC_NUMBER},
        {"unsigned refuses minus", L"1", L"-1", L"x", FALSE, L"Enter a positive integer.", IDC_COUNT},
        {"unsigned empty", L"1", L"", L"x", FALSE, L"Enter a positive integer.", IDC_COUNT},
        {"unsigned out of range", L"1", L"101", L"x", FALSE, L"Enter an integer between 1 and 100.", IDC_COUNT},
        {"text too long", L"1", L"1", L"123456789", FALSE, L"Enter no more than 8 characters.", IDC_NAME},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDialog dlg;
        ASSERT_TRUE(dlg.Create(IDD_TEST));
        dlg.ShowWindow(SW_SHOW);
        EXPECT_EQ(dlg.m_list.GetItemCount(), 3);
        dlg.SetDlgItemText(IDC_NUMBER, c.pszNumber);
        dlg.SetDlgItemText(IDC_COUNT, c.pszCount);
        // The edit limits the text the user can type; set it past the limit as a paste would.
        dlg.GetDlgItem(IDC_NAME)->SendMessage(EM_LIMITTEXT, 0);
        dlg.SetDlgItemText(IDC_NAME, c.pszName);
        // The closer must be in place before UpdateData, because a failed check opens a message
        // box that blocks this thread until someone closes it.
        MessageBoxCloser closer;
        BOOL bResult = dlg.UpdateData(TRUE);
        if (c.bResult)
            dlg.PostMessage(WM_NULL);
        EXPECT_EQ(bResult, c.bResult);
        if (c.bResult) {
            ::MessageBoxW(nullptr, L"", L"VxGuiTests", MB_OK);  // lets the closer end
            // Blanks around a number are dropped: "  -3 " is read as -3, and "\t42 " as 42.
            EXPECT_EQ(dlg.m_nNumber, -3);
            EXPECT_EQ(dlg.m_nCount, 42u);
            EXPECT_EQ(dlg.m_strName, L"volts");
            continue;
        }
        EXPECT_EQ(closer.Text(), c.pszMessage);
        EXPECT_TRUE(closer.HadExclamation());
        // After a failure the user can type a replacement at once: the focus is on the offending
        // control and its whole text is selected.
        EXPECT_EQ(::GetFocus(), dlg.GetDlgItem(c.nFailingControl)->m_hWnd);
        DWORD dwStart = 0, dwEnd = 0;
        dlg.GetDlgItem(c.nFailingControl)->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                                                      reinterpret_cast<LPARAM>(&dwEnd));
        EXPECT_EQ(dwStart, 0u);
        LPCWSTR pszFailing = c.nFailingControl == IDC_NUMBER  ? c.pszNumber
                             : c.nFailingControl == IDC_COUNT ? c.pszCount
                                                              : c.pszName;
        // The selection must reach the end of the text that was put in, blanks included. For "1 2"
        // it runs from 0 to 3.
        EXPECT_EQ(dwEnd, static_cast<DWORD>(::lstrlenW(pszFailing)));
        dlg.DestroyWindow();
    }
}

TEST(DialogTest, ControlsExchangeBothWays)
{
    TestDialog dlg;
    // Set before Create, because the exchange that carries the members into the controls runs
    // while the dialog is being initialised.
    dlg.m_nChoice = 2;
    dlg.m_nMode = 1;
    ASSERT_TRUE(dlg.Create(IDD_TEST));
    EXPECT_EQ(dlg.SendDlgItemMessage(IDC_CHOICE, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_MODE2), BST_CHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_ENABLE), BST_CHECKED);
    EXPECT_TRUE(dlg.m_list.GetCheck(1));
    EXPECT_FALSE(dlg.m_list.GetCheck(0));
    EXPECT_EQ(dlg.m_list.GetItemData(2), 102u);
    EXPECT_EQ(dlg.m_list.GetItemText(0, 1), L"600 V");
    dlg.CheckRadioButton(IDC_MODE1, IDC_MODE2, IDC_MODE1);
    dlg.CheckDlgButton(IDC_ENABLE, BST_UNCHECKED);
    dlg.SendDlgItemMessage(IDC_CHOICE, CB_SETCURSEL, 0, 0);
    // This reads and checks all fields, not just the three changed above. It succeeds because the
    // untouched 5, 7 and "abc" are within their limits.
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_nMode, 0);
    EXPECT_EQ(dlg.m_nEnable, 0);
    EXPECT_EQ(dlg.m_nChoice, 0);
    // The owner-drawn button paints through reflection.
    dlg.ShowWindow(SW_SHOW);
    // RDW_UPDATENOW makes the painting happen before the call returns, and RDW_ALLCHILDREN extends
    // it to the button. The button may be drawn more than once, so the count is only compared with
    // 0.
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_GT(dlg.m_color.m_nDrawn, 0);
}

TEST(DialogTest, ModalLoopEndsWithOkOrEscape)
{
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        INT_PTR nExpected;
    };
    static const Case cases[] = {
        {"OK button", BM_CLICK, 0, IDOK},
        {"Escape key", WM_KEYDOWN, VK_ESCAPE, IDCANCEL},
        {"close box", WM_CLOSE, 0, IDCANCEL},
    };
    // The owner is there to show that the modal loop leaves it enabled again, however the dialog
    // was closed.
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 500), nullptr, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenshotDialog dlg;
        dlg.m_pParentWnd = &owner;
        dlg.m_nNumber = 9;
        // The target of the scripted message is found once the dialog exists.
        struct Poster {
            // DoModal does not return until the dialog ends, so the closing message has to come
            // from a second thread.
            static DWORD WINAPI run(LPVOID p)
            {
                // The pointer leads into the static table of cases, which outlives the thread.
                auto* pCase = static_cast<const Case*>(p);
                // This comes before the search, since FindWindowW looks at the desktop of the
                // calling thread.
                JoinOwnDesktop();
                HWND hDlg = nullptr;
                // The dialog may not exist yet when the thread starts, so the search is repeated
                // with a pause of 10 ms, for at most kWindowWaitRounds rounds.
                for (int i = 0; i < kWindowWaitRounds && hDlg == nullptr; ++i, ::Sleep(10))
                    hDlg = ::FindWindowW(L"#32770", L"Data exchange");
                if (hDlg == nullptr)
                    return 0;
                ::PostMessageW(hDlg, WM_TEST_SHOT, 0, 0);
                ::Sleep(300);
                // Each message goes where a user's action would send it: the click to the OK
                // button, the key to an edit control inside the dialog, and the close request to
                // the dialog itself. The Escape key thus has to be turned into a cancel by the
                // modal loop.
                HWND hTarget = pCase->message == BM_CLICK ? ::GetDlgItem(hDlg, IDOK)
                               : pCase->message == WM_KEYDOWN ? ::GetDlgItem(hDlg, IDC_NUMBER)
                                                              : hDlg;
                ::PostMessageW(hTarget, pCase->message, pCase->wParam, 0);
                return 0;
            }
        };
        HANDLE hThread = ::CreateThread(nullptr, 0, Poster::run, const_cast<Case*>(&c), 0, nullptr);
        EXPECT_EQ(dlg.DoModal(), c.nExpected);
        ::WaitForSingleObject(hThread, INFINITE);
        ::CloseHandle(hThread);
        EXPECT_TRUE(owner.IsWindowEnabled());
        // The window is gone and the object has let go of its handle, although the object itself
        // still exists.
        EXPECT_EQ(dlg.m_hWnd, nullptr);
    }
    owner.DestroyWindow();
}

class ValuePage : public CPropertyPage {
public:
    ValuePage() : CPropertyPage(IDD_PAGE1) {}
    int m_nValue = 3;
    int m_nApplied = 0;
    BOOL OnApply() override
    {
        ++m_nApplied;
        return CPropertyPage::OnApply();
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_PAGEVALUE, m_nValue);
        DDV_MinMaxInt(pDX, m_nValue, 0, 99);
    }
    // Activation of the page drives the whole test. The button presses are posted, so the sheet
    // handles them in order after this method has returned: Apply first, then OK.
    BOOL OnSetActive() override
    {
        // Change the value, apply it, then close with OK.
        SetDlgItemText(IDC_PAGEVALUE, L"12");
        SetModified(TRUE);
        HWND hSheet = ::GetParent(m_hWnd);
        ::PostMessageW(hSheet, PSM_PRESSBUTTON, PSBTN_APPLYNOW, 0);
        ::PostMessageW(hSheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
        return CPropertyPage::OnSetActive();
    }
};

TEST(PropertySheetTest, ApplyThenOk)
{
    // The sheet is given pointers to the pages, so they are declared before it and destroyed after
    // it.
    ValuePage page1;
    CPropertyPage page2(IDD_PAGE2);
    CPropertySheet sheet(L"Settings");
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(page1.m_nValue, 12);
    // Apply and OK each ask the page to apply its value, which makes at least two calls.
    EXPECT_GE(page1.m_nApplied, 2);
    EXPECT_FALSE(page1.m_bModified);
}

TEST(DialogTest, TemplateFontIsReadFromEitherTemplateForm)
{
    struct Case {
        const char* name;
        UINT nTemplate;
        BOOL bResult;
        LPCWSTR pszFace;
        WORD wPointSize;
    };
    static const Case cases[] = {
        {"extended template", IDD_PAGE1, TRUE, L"MS Shell Dlg", 8},
        {"plain template after a menu", IDD_PLAIN, TRUE, L"Courier New", 10},
        {"template without a font", IDD_NOFONT, FALSE, L"", 0},
        {"missing template", 999, FALSE, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both results start out empty for every row, so the failing rows also show that a failed
        // call leaves no face name or size behind.
        CString strFace;
        WORD wPointSize = 0;
        EXPECT_EQ(AfxGetDialogTemplateFont(MAKEINTRESOURCEW(c.nTemplate), strFace, wPointSize), c.bResult);
        EXPECT_EQ(strFace, c.pszFace);
        EXPECT_EQ(wPointSize, c.wPointSize);
    }
}

class RangeDialog : public CDialog {
public:
    RangeDialog() : CDialog(IDD_RANGES) {}
    std::vector<UINT> m_clicked;
    int m_nEditChanges = 0;

protected:
    // One handler serves the whole range, so it receives the id of the button that was clicked.
    void OnRangeClicked(UINT nID) { m_clicked.push_back(nID); }
    void OnEditChange() { ++m_nEditChanges; }
    DECLARE_MESSAGE_MAP()
};

}  // namespace

BEGIN_MESSAGE_MAP(RangeDialog, CDialog)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_RANGE_FIRST, IDC_RANGE_LAST, &ThisClass::OnRangeClicked)
    ON_CBN_EDITCHANGE(IDC_EDITCOMBO, &ThisClass::OnEditChange)
END_MESSAGE_MAP()

namespace {

TEST(DialogTest, ControlRangeAndComboEditRowsReachTheirHandlers)
{
    RangeDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_RANGES));
    dlg.ShowWindow(SW_SHOW);
    // The ids are clicked out of numeric order, and IDC_SPARE lies outside the mapped range. The
    // handler must therefore see three of the four clicks, in the order they were made.
    for (int nID : {IDC_RANGE_LAST, 1051, IDC_SPARE, IDC_RANGE_FIRST})
        dlg.SendDlgItemMessage(nID, BM_CLICK);
    EXPECT_EQ(dlg.m_clicked, (std::vector<UINT>{IDC_RANGE_LAST, 1051u, IDC_RANGE_FIRST}));
    // Typing into the combo box's edit field, as a user does.
    HWND hEdit = ::GetWindow(dlg.GetDlgItem(IDC_EDITCOMBO)->m_hWnd, GW_CHILD);
    // The edit field is a child window of the combo box, and the characters must go there. Each of
    // the two sent below raises one edit change.
    ASSERT_NE(hEdit, nullptr);
    ::SendMessageW(hEdit, WM_CHAR, L'1', 1);
    ::SendMessageW(hEdit, WM_CHAR, L'4', 1);
    EXPECT_EQ(dlg.m_nEditChanges, 2);
    // A selection from the list is no edit change.
    dlg.SendDlgItemMessage(IDC_EDITCOMBO, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"20"));
    dlg.SendDlgItemMessage(IDC_EDITCOMBO, CB_SETCURSEL, 0);
    EXPECT_EQ(dlg.m_nEditChanges, 2);
    dlg.DestroyWindow();
}

// A sheet that takes its font from the first page's template while its page array is built, and
// looks at itself once its window exists.
class FontSheet : public CPropertySheet {
public:
    FontSheet() : CPropertySheet(L"Font sheet") {}
    CString m_strFace;
    WORD m_wPointSize = 0;
    int m_nPagesBuilt = -1;
    // The start value is neither null nor a real window. A null found later can therefore only
    // have been stored by BuildPropPageArray, which shows that the hook ran before the sheet had a
    // window.
    HWND m_hWndAtBuild = reinterpret_cast<HWND>(1);
    int m_nTabsAtInit = -1;
    CString m_strSecondTab;
    bool m_bBoundAtInit = false;
    std::vector<std::string> m_order;

    void BuildPropPageArray() override
    {
        // The base class builds the array first, so that the page count and the first page's
        // template are read from the finished result.
        CPropertySheet::BuildPropPageArray();
        m_hWndAtBuild = m_hWnd;
        m_nPagesBuilt = GetPageCount();
        AfxGetDialogTemplateFont(GetPage(0)->m_psp.pszTemplate, m_strFace, m_wPointSize);
    }
    BOOL OnInitDialog() override
    {
        // This asks whether the handle already leads to this very object, which is what lets the
        // sheet's own methods work during initialisation.
        m_bBoundAtInit = CWnd::FromHandlePermanent(m_hWnd) == this;
        CTabCtrl* pTab = GetTabControl();
        m_nTabsAtInit = pTab != nullptr ? pTab->GetItemCount() : -1;
        wchar_t szText[32] = {};
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = szText;
        item.cchTextMax = 32;
        // Index 1 is the second tab. The text is copied into szText, whose 32 characters are
        // announced in cchTextMax.
        if (pTab != nullptr && pTab->GetItem(1, &item))
            m_strSecondTab = szText;
        return CPropertySheet::OnInitDialog();
    }

protected:
    void OnApplyNow()
    {
        m_order.push_back("sheet before");
        // Default hands the current message on to the system's own handling. That asks the pages
        // before it returns, so "page" lands between the two entries written here.
        Default();
        m_order.push_back("sheet after");
    }
    DECLARE_MESSAGE_MAP()
};

class OrderPage : public CPropertyPage {
public:
    // The page keeps a reference to the sheet's log, so the sheet must outlive the page. The test
    // declares the sheet first for that reason.
    explicit OrderPage(std::vector<std::string>& order) : CPropertyPage(IDD_PAGE1), m_order(order) {}
    BOOL OnApply() override
    {
        m_order.push_back("page");
        return CPropertyPage::OnApply();
    }
    BOOL OnSetActive() override
    {
        // This enables the Apply button before the click is posted. The click then reaches the
        // sheet as the command ID_APPLY_NOW, which FontSheet maps to OnApplyNow. Cancel is posted
        // second and ends the modal loop.
        SetModified(TRUE);
        HWND hSheet = ::GetParent(m_hWnd);
        ::PostMessageW(::GetDlgItem(hSheet, ID_APPLY_NOW), BM_CLICK, 0, 0);
        ::PostMessageW(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
        return CPropertyPage::OnSetActive();
    }

private:
    std::vector<std::string>& m_order;
};

}  // namespace

BEGIN_MESSAGE_MAP(FontSheet, CPropertySheet)
    ON_COMMAND(ID_APPLY_NOW, &ThisClass::OnApplyNow)
END_MESSAGE_MAP()

namespace {

TEST(PropertySheetTest, PageArrayHookAndInitialisationSeeTheSheet)
{
    FontSheet sheet;
    OrderPage page1(sheet.m_order);
    CPropertyPage page2(IDD_PAGE2);
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    // Before DoModal there is no sheet window, so there is no tab control to return either.
    EXPECT_EQ(sheet.GetTabControl(), nullptr);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sheet.m_nPagesBuilt, 2);
    EXPECT_EQ(sheet.m_hWndAtBuild, nullptr);
    EXPECT_EQ(sheet.m_strFace, L"MS Shell Dlg");
    EXPECT_EQ(sheet.m_wPointSize, 8);
    EXPECT_TRUE(sheet.m_bBoundAtInit);
    EXPECT_EQ(sheet.m_nTabsAtInit, 2);
    EXPECT_EQ(sheet.m_strSecondTab, L"Second");
    // The sheet's own Apply handler wraps the system's Apply, which asks the pages.
    EXPECT_EQ(sheet.m_order, (std::vector<std::string>{"sheet before", "page", "sheet after"}));
}

TEST(DialogTest, PageIsAlsoAChildDialog)
{
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, L"host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
    CPropertyPage page(IDD_PAGE2);
    ASSERT_TRUE(page.Create(IDD_PAGE2, &host));
    EXPECT_EQ(::GetParent(page.m_hWnd), host.m_hWnd);
    EXPECT_NE(page.GetStyle() & WS_CHILD, 0u);
    // Destroying the host also destroys its child windows, and the page must notice this and clear
    // its handle.
    host.DestroyWindow();
    EXPECT_EQ(page.m_hWnd, nullptr);
}

}  // namespace
