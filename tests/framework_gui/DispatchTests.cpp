// Message dispatch, reflection, command UI, the pre-translate walk and exceptions in handlers.
#include "GuiTest.h"

#include "framework/Controls.h"
#include "framework/CmdUI.h"
#include "framework/Exceptions.h"

namespace {

// Messages from WM_APP up are reserved for the application, so this number cannot clash with a
// system message.
constexpr UINT WM_TEST_THROW = WM_APP + 1;
// Kept outside the command range 300 to 302, so a click on the child matches the ON_BN_CLICKED row
// of TestWnd and not its range row.
constexpr UINT IDC_CHILD = 200;
constexpr UINT ID_CMD_FIRST = 300;

// Handlers append here in the order they run, so comparing the whole vector checks both who was
// called and in what order. The fixture empties it before each test.
std::vector<std::string> g_log;

// A button whose clicks its own object sees first.
class ReflectButton : public CButton {
public:
    BOOL m_bExclusive = TRUE;

protected:
    void OnReflectedClick() { g_log.push_back("child"); }
    BOOL OnReflectedClickEx()
    {
        // The FALSE returned below means "not finished with it": the click goes on to the parent,
        // which logs after this entry.
        g_log.push_back("child-ex");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

class ExReflectButton : public CButton {
protected:
    BOOL OnReflectedClickEx()
    {
        g_log.push_back("child-ex");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};

class TestWnd : public CWnd {
public:
    int m_nLastCx = -1;
    // Must be set before CreateEx, because OnCreate runs inside that call.
    BOOL m_bThrowOnCreate = FALSE;
    // Read afresh whenever the state of ID_CMD_FIRST + 1 is asked for, so a test can change it on
    // a live window.
    BOOL m_bEnableSpare = TRUE;

protected:
    int OnCreate(LPCREATESTRUCTW lpcs)
    {
        // Logged ahead of the possible throw, so the entry shows that WM_CREATE arrived even when
        // creation then fails.
        g_log.push_back("create");
        if (m_bThrowOnCreate)
            AfxThrowInvalidArgException();
        return CWnd::OnCreate(lpcs);
    }
    void OnSize(UINT, int cx, int) { m_nLastCx = cx; }
    LRESULT OnThrow(WPARAM, LPARAM)
    {
        AfxThrowInvalidArgException();
    }
    void OnChildClicked() { g_log.push_back("parent"); }
    // Logs the offset and not the id: command 302 gives "range 2".
    void OnCommandRange(UINT nID) { g_log.push_back("range " + std::to_string(nID - ID_CMD_FIRST)); }
    void OnUpdateSecond(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bEnableSpare); }
    DECLARE_MESSAGE_MAP()
};

}  // namespace

BEGIN_MESSAGE_MAP(ReflectButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &ThisClass::OnReflectedClick)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(ExReflectButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &ThisClass::OnReflectedClickEx)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(TestWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_TEST_THROW, &ThisClass::OnThrow)
    ON_BN_CLICKED(IDC_CHILD, &ThisClass::OnChildClicked)
    ON_COMMAND_RANGE(ID_CMD_FIRST, ID_CMD_FIRST + 2, &ThisClass::OnCommandRange)
    ON_UPDATE_COMMAND_UI(ID_CMD_FIRST + 1, &ThisClass::OnUpdateSecond)
END_MESSAGE_MAP()

namespace {

class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        g_reported.clear();
    }
    // The helper returns void because ASSERT_TRUE needs that. A failed assertion leaves this
    // helper, not the test that called it.
    void create(TestWnd& wnd)
    {
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, L"test", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0));
    }
};

