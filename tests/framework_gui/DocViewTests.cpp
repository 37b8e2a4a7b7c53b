// Documents, views and frames: the order things are made in, the walks over templates,
// documents and views, command routing, MDI activation, placement, tile and cascade, files
// on the command line, single-document frames and form views.
#include "GuiTest.h"

#include "resource.h"

#include "framework/Archive.h"
#include "framework/DataExchange.h"
#include "framework/DocManager.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/FormView.h"
#include "framework/MDIChildWnd.h"
#include "framework/MDIFrameWnd.h"
#include "framework/SplitterWnd.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Records the steps of making documents, frames and views. Command routing goes to g_routeLog
// instead, so neither check has to filter out the other's entries.
std::vector<std::string> g_events;

// Writes the handler's name and the command's offset: ID_ROUTE_FIRST + 2 taken by the child frame
// gives "child 2".
void logRoute(const char* pszWho, UINT nID)
{
    g_routeLog.push_back(std::string(pszWho) + " " + std::to_string(nID - ID_ROUTE_FIRST));
}

class LogDoc : public CDocument {
public:
    // The constructor logs, so "doc" marks the moment the object is made, before it has a title or
    // contents.
    LogDoc() { g_events.push_back("doc"); }
    void SetTitle(LPCWSTR lpszTitle) override
    {
        g_events.push_back("title " + Narrow(lpszTitle));
        CDocument::SetTitle(lpszTitle);
    }
    BOOL OnNewDocument() override
    {
        g_events.push_back("new");
        return CDocument::OnNewDocument();
    }
    // Reads without asking for the archive's direction, so this class serves for loading alone;
    // the test that needs a file writes it with its own archive.
    void Serialize(CArchive& ar) override { ar >> m_strText; }

    // The starting value is what a new document hands to TestForm, so the form test can tell that
    // the text came from here.
    CString m_strText = L"form text";

protected:
    void OnRouted(UINT nID) { logRoute("doc", nID); }
    DECLARE_MESSAGE_MAP()
};

class LogView : public CView {
public:
    void OnInitialUpdate() override
    {
        g_events.push_back("initial");
        CView::OnInitialUpdate();
    }
    // Nothing is painted: the tests look at creation order and routing, not at the view's
    // contents.
    void OnDraw(CDC*) override {}

protected:
    int OnCreate(LPCREATESTRUCTW lpcs)
    {
        // Logged before the base class runs, so "view" stands for the arrival of WM_CREATE, not
        // for its completion.
        g_events.push_back("view");
        return CView::OnCreate(lpcs);
    }
    void OnRouted(UINT nID) { logRoute("view", nID); }
    DECLARE_MESSAGE_MAP()
};

class LogChild : public CMDIChildWnd {
public:
    void ActivateFrame(int nCmdShow) override
    {
        g_events.push_back("activate");
        CMDIChildWnd::ActivateFrame(nCmdShow);
    }

protected:
    int OnCreate(LPCREATESTRUCTW lpcs)
    {
        g_events.push_back("frame");
        return CMDIChildWnd::OnCreate(lpcs);
    }
    void OnRouted(UINT nID) { logRoute("child", nID); }
    DECLARE_MESSAGE_MAP()
};

class LogMainFrame : public CMDIFrameWnd {
protected:
    void OnRouted(UINT nID) { logRoute("main", nID); }
    // The body is empty on purpose: having a row in the message map is what makes the menu item
    // count as handled.
    void OnHandled() {}
    DECLARE_MESSAGE_MAP()
};

// The single-document frame does its own work before its view exists, as a frame may.
class SdiFrame : public CFrameWnd {
public:
    BOOL OnCreateClient(LPCREATESTRUCTW lpcs, CCreateContext* pContext) override
    {
        // The base call below creates the view, so "client" has to come before "view" in the log.
        g_events.push_back("client");
        return CFrameWnd::OnCreateClient(lpcs, pContext);
    }
};

// Two views of one document, one above the other.
class SplitFrame : public CMDIChildWnd {
public:
    // A member of the frame, so the splitter object lives as long as the frame that contains it.
    CSplitterWnd m_wndSplitter;

    BOOL OnCreateClient(LPCREATESTRUCTW, CCreateContext* pContext) override
    {
        // The splitter has to exist before its panes can be made, and the || stops at the first
        // failure. Both panes get the same context, which ties them to one document. The first row
        // asks for a height of 50. Returning FALSE reports that the client area could not be made.
        if (!m_wndSplitter.CreateStatic(this, 2, 1) ||
            !m_wndSplitter.CreateView(0, 0, AfxCreateObject<LogView>, CSize(128, 50), pContext) ||
            !m_wndSplitter.CreateView(1, 0, AfxCreateObject<LogView>, CSize(0, 0), pContext))
            return FALSE;
        // With two views the frame has to be told which one is active. The top pane is chosen, so
        // commands go there first. The cast holds because the pane was made as a LogView above.
        SetActiveView(static_cast<CView*>(m_wndSplitter.GetPane(0, 0)));
        return TRUE;
    }
};

