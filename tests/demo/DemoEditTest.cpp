// The demo edit dialog in a real window over a demo folder of fixture packages: the entries it
// lists, the names it takes for new packages, and what OK and Cancel leave in the folder.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>

#include "DemoFixture.h"
#include "core/AppServices.h"
#include "resources/resource.h"
#include "shell/DemoEditDlg.h"
#include "shell/PlaceholderView.h"
#include "tests/shell/Screenshot.h"
#include "tests/support/FileBytes.h"

namespace
{
constexpr int kJapanese = 1;

class DemoEditTest : public DemoFixture
{
protected:
    void SetUp() override
    {
        DemoFixture::SetUp();
        UseLanguages(m_app.m_ConfigData, kJapanese);
        RecordMessageBoxes(IDYES);
        m_strSources = CopySources(L"src");
    }
    void TearDown() override
    {
        if (m_pDialog)
            m_pDialog->DestroyWindow();
        DemoFixture::TearDown();
    }

    // A package of the fixture recording with its sources in the folder src (full paths, so that
    // the dialog finds them from anywhere).
    DemoEntry writePackage(LPCWSTR pszName, int nTextNo)
    {
        DemoEntry entry = SourceEntry(pszName, nTextNo);
        entry.m_strDataFile = m_strSources + L"source.fdt";
        entry.m_strIconFile = m_strSources + L"source.ico";
        EXPECT_TRUE(entry.WritePackage());
        return entry;
    }

    void open()
    {
        m_pDialog = std::make_unique<CDemoEditDlg>();
        ASSERT_TRUE(m_pDialog->Create(IDD_DEMO_EDIT));
        m_pDialog->ShowWindow(SW_SHOW);
        PumpMessages();
    }

    void click(UINT nId)
    {
        m_pDialog->SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED),
                               reinterpret_cast<LPARAM>(::GetDlgItem(m_pDialog->GetSafeHwnd(), static_cast<int>(nId))));
        PumpMessages();
    }

    // The fields of a new entry, as the Select buttons and the keyboard fill them; then Add.
    void add(LPCWSTR pszOutputName)
    {
        m_pDialog->SetDlgItemText(IDC_DEMO_DATA_FILE, m_strSources + L"source.fdt");
        m_pDialog->SetDlgItemText(IDC_DEMO_ICON_FILE, m_strSources + L"source.ico");
        m_pDialog->SetDlgItemText(IDC_DEMO_OUTPUT_NAME, pszOutputName);
        click(IDC_DEMO_ADD);
    }

    std::vector<std::wstring> outputs()
    {
        std::vector<std::wstring> names;
        for (const DemoEntry& entry : m_pDialog->m_vecEntry)
            names.emplace_back(entry.m_strPackageFile.Mid(m_strDemoFolder.GetLength()));
        return names;
    }

    std::wstring messageText(UINT nId)
    {
        CString strText;
        m_app.LoadMessageText(strText, nId);
        return strText.GetString();
    }

    void selectRow(int nRow)
    {
        m_pDialog->m_listEntry.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        PumpMessages();
    }

    CVoltaryxApp m_app{kPlaceholderClasses};
    std::unique_ptr<CDemoEditDlg> m_pDialog;
    CString m_strSources;
};
}  // namespace