TEST_F(DispatchTest, MapRowsReachTypedHandlers)
{
    TestWnd wnd;
    create(wnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    // The width travels in the low word of lParam and the height in the high word, so OnSize gets
    // cx = 123.
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(123, 45));
    EXPECT_EQ(wnd.m_nLastCx, 123);
    // With a zero high word in wParam and no lParam this looks like a menu command. Id 302 is the
    // last one in the range row.
    wnd.SendMessage(WM_COMMAND, ID_CMD_FIRST + 2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"create", "range 2"}));
    // DestroyWindow clears m_hWnd, so the handle is kept to check that the permanent map has
    // forgotten it too.
    HWND hWnd = wnd.m_hWnd;
    wnd.DestroyWindow();
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(DispatchTest, ReflectionGivesTheControlFirstSay)
{
    struct Case {
        const char* name;
        int nKind;  // 0 plain button, 1 reflect row, 2 _EX reflect row returning FALSE
        std::vector<std::string> expected;
    };
    static const Case cases[] = {
        {"no reflect row: parent only", 0, {"parent"}},
        {"reflect row hides it from the parent", 1, {"child"}},
        {"_EX row returning FALSE lets the parent see it", 2, {"child-ex", "parent"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWnd parent;
        create(parent);
        CButton plain;
        ReflectButton reflecting;
        ExReflectButton exReflecting;
        // The order must match the numbers in Case::nKind, which is used as the index.
        CButton* buttons[] = {&plain, &reflecting, &exReflecting};
        CButton& button = *buttons[c.nKind];
        ASSERT_TRUE(button.Create(L"child", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 80, 30), &parent, IDC_CHILD));
        // Creating the parent has logged "create"; clearing leaves just what the click causes.
        g_log.clear();
        // BM_CLICK makes the button send BN_CLICKED to its parent, so the click takes the route of
        // a real one.
        button.SendMessage(BM_CLICK);
        EXPECT_EQ(g_log, c.expected);
    }
}

TEST_F(DispatchTest, CommandUpdateRulesForDialogControls)
{
    // Push buttons without a handler are disabled; check boxes, radios and group boxes
    // are not; an update handler decides for its own id.
    struct Case {
        const char* name;
        // Id 400 has no row in TestWnd's map, so it stands for a command nobody handles.
        UINT nID;
        DWORD dwStyle;
        BOOL bEnableSpare;
        BOOL bExpectEnabled;
    };
    static const Case cases[] = {
        {"push button with a command handler", ID_CMD_FIRST, BS_PUSHBUTTON, TRUE, TRUE},
        {"push button without a handler", 400, BS_PUSHBUTTON, TRUE, FALSE},
        {"default push button without a handler", 400, BS_DEFPUSHBUTTON, TRUE, FALSE},
        {"check box without a handler", 400, BS_AUTOCHECKBOX, TRUE, TRUE},
        {"radio button without a handler", 400, BS_AUTORADIOBUTTON, TRUE, TRUE},
        {"group box without a handler", 400, BS_GROUPBOX, TRUE, TRUE},
        {"update handler enables", ID_CMD_FIRST + 1, BS_PUSHBUTTON, TRUE, TRUE},
        {"update handler disables", ID_CMD_FIRST + 1, BS_PUSHBUTTON, FALSE, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWnd parent;
        create(parent);
        parent.m_bEnableSpare = c.bEnableSpare;
        CButton button;
        // A new button starts enabled, so the cases that expect FALSE prove that the update below
        // disabled it.
        ASSERT_TRUE(button.Create(L"b", WS_CHILD | c.dwStyle, CRect(5, 5, 80, 30), &parent, c.nID));
        // TRUE asks for controls without a handler to be disabled; the cases show that this
        // reaches push buttons and spares the other styles.
        parent.UpdateDialogControls(&parent, TRUE);
        EXPECT_EQ(button.IsWindowEnabled() != FALSE, c.bExpectEnabled != FALSE);
    }
}

TEST_F(DispatchTest, DisabledMenuCommandIsNotRun)
{
    TestWnd wnd;
    create(wnd);
    wnd.m_bEnableSpare = FALSE;
    // The range row covers this id, so the update handler's answer is all that stops the command.
    // It leaves no log entry, and the second send gives the single "range 1".
    wnd.SendMessage(WM_COMMAND, ID_CMD_FIRST + 1);
    wnd.m_bEnableSpare = TRUE;
    wnd.SendMessage(WM_COMMAND, ID_CMD_FIRST + 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"create", "range 1"}));
}

// Logs its name when the walk reaches it; a nonzero answer ends the walk there.
class WalkWnd : public CWnd {
public:
    std::string m_name;
    BOOL m_bStop = FALSE;
    BOOL PreTranslateMessage(MSG*) override
    {
        g_log.push_back(m_name);
        return m_bStop;
    }
};

TEST_F(DispatchTest, PreTranslateWalksFromTargetUpItsParents)
{
    struct Case {
        const char* name;
        // An index into windows: 1 is the child, so the walk ends before "top".
        int nStopAt;  // -1 none
        std::vector<std::string> expected;
        BOOL bHandled;
    };
    static const Case cases[] = {
        {"nobody handles", -1, {"grandchild", "child", "top"}, FALSE},
        {"child handles", 1, {"grandchild", "child"}, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WalkWnd windows[3];
        const char* names[] = {"top", "child", "grandchild"};
        ASSERT_TRUE(windows[0].CreateEx(0, nullptr, L"top", WS_OVERLAPPEDWINDOW, CRect(0, 0, 200, 200), nullptr, 0));
        ASSERT_TRUE(windows[1].Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 100), &windows[0], 1));
        ASSERT_TRUE(windows[2].Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 50, 50), &windows[1], 2));
        for (int i = 0; i < 3; ++i) {
            windows[i].m_name = names[i];
            windows[i].m_bStop = i == c.nStopAt;
        }
        g_log.clear();
        // The message is filled in by hand and not posted. The walk starts from its hwnd, the
        // grandchild.
        MSG msg = {windows[2].m_hWnd, WM_KEYDOWN, VK_TAB, 0, 0, {}};
        EXPECT_EQ(AfxPreTranslateWalk(&msg), c.bHandled);
        EXPECT_EQ(g_log, c.expected);
    }
}

TEST_F(DispatchTest, ExceptionInHandlerIsReportedAndProcessLives)
{
    TestWnd wnd;
    create(wnd);
    // The exception does not reach the sender: the send returns 0 and the failure shows up in
    // g_reported.
    EXPECT_EQ(wnd.SendMessage(WM_TEST_THROW), 0);
    ASSERT_EQ(g_reported.size(), 1u);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(g_reported[0].rfind(L"window procedure: ", 0), 0u) << Narrow(g_reported[0].c_str());

    TestWnd failing;
    failing.m_bThrowOnCreate = TRUE;
    // An exception during WM_CREATE makes the creation itself fail. Its report joins the earlier
    // one, hence a count of 2 below.
    EXPECT_FALSE(failing.CreateEx(0, nullptr, L"t", WS_OVERLAPPEDWINDOW, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(failing.m_hWnd, nullptr);
    EXPECT_EQ(g_reported.size(), 2u);
}

}  // namespace