class TestForm : public CFormView {
public:
    TestForm() : CFormView(IDD_FORM) {}
    CString m_strText;

protected:
    // One exchange serves both directions; pDX decides whether the text goes to the control or
    // comes back from it.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_FORMTEXT, m_strText); }
    void OnInitialUpdate() override
    {
        // The text must be fetched before the base call, which fills the controls from the
        // members. The other way round the edit field would start out empty.
        m_strText = static_cast<LogDoc*>(GetDocument())->m_strText;
        CFormView::OnInitialUpdate();
    }
};

}  // namespace

// The ranges are nested so that each further receiver takes one more offset: the view 0, the
// document 0 to 1, the child frame 0 to 2, the main frame 0 to 3. The name logged for an offset
// therefore tells who came first. Offset 1 skips the view and ends at the document, although both
// frames would accept it.
BEGIN_MESSAGE_MAP(LogDoc, CDocument)
    ON_COMMAND_RANGE(ID_ROUTE_FIRST, ID_ROUTE_FIRST + 1, &ThisClass::OnRouted)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(LogView, CView)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(ID_ROUTE_FIRST, ID_ROUTE_FIRST, &ThisClass::OnRouted)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(LogChild, CMDIChildWnd)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(ID_ROUTE_FIRST, ID_ROUTE_FIRST + 2, &ThisClass::OnRouted)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(LogMainFrame, CMDIFrameWnd)
    ON_COMMAND_RANGE(ID_ROUTE_FIRST, ID_ROUTE_FIRST + 3, &ThisClass::OnRouted)
    ON_COMMAND(ID_MENU_HANDLED, &ThisClass::OnHandled)
END_MESSAGE_MAP()

namespace {

// Gives each test empty logs and takes down the main window and templates afterwards, so that no
// test meets the documents of the one before it.
class DocViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_events.clear();
        g_routeLog.clear();
    }
    void TearDown() override
    {
        // A test that closed the main window itself leaves this pointer null, and then there is
        // nothing to close.
        if (g_app.m_pMainWnd != nullptr)
            ::SendMessageW(g_app.m_pMainWnd->GetSafeHwnd(), WM_CLOSE, 0, 0);
        // Closing the main window ends the message loop; these tests have none.
        MSG msg;
        // The filter removes WM_QUIT and leaves other messages alone. A WM_QUIT left in the queue
        // would reach the next message loop run on this thread, in a later test.
        while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
        // Done after the windows are closed, so that no open frame or document still needs its
        // template. Clearing the pointer lets the next test start with an empty list of templates.
        delete g_app.m_pDocManager;
        g_app.m_pDocManager = nullptr;
        g_app.m_pMainWnd = nullptr;
    }

    // Returns null on failure, so callers assert on the result. The frame becomes the
    // application's main window only once it has loaded, which means TearDown does not try to
    // close one that was not made.
    LogMainFrame* makeMainFrame()
    {
        auto* pFrame = new LogMainFrame;
        if (!pFrame->LoadFrame(IDR_MAINFRAME))
            return nullptr;
        g_app.m_pMainWnd = pFrame;
        // A fixed size gives the cascade, tile and scroll checks the same room to work with on
        // each run.
        pFrame->MoveWindow(0, 0, 800, 600);
        pFrame->ShowWindow(SW_SHOW);
        return pFrame;
    }

    // The view class can be replaced, as the form view test does; document and frame stay the
    // logging ones.
    static CDocTemplate* addTemplate(UINT nID, AFX_CREATE_FN pViewClass = AfxCreateObject<LogView>)
    {
        auto* pTemplate = new CMultiDocTemplate(nID, AfxCreateObject<LogDoc>, AfxCreateObject<LogChild>, pViewClass);
        g_app.AddDocTemplate(pTemplate);
        return pTemplate;
    }

    static std::vector<CDocument*> documentsOf(CDocTemplate* pTemplate)
    {
        std::vector<CDocument*> docs;
        POSITION pos = pTemplate->GetFirstDocPosition();
        // GetNextDoc returns the document at pos and moves pos on, leaving it null after the last
        // one. An empty template starts with null and gives an empty vector.
        while (pos != nullptr)
            docs.push_back(pTemplate->GetNextDoc(pos));
        return docs;
    }

    static CView* firstView(CDocument* pDoc)
    {
        POSITION pos = pDoc->GetFirstViewPosition();
        // A document without views gives null instead of a call with an invalid position.
        return pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
    }

    // The document must have at least one view, since the result of firstView is used unchecked.
    static CFrameWnd* frameOf(CDocument* pDoc) { return firstView(pDoc)->GetParentFrame(); }

    static std::string title(CWnd* pWnd)
    {
        CString text;
        pWnd->GetWindowText(text);
        return Narrow(text);
    }

    // The frame's rectangle in its MDI client's coordinates.
    static CRect childRect(CWnd* pFrame)
    {
        // GetWindowRect gives screen coordinates. They are then mapped to the parent window, with
        // the rectangle passed as its two corner points, so that positions can be compared with 0
        // and with the client size.
        CRect rc;
        pFrame->GetWindowRect(&rc);
        ::MapWindowPoints(nullptr, ::GetParent(pFrame->GetSafeHwnd()), reinterpret_cast<LPPOINT>(&rc), 2);
        return rc;
    }

    static std::wstring tempPath(LPCWSTR pszName)
    {
        wchar_t szDir[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, szDir);
        // GetTempPathW ends its result with a backslash, so the name can follow directly. An empty
        // name gives the folder itself.
        return std::wstring(szDir) + pszName;
    }
};