// The folder's packages in text-number order; a selected row fills the fields with its entry,
// the output name without its folder.
TEST_F(DemoEditTest, ListsThePackagesAndShowsTheSelectedOne)
{
    writePackage(L"b.demo", 5);
    writePackage(L"a.demo", 0);
    open();
    EXPECT_EQ((std::vector<std::wstring>{L"a.demo", L"b.demo"}), outputs());
    CListCtrlEx& list = m_pDialog->m_listEntry;
    ASSERT_EQ(2, list.GetItemCount());
    EXPECT_EQ(L"VQ51 \x5358\x76F8\x8CA0\x8377", list.GetItemText(0, 0));
    EXPECT_EQ(m_strDemoFolder + L"a.demo", list.GetItemText(0, 1));
    EXPECT_EQ(CListCtrlEx::kTitleRow, list.GetItemData(0));
    EXPECT_TRUE(s_boxes.empty());
    EXPECT_EQ(1, m_pDialog->m_comboText.GetCount());
    EXPECT_TRUE(m_pDialog->m_btnAdd.IsWindowEnabled());

    selectRow(0);
    EXPECT_EQ(2, m_pDialog->m_comboEquipment.GetCurSel());
    EXPECT_EQ(2, m_pDialog->m_comboEquipmentNumber.GetCurSel());
    EXPECT_EQ(2, m_pDialog->m_comboFormat.GetCurSel());
    EXPECT_EQ(0, m_pDialog->m_comboText.GetCurSel());
    EXPECT_EQ(L"a.demo", m_pDialog->m_strOutputName);
    EXPECT_EQ(m_strSources + L"source.fdt", m_pDialog->m_strDataFile);
    SaveScreenshot(m_pDialog->GetSafeHwnd(), L"demo_edit.bmp");

    // An entry whose text lies beyond the Text list leaves nothing to add with.
    selectRow(1);
    EXPECT_EQ(-1, m_pDialog->m_comboText.GetCurSel());
    EXPECT_FALSE(m_pDialog->m_btnAdd.IsWindowEnabled());
}

// Output names become package names inside the demo folder; a name that would lead elsewhere or
// is no file name is refused with message 505.
TEST_F(DemoEditTest, OutputNamesStayInTheDemoFolder)
{
    static const struct
    {
        const char* name;
        const wchar_t* pszTyped;
        const wchar_t* pszPackage;  // null: refused
    } cases[] = {
        {"lower case with .demo", L"Demo1", L"demo1.demo"},
        {".demo in any case kept", L"Demo2.DEMO", L"Demo2.DEMO"},
        {"already a package name", L"x.demo", L"x.demo"},
        {"parent folder", L"..\\evil", nullptr},
        {"slash", L"a/b", nullptr},
        {"drive", L"C:evil", nullptr},
        {"root", L"\\evil", nullptr},
        {"wildcard", L"a*b", nullptr},
    };
    open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_boxes.clear();
        const size_t nBefore = m_pDialog->m_vecEntry.size();
        add(c.pszTyped);
        if (c.pszPackage)
        {
            ASSERT_EQ(nBefore + 1, m_pDialog->m_vecEntry.size());
            EXPECT_TRUE(s_boxes.empty());
            EXPECT_EQ(c.pszPackage, m_pDialog->m_strOutputName);
        }
        else
        {
            EXPECT_EQ(nBefore, m_pDialog->m_vecEntry.size());
            EXPECT_EQ(std::vector<std::wstring>{messageText(505)}, s_boxes);
        }
    }
    EXPECT_EQ((std::vector<std::wstring>{L"demo1.demo", L"Demo2.DEMO", L"x.demo"}), outputs());
    EXPECT_TRUE(DemoFiles().empty()) << "nothing is written before OK";
}

// A name that a package or a listed entry already has asks message 602: No adds nothing, Yes
// replaces the listed entry, so that no two entries write one package.
TEST_F(DemoEditTest, ASecondEntryForOnePackageReplacesTheFirst)
{
    writePackage(L"a.demo", 0);
    open();
    s_nBoxAnswer = IDNO;
    m_pDialog->m_comboEquipment.SetCurSel(3);
    add(L"a");
    EXPECT_EQ(std::vector<std::wstring>{messageText(602)}, s_boxes);
    ASSERT_EQ(1u, m_pDialog->m_vecEntry.size());
    EXPECT_EQ(2, m_pDialog->m_vecEntry[0].m_nEquipmentKind);

    s_nBoxAnswer = IDYES;
    add(L"A.demo");
    ASSERT_EQ(1u, m_pDialog->m_vecEntry.size());
    EXPECT_EQ(3, m_pDialog->m_vecEntry[0].m_nEquipmentKind);
    EXPECT_EQ(1, m_pDialog->m_listEntry.GetItemCount());
}