TEST_F(DocViewTest, NewDocumentsAreMadeInOrderAndWalkedInOrder)
{
    LogMainFrame* pMain = makeMainFrame();
    ASSERT_NE(pMain, nullptr);
    CDocTemplate* pTest = addTemplate(IDR_TESTDOC);
    CDocTemplate* pOther = addTemplate(IDR_OTHERDOC);

    // A null path asks for a new, untitled document.
    CDocument* pFirst = pTest->OpenDocumentFile(nullptr);
    ASSERT_NE(pFirst, nullptr);
    // The frame and its view exist before the document is titled and initialised, so the first
    // update of the view finds a document that is ready. The frame is activated last, once there
    // is something to show.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"doc", "frame", "view", "title TestDoc1", "new", "initial", "activate"}));
    CDocument* pSecond = pTest->OpenDocumentFile(nullptr);
    CDocument* pThird = pOther->OpenDocumentFile(nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pThird, nullptr);

    std::vector<CDocTemplate*> templates;
    POSITION pos = g_app.GetFirstDocTemplatePosition();
    while (pos != nullptr)
        templates.push_back(g_app.GetNextDocTemplate(pos));
    // Templates come back in the order they were added, and the documents below in the order they
    // were opened.
    EXPECT_EQ(templates, (std::vector<CDocTemplate*>{pTest, pOther}));
    EXPECT_EQ(documentsOf(pTest), (std::vector<CDocument*>{pFirst, pSecond}));
    EXPECT_EQ(documentsOf(pOther), std::vector<CDocument*>{pThird});

    // Each document has its view in its own child frame, titled after the document; the
    // main frame adds the active document's title to its own.
    CView* pView = firstView(pSecond);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDocument(), pSecond);
    EXPECT_EQ(frameOf(pSecond)->GetActiveView(), pView);
    // Each template counts for itself: the second document of pTest is TestDoc2, while the first
    // of pOther is Other1 although it was opened third.
    EXPECT_EQ(title(frameOf(pSecond)), "TestDoc2");
    EXPECT_EQ(title(frameOf(pThird)), "Other1");
    // The document opened last is the active one.
    EXPECT_EQ(pMain->MDIGetActive(), frameOf(pThird));
    EXPECT_EQ(pMain->GetActiveDocument(), pThird);
    EXPECT_EQ(title(pMain), "Framework Test - Other1");

    // A walk that closes each document it reaches still reaches every document.
    int nClosed = 0;
    pos = pTest->GetFirstDocPosition();
    while (pos != nullptr) {
        // GetNextDoc has already moved pos on when OnCloseDocument removes the document, so the
        // walk does not depend on an entry that is gone.
        pTest->GetNextDoc(pos)->OnCloseDocument();
        ++nClosed;
    }
    EXPECT_EQ(nClosed, 2);
    EXPECT_EQ(pTest->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(documentsOf(pOther), std::vector<CDocument*>{pThird});
}

TEST_F(DocViewTest, CommandsGoToViewDocumentFramesThenApplication)
{
    LogMainFrame* pMain = makeMainFrame();
    ASSERT_NE(pMain, nullptr);
    CDocTemplate* pTest = addTemplate(IDR_TESTDOC);
    ASSERT_NE(pTest->OpenDocumentFile(nullptr), nullptr);

    struct Case {
        const char* name;
        // Added to ID_ROUTE_FIRST; each step up passes over one more receiver in the chain.
        UINT nOffset;
        const char* pszHandledBy;
    };
    static const Case cases[] = {
        {"view first", 0, "view 0"},   {"then its document", 1, "doc 1"}, {"then the child frame", 2, "child 2"},
        {"then the main frame", 3, "main 3"}, {"then the application", 4, "app 4"}, {"nobody", 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_routeLog.clear();
        // Sent to the main frame, where menu commands arrive. It has to offer the command to the
        // active child before its own map, or offset 0 would log "main 0".
        pMain->SendMessage(WM_COMMAND, ID_ROUTE_FIRST + c.nOffset, 0);
        std::vector<std::string> expected;
        // An empty string stands for no handler at all, so the expected log stays empty.
        if (*c.pszHandledBy != '\0')
            expected.push_back(c.pszHandledBy);
        EXPECT_EQ(g_routeLog, expected);
    }

    // Without an active child the main frame is first.
    g_routeLog.clear();
    // Takes away the view, document and child frame that had been first in line. Offset 0, which
    // the view took above, now ends at the main frame.
    pTest->CloseAllDocuments(FALSE);
    pMain->SendMessage(WM_COMMAND, ID_ROUTE_FIRST, 0);
    EXPECT_EQ(g_routeLog, std::vector<std::string>{"main 0"});
}

TEST_F(DocViewTest, AcceleratorsOfTheFrameAndOfTheActiveChild)
{
    LogMainFrame* pMain = makeMainFrame();
    ASSERT_NE(pMain, nullptr);
    CDocTemplate* pTest = addTemplate(IDR_TESTDOC);
    CDocument* pDoc = pTest->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    HWND hWndView = firstView(pDoc)->GetSafeHwnd();

    // The message names the view as its target, as a real key press there would. F5 turns into the
    // command with offset 3, which ends at the main frame, and F6 into offset 0, which the view
    // takes.
    MSG msg = {hWndView, WM_KEYDOWN, VK_F5, 0, 0, {}};
    EXPECT_TRUE(g_app.PreTranslateMessage(&msg));
    msg.wParam = VK_F6;
    EXPECT_TRUE(g_app.PreTranslateMessage(&msg));
    msg.wParam = VK_F7;
    // F7 gives no command here, so FALSE leaves the message to normal dispatch and the log gains
    // no entry.
    EXPECT_FALSE(g_app.PreTranslateMessage(&msg));
    EXPECT_EQ(g_routeLog, (std::vector<std::string>{"main 3", "view 0"}));
}

TEST_F(DocViewTest, MdiChildrenAreStaggeredCascadedAndTiled)
{
    LogMainFrame* pMain = makeMainFrame();
    ASSERT_NE(pMain, nullptr);
    CDocTemplate* pTest = addTemplate(IDR_TESTDOC);
    std::vector<CFrameWnd*> frames;
    for (int i = 0; i < 3; ++i) {
        CDocument* pDoc = pTest->OpenDocumentFile(nullptr);
        ASSERT_NE(pDoc, nullptr);
        frames.push_back(frameOf(pDoc));
    }

    // A new child takes the next place down and to the right.
    for (size_t i = 1; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        // Just the direction is checked, because the size of the step is not fixed by this test.
        EXPECT_GT(childRect(frames[i]).left, childRect(frames[i - 1]).left);
        EXPECT_GT(childRect(frames[i]).top, childRect(frames[i - 1]).top);
    }

    // Cascade: equal sizes, each child one step further than the one before it.
    pMain->MDICascade();
    std::vector<CRect> rects;
    for (CFrameWnd* pFrame : frames)
        rects.push_back(childRect(pFrame));
    // The cascade need not follow the order of creation, so the rectangles are put in order from
    // left to right before neighbours are compared.
    std::sort(rects.begin(), rects.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
    // The first step is measured and then expected between all neighbours, which keeps the test
    // free of system metrics such as the caption height.
    int nStepX = rects[1].left - rects[0].left;
    int nStepY = rects[1].top - rects[0].top;
    EXPECT_GT(nStepX, 0);
    EXPECT_GT(nStepY, 0);
    for (size_t i = 1; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rects[i].left - rects[i - 1].left, nStepX);
        EXPECT_EQ(rects[i].top - rects[i - 1].top, nStepY);
        EXPECT_EQ(rects[i].Width(), rects[0].Width());
        EXPECT_EQ(rects[i].Height(), rects[0].Height());
    }

    // Tile: the children stand side by side (vertical tiling) or one above the other
    // (horizontal), each as wide (high) as the client, which they share to within the
    // pixels that do not divide evenly; the scroll bars the cascade needed are gone.
    for (int nType : {MDITILE_HORIZONTAL, MDITILE_VERTICAL}) {
        SCOPED_TRACE(nType);
        pMain->MDITile(nType);
        // Measured after the tiling, because the client area grows when the scroll bars go.
        CRect rcClient;
        ::GetClientRect(pMain->m_hWndMDIClient, &rcClient);
        BOOL bRows = nType == MDITILE_HORIZONTAL;
        std::vector<CRect> tiles;
        for (CFrameWnd* pFrame : frames)
            tiles.push_back(childRect(pFrame));
        // Sorted along the direction of the tiling, top to bottom or left to right, so that
        // neighbours in the vector are neighbours on the screen.
        std::sort(tiles.begin(), tiles.end(),
                  [&](const CRect& a, const CRect& b) { return bRows ? a.top < b.top : a.left < b.left; });
        int nEnd = 0;
        for (const CRect& rc : tiles) {
            // nEnd is where the previous tile ended, starting from 0. Equality rules out both gaps
            // and overlaps.
            EXPECT_EQ(bRows ? rc.top : rc.left, nEnd);
            EXPECT_EQ(bRows ? rc.left : rc.top, 0);
            EXPECT_EQ(bRows ? rc.Width() : rc.Height(), bRows ? rcClient.Width() : rcClient.Height());
            nEnd = bRows ? rc.bottom : rc.right;
        }
        int nSpan = bRows ? rcClient.Height() : rcClient.Width();
        EXPECT_LE(nEnd, nSpan);
        // Three tiles can leave at most two pixels over. A span of 500 gives tiles of 166, which
        // end at 498, and 498 is greater than 500 - 3.
        EXPECT_GT(nEnd, nSpan - static_cast<int>(frames.size()));
    }
}

TEST_F(DocViewTest, ActivationRoutesToTheActiveChildAndSetsItsMenu)
{
    LogMainFrame* pMain = makeMainFrame();
    ASSERT_NE(pMain, nullptr);
    CDocTemplate* pTest = addTemplate(IDR_TESTDOC);
    CDocTemplate* pOther = addTemplate(IDR_OTHERDOC);
    CDocument* pFirst = pTest->OpenDocumentFile(nullptr);
    CDocument* pSecond = pOther->OpenDocumentFile(nullptr);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    // Kept now because the frame has to return to this menu after the last child is gone.
    HMENU hMenuDefault = pMain->m_hMenuDefault;
    ASSERT_NE(hMenuDefault, nullptr);
    // The other template has no menu of its own: the frame keeps the last one.
    EXPECT_EQ(::GetMenu(pMain->GetSafeHwnd()), pTest->m_hMenuShared);

    // Brings the first child forward again, so the active document, the menu and the title must
    // all follow it.
    static_cast<CMDIChildWnd*>(frameOf(pFirst))->MDIActivate();
    EXPECT_EQ(pMain->GetActiveDocument(), pFirst);
    EXPECT_EQ(::GetMenu(pMain->GetSafeHwnd()), pTest->m_hMenuShared);
    EXPECT_EQ(title(pMain), "Framework Test - TestDoc1");

    // Closing a child closes its document; the other becomes active.
    frameOf(pFirst)->SendMessage(WM_CLOSE);
    // The frame held the document's one view, so the document does not outlive it.
    EXPECT_EQ(pTest->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(pMain->GetActiveDocument(), pSecond);

    // With no child left the frame shows its own menu again.
    frameOf(pSecond)->SendMessage(WM_CLOSE);
    EXPECT_EQ(pMain->MDIGetActive(), nullptr);
    EXPECT_EQ(::GetMenu(pMain->GetSafeHwnd()), hMenuDefault);
    EXPECT_EQ(title(pMain), "Framework Test");
}

TEST_F(DocViewTest, ClosingTheMainFrameClosesEveryDocument)
{
    LogMainFrame* pMain = makeMainFrame();
    ASSERT_NE(pMain, nullptr);
    CDocTemplate* pTest = addTemplate(IDR_TESTDOC);
    ASSERT_NE(pTest->OpenDocumentFile(nullptr), nullptr);
    ASSERT_NE(pTest->OpenDocumentFile(nullptr), nullptr);
    // The handle is kept because pMain must not be used once the window has been closed.
    HWND hWndMain = pMain->GetSafeHwnd();
    ::SendMessageW(hWndMain, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hWndMain));
    // Cleared as the window goes, which is also what keeps TearDown from sending it a second
    // WM_CLOSE.
    EXPECT_EQ(g_app.m_pMainWnd, nullptr);
    EXPECT_EQ(pTest->GetFirstDocPosition(), nullptr);
}

TEST_F(DocViewTest, MenusAndToolTipsFollowTheCommandHandlers)
{
    LogMainFrame* pMain = makeMainFrame();
    ASSERT_NE(pMain, nullptr);
    CDocTemplate* pTest = addTemplate(IDR_TESTDOC);
    ASSERT_NE(pTest->OpenDocumentFile(nullptr), nullptr);

    CMenu* pPopup = CMenu::FromHandle(::GetSubMenu(pTest->m_hMenuShared, 0));
    // Menu items get their state when their popup is about to open. Sending the message by hand
    // runs that update without showing a menu.
    pMain->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pPopup->GetSafeHmenu()), 0);
    // LogMainFrame has a row for this id, so the item stays enabled; the unhandled one below is
    // greyed.
    EXPECT_EQ(pPopup->GetMenuState(ID_MENU_HANDLED, MF_BYCOMMAND) & MF_GRAYED, 0u);
    EXPECT_NE(pPopup->GetMenuState(ID_MENU_UNHANDLED, MF_BYCOMMAND) & MF_GRAYED, 0u);

    // A bar button's tip is the part of the command's string after the line break.
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = pMain->GetSafeHwnd();
    info.hdr.idFrom = ID_MENU_HANDLED;
    info.hdr.code = TTN_GETDISPINFOW;
    pMain->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_EQ(Narrow(info.lpszText), "Handled tip");
}