// OK writes the listed entries and deletes only the packages no entry names: the package of an
// entry whose sources moved stays as it was. Cancel changes nothing.
TEST_F(DemoEditTest, OkKeepsWhatItCannotWriteAgain)
{
    writePackage(L"keep.demo", 0);
    writePackage(L"gone.demo", 0);
    // A package whose sources have moved since it was written.
    const CString strMoved = m_strFolder + L"moved\\";
    CreateDirectoryW(strMoved, nullptr);
    for (LPCWSTR pszName : {L"source.fdt", L"source.ico", L"source.ini"})
        CopyFileW(m_strSources + pszName, strMoved + pszName, FALSE);
    DemoEntry moved = SourceEntry(L"moved.demo", 0);
    moved.m_strDataFile = strMoved + L"source.fdt";
    moved.m_strIconFile = strMoved + L"source.ico";
    ASSERT_TRUE(moved.WritePackage());
    const std::string movedBytes = ReadBytes(DemoPath(L"moved.demo"));
    DeleteFolderTree(strMoved);

    open();
    EXPECT_EQ(3u, m_pDialog->m_vecEntry.size());
    EXPECT_EQ((std::vector<std::wstring>{L"Data File(fdt) Not Found", L"Icon File Not Found", L"Data File(ini) Not Found"}),
              s_boxes);
    const auto listed = outputs();
    const int nMovedRow = static_cast<int>(std::find(listed.begin(), listed.end(), L"moved.demo") - listed.begin());
    EXPECT_EQ(CListCtrlEx::kTitleRowRed, m_pDialog->m_listEntry.GetItemData(nMovedRow));

    // Cancel after a change leaves the folder as it was.
    add(L"new");
    click(IDCANCEL);
    EXPECT_EQ((std::vector<std::wstring>{L"gone.demo", L"keep.demo", L"moved.demo"}), DemoFiles());
    m_pDialog->DestroyWindow();

    open();
    const auto names = outputs();
    selectRow(static_cast<int>(std::find(names.begin(), names.end(), L"gone.demo") - names.begin()));
    click(IDC_DEMO_DELETE);
    add(L"new");
    click(IDOK);
    EXPECT_FALSE(m_pDialog->IsWindowVisible());
    EXPECT_EQ((std::vector<std::wstring>{L"keep.demo", L"moved.demo", L"new.demo"}), DemoFiles());
    EXPECT_EQ(movedBytes, ReadBytes(DemoPath(L"moved.demo")));
    DemoEntry header;
    ASSERT_TRUE(header.ReadHeader(DemoPath(L"new.demo")));
    EXPECT_EQ(m_strSources + L"source.fdt", header.m_strDataFile);
}

// Missing sources of one kind in two entries give one message box in a refresh.
TEST_F(DemoEditTest, EachMissingKindIsReportedOnce)
{
    writePackage(L"a.demo", 0);
    writePackage(L"b.demo", 0);
    DeleteFileW(m_strSources + L"source.ico");
    open();
    EXPECT_EQ(std::vector<std::wstring>{L"Icon File Not Found"}, s_boxes);
    EXPECT_EQ(CListCtrlEx::kTitleRowRed, m_pDialog->m_listEntry.GetItemData(0));
    EXPECT_EQ(CListCtrlEx::kTitleRowRed, m_pDialog->m_listEntry.GetItemData(1));
}

// A language without demo texts leaves the Text list empty, and Add disabled.
TEST_F(DemoEditTest, NoTextNoAdd)
{
    m_app.m_ConfigData.m_mapLanguageText.erase(MakeLanguageTextKey(eLanguageGroup_Demo, DEMO_ITEM_ID_BASE + 1));
    open();
    EXPECT_EQ(0, m_pDialog->m_comboText.GetCount());
    EXPECT_FALSE(m_pDialog->m_btnAdd.IsWindowEnabled());
}