TEST_F(DocViewTest, FilesOpenThroughTheShellCommand)
{
    LogMainFrame* pMain = makeMainFrame();
    ASSERT_NE(pMain, nullptr);
    CDocTemplate* pTest = addTemplate(IDR_TESTDOC);
    CDocTemplate* pOther = addTemplate(IDR_OTHERDOC);
    // The two extensions belong to different templates: .vxo goes to pOther and .vxt to pTest.
    // That is why the failing files below are checked against pTest.
    std::wstring goodPath = tempPath(L"vx_docview.vxo");
    std::wstring emptyPath = tempPath(L"vx_docview_empty.vxt");
    {
        // The inner block matters: the archive is destroyed before the file and writes out its
        // buffer, then the file closes. After that the application can open it.
        CFile file(goodPath.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << CString(L"from the file");
    }
    { CFile file(emptyPath.c_str(), CFile::modeCreate | CFile::modeWrite); }
    // Sets up the list of recent files, which is checked after the file has been opened.
    g_app.LoadStdProfileSettings(4);

    // The template is chosen by the file's extension; the document takes the file's name.
    CCommandLineInfo info;
    // FALSE says that this is not a switch and TRUE that it is the last argument, so the text is
    // taken as the name of the file to open.
    info.ParseParam(goodPath.c_str(), FALSE, TRUE);
    ASSERT_TRUE(g_app.ProcessShellCommand(info));
    ASSERT_EQ(documentsOf(pOther).size(), 1u);
    auto* pDoc = static_cast<LogDoc*>(documentsOf(pOther).front());
    EXPECT_EQ(Narrow(pDoc->m_strText), "from the file");
    EXPECT_EQ(Narrow(pDoc->GetTitle()), "vx_docview.vxo");
    EXPECT_EQ(Narrow(pDoc->GetPathName()), Narrow(goodPath.c_str()));
    ASSERT_FALSE(g_app.m_recentFiles.empty());
    EXPECT_EQ(Narrow(g_app.m_recentFiles.front()), Narrow(goodPath.c_str()));

    // The same file again, named from its folder, finds the open document.
    wchar_t szFolder[MAX_PATH] = {};
    ::GetCurrentDirectoryW(MAX_PATH, szFolder);
    ::SetCurrentDirectoryW(tempPath(L"").c_str());
    // A bare name has to be turned into a full path before it can match the open document. Getting
    // the same pointer back shows that no second one was made. The current directory belongs to
    // the whole process, so it is put back right after.
    EXPECT_EQ(g_app.OpenDocumentFile(L"vx_docview.vxo"), pDoc);
    ::SetCurrentDirectoryW(szFolder);
    EXPECT_EQ(documentsOf(pOther).size(), 1u);

    // A file that cannot be read is reported and leaves no document or frame behind.
    for (const std::wstring& path : {emptyPath, tempPath(L"vx_docview_missing.vxt")}) {
        SCOPED_TRACE(Narrow(path.c_str()));
        // Must exist before the command runs, since the failure shows a message box that would
        // otherwise wait for a user. A new one for each path keeps the texts apart.
        MessageBoxCloser closer;
        CCommandLineInfo badInfo;
        badInfo.ParseParam(path.c_str(), FALSE, TRUE);
        EXPECT_FALSE(g_app.ProcessShellCommand(badInfo));
        EXPECT_NE(closer.Text().find(L"Failed to open document"), std::wstring::npos);
        EXPECT_EQ(pTest->GetFirstDocPosition(), nullptr);
        // The failed open must not disturb the document opened earlier: its frame is still the
        // active child.
        EXPECT_EQ(pMain->MDIGetActive(), frameOf(pDoc));
    }
    ::DeleteFileW(goodPath.c_str());
    ::DeleteFileW(emptyPath.c_str());
}

TEST_F(DocViewTest, SingleDocumentFrameIsMadeOnceAndBecomesTheMainWindow)
{
    auto* pTemplate = new CSingleDocTemplate(IDR_SDIFRAME, AfxCreateObject<LogDoc>, AfxCreateObject<SdiFrame>,
                                             AfxCreateObject<LogView>);
    g_app.AddDocTemplate(pTemplate);
    // Without any parsed argument the command asks for a new document.
    CCommandLineInfo info;
    ASSERT_TRUE(g_app.ProcessShellCommand(info));
    // SdiFrame logs "client" just before its view is made. It has no logging for its own creation
    // or activation, so "frame" and "activate" do not appear.
    EXPECT_EQ(g_events, (std::vector<std::string>{"doc", "client", "view", "title SdiDoc", "new", "initial"}));
    // The test did not set m_pMainWnd itself, so finding the frame here shows that opening the
    // document did.
    auto* pFrame = dynamic_cast<SdiFrame*>(g_app.m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    CDocument* pDoc = documentsOf(pTemplate).front();
    EXPECT_EQ(pFrame->GetActiveDocument(), pDoc);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_EQ(title(pFrame), "SDI Test - SdiDoc");

    // A second new document reuses the document and its frame.
    g_events.clear();
    ASSERT_TRUE(g_app.ProcessShellCommand(info));
    // No "doc", "client" or "view" this time: the existing objects are titled and initialised
    // again.
    EXPECT_EQ(g_events, (std::vector<std::string>{"title SdiDoc", "new", "initial"}));
    EXPECT_EQ(g_app.m_pMainWnd, pFrame);
    EXPECT_EQ(documentsOf(pTemplate), std::vector<CDocument*>{pDoc});

    // Kept because pFrame must not be used after the close.
    HWND hWndFrame = pFrame->GetSafeHwnd();
    ::SendMessageW(hWndFrame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(hWndFrame));
    EXPECT_EQ(g_app.m_pMainWnd, nullptr);
    EXPECT_EQ(pTemplate->GetFirstDocPosition(), nullptr);
}

TEST_F(DocViewTest, FormViewShowsItsDialogAndScrollsUnlessScaledToFit)
{
    LogMainFrame* pMain = makeMainFrame();
    ASSERT_NE(pMain, nullptr);
    CDocTemplate* pTest = addTemplate(IDR_TESTDOC, AfxCreateObject<TestForm>);
    CDocument* pDoc = pTest->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    auto* pForm = dynamic_cast<TestForm*>(firstView(pDoc));
    ASSERT_NE(pForm, nullptr);
    CString text;
    // Read from the control and not from the member, so the check covers the whole way from
    // document to member to dialog.
    pForm->GetDlgItemText(IDC_FORMTEXT, text);
    EXPECT_EQ(Narrow(text), "form text");
    // A view that fills its frame carries the first pane id; the panes of a splitter get ids from
    // their row and column instead.
    EXPECT_EQ(pForm->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    // Lets waiting paint messages run, so the saved picture shows the finished form.
    PumpMessages();
    SaveWindowBitmap(pMain->GetSafeHwnd(), L"framework_form.bmp");

    // Smaller than the form: scroll bars, and scrolling moves the controls.
    frameOf(pDoc)->MoveWindow(0, 0, 200, 150);
    EXPECT_NE(pForm->GetStyle() & WS_VSCROLL, 0u);
    EXPECT_NE(pForm->GetStyle() & WS_HSCROLL, 0u);
    CRect rcBefore, rcAfter;
    pForm->GetDlgItem(IDC_FORMAPPLY)->GetWindowRect(&rcBefore);
    // Scrolling down by 40 moves the contents up by 40, so the button's top gets smaller by that
    // amount.
    pForm->ScrollToPosition(CPoint(0, 40));
    pForm->GetDlgItem(IDC_FORMAPPLY)->GetWindowRect(&rcAfter);
    EXPECT_EQ(rcBefore.top - rcAfter.top, 40);
    EXPECT_EQ(pForm->GetScrollPosition(), CPoint(0, 40));

    // Scaled to fit: no bars, back at the origin.
    pForm->SetScaleToFitSize(pForm->GetTotalSize());
    EXPECT_EQ(pForm->GetStyle() & (WS_VSCROLL | WS_HSCROLL), 0u);
    pForm->GetDlgItem(IDC_FORMAPPLY)->GetWindowRect(&rcAfter);
    // rcBefore was taken before any scrolling, so equal tops show that the offset of 40 has been
    // undone.
    EXPECT_EQ(rcAfter.top, rcBefore.top);
}

TEST_F(DocViewTest, SplitFrameHoldsTwoViewsInRowsOfTheirSizes)
{
    LogMainFrame* pMain = makeMainFrame();
    ASSERT_NE(pMain, nullptr);
    auto* pTemplate = new CMultiDocTemplate(IDR_TESTDOC, AfxCreateObject<LogDoc>, AfxCreateObject<SplitFrame>,
                                            AfxCreateObject<LogView>);
    g_app.AddDocTemplate(pTemplate);
    CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    // Two views are made and both get their first update, but there is one document, one title and
    // one "new". SplitFrame does not log, so "frame" and "activate" are missing.
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"doc", "view", "view", "title TestDoc1", "new", "initial", "initial"}));
    auto* pFrame = dynamic_cast<SplitFrame*>(frameOf(pDoc));
    ASSERT_NE(pFrame, nullptr);
    CSplitterWnd& splitter = pFrame->m_wndSplitter;
    CWnd* pHead = splitter.GetPane(0, 0);
    CWnd* pItem = splitter.GetPane(1, 0);
    ASSERT_NE(pHead, nullptr);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetDlgCtrlID(), splitter.IdFromRowCol(1, 0));
    POSITION pos = pDoc->GetFirstViewPosition();
    // Views are listed in the order they were created: the top pane, then the lower one. After the
    // second, pos is null.
    EXPECT_EQ(pDoc->GetNextView(pos), pHead);
    EXPECT_EQ(pDoc->GetNextView(pos), pItem);
    EXPECT_EQ(pos, nullptr);
    int nRow = -1;
    // Row 0 is active because the frame named that pane in OnCreateClient.
    EXPECT_EQ(splitter.GetActivePane(&nRow), pHead);
    EXPECT_EQ(nRow, 0);
    pMain->SendMessage(WM_COMMAND, ID_ROUTE_FIRST, 0);
    // Both views could handle the command, but it goes to the active one and is logged once.
    EXPECT_EQ(g_routeLog, std::vector<std::string>{"view 0"});

    struct Case {
        const char* name;
        // The first three numbers are set on the splitter and its first row; cyHead is the height
        // that row should then get.
        int cyIdeal;
        int cyMin;
        int cySplitter;
        int cyHead;
    };
    // The row gets its ideal height if there is room, less if there is not, and nothing if the
    // result is below its minimum. An ideal of 80 with a minimum of 100 gives 0. In 30 pixels, an
    // ideal of 50 shrinks to 24, which is still above the minimum of 10, so the row stays.
    static const Case cases[] = {
        {"the first row's ideal height", 50, 0, 200, 50},
        {"a new ideal height", 80, 10, 200, 80},
        {"below its minimum the row goes", 80, 100, 200, 0},
        {"no room for the ideal height", 50, 10, 30, 30 - 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        splitter.SetRowInfo(0, c.cyIdeal, c.cyMin);
        splitter.MoveWindow(0, 0, 300, c.cySplitter);
        // The new row values take effect with the layout, so it is recalculated after both the row
        // info and the size have been set.
        splitter.RecalcLayout();
        int cyCur = -1, cyMin = -1;
        splitter.GetRowInfo(0, cyCur, cyMin);
        EXPECT_EQ(cyCur, c.cyHead);
        EXPECT_EQ(cyMin, c.cyMin);
        splitter.GetRowInfo(1, cyCur, cyMin);
        // The last row takes what the first row and the gap leave over, whatever its own ideal
        // height. The first case gives 200 - 50 less the gap.
        int cyItem = c.cySplitter - c.cyHead - splitter.m_cySplitterGap;
        EXPECT_EQ(cyCur, cyItem);
        CRect rcHead, rcItem;
        pHead->GetWindowRect(&rcHead);
        pItem->GetWindowRect(&rcItem);
        // The windows are measured as well as the stored row heights, so a layout that was
        // calculated but not applied would be noticed.
        EXPECT_EQ(rcHead.Height(), c.cyHead);
        EXPECT_EQ(rcItem.Height(), cyItem);
        EXPECT_EQ(rcItem.Width(), 300);
    }

    // Closing the split frame closes the document with both its views.
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(pTemplate->GetFirstDocPosition(), nullptr);
}

}  // namespace
