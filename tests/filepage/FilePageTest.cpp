// The File page in the program's frame under Wine, driven by messages, against VQSim.exe on
// loopback: which setting files the list shows and marks, its order, saving (names, questions,
// failures, the bytes of a saved file) and loading into the connected instruments.
#include <windows.h>

#include <commctrl.h>

#include <regex>

#include "core/PrivateMessages.h"
#include "drivers/Equipment.h"
#include "resources/pages/FilePageResource.h"
#include "tests/filepage/FilePageFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/MenuProbe.h"

namespace
{

class FilePageTest : public FilePageFixture
{
protected:
    CEquipment* Driver(UINT nSlot)
    {
        EquipmentParam param;
        return Config().GetEquipmentParam(nSlot, param) ? param.m_pEquipment : nullptr;
    }
    // The averaging state and count the instrument of a slot answers.
    std::wstring Averaging(UINT nSlot)
    {
        CEquipment* pDriver = Driver(nSlot);
        CString strState, strCount;
        if (!pDriver || CEquipment::Query(pDriver, pDriver->m_nDeviceId, L":MEAS:AVER:STAT?", strState) != 0 ||
            CEquipment::Query(pDriver, pDriver->m_nDeviceId, L":MEAS:AVER:COUN?", strCount) != 0)
            return L"?";
        return std::wstring(strState.GetString()) + L"," + strCount.GetString();
    }
    void SetAveraging(UINT nSlot, int nState, int nCount)
    {
        AveragingParam averaging;
        averaging.m_nMask = eAveraging_State | eAveraging_Count;
        averaging.m_nState = nState;
        averaging.m_nCount = nCount;
        ASSERT_EQ(0, Driver(nSlot)->SetAveraging(averaging));
    }
    // The notice a click on a row (or below the rows, -1) sends.
    void NotifyRow(UINT nCode, int nRow)
    {
        NMITEMACTIVATE notice = {};
        notice.hdr.hwndFrom = List().GetSafeHwnd();
        notice.hdr.idFrom = IDC_LIST_FILE;
        notice.hdr.code = nCode;
        notice.iItem = nRow;
        Page()->SendMessage(WM_NOTIFY, IDC_LIST_FILE, reinterpret_cast<LPARAM>(&notice));
        PumpMessages();
    }
    void DoubleClick(int nRow) { NotifyRow(NM_DBLCLK, nRow); }
    // A right click on a row: the page's menu, answered by the probe.
    std::vector<MenuProbe::Item> RightClick(int nRow, int nPick)
    {
        MenuProbe probe(nPick);
        NotifyRow(NM_RCLICK, nRow);
        return probe.Items();
    }
    void ClickColumn(int nColumn)
    {
        NMLISTVIEW notice = {};
        notice.hdr.hwndFrom = List().GetSafeHwnd();
        notice.hdr.idFrom = IDC_LIST_FILE;
        notice.hdr.code = LVN_COLUMNCLICK;
        notice.iItem = -1;
        notice.iSubItem = nColumn;
        Page()->SendMessage(WM_NOTIFY, IDC_LIST_FILE, reinterpret_cast<LPARAM>(&notice));
        PumpMessages();
    }
    // The sort arrows of the header, as "column:up" or "column:down".
    std::wstring Arrows()
    {
        std::wstring arrows;
        CHeaderCtrl* pHeader = List().GetHeaderCtrl();
        for (int c = 0; c < pHeader->GetItemCount(); ++c)
        {
            HDITEMW item = {};
            item.mask = HDI_FORMAT;
            pHeader->GetItem(c, &item);
            if (item.fmt & HDF_SORTUP)
                arrows += std::to_wstring(c) + L":up ";
            if (item.fmt & HDF_SORTDOWN)
                arrows += std::to_wstring(c) + L":down ";
        }
        return arrows;
    }
    // Edits a folder field and leaves it, as a user does.
    void EditFolder(int nId, const std::wstring& folder)
    {
        SetText(nId, folder.c_str());
        Page()->SendMessage(WM_COMMAND, MAKEWPARAM(nId, EN_KILLFOCUS),
                            reinterpret_cast<LPARAM>(Page()->GetDlgItem(nId)->GetSafeHwnd()));
        PumpMessages();
    }
    void PressF5()
    {
        MSG msg = {Page()->GetSafeHwnd(), WM_KEYDOWN, VK_F5, 0};
        EXPECT_TRUE(Page()->PreTranslateMessage(&msg));
        PumpMessages();
    }
    bool ReadOnly(int nId) { return (Page()->GetDlgItem(nId)->GetStyle() & ES_READONLY) != 0; }
    std::wstring Folder() const { return m_strFolder.substr(0, m_strFolder.size() - 1); }
    std::string FixtureBytes(LPCWSTR pszName) { return ReadBytes((std::wstring(VX_FILEPAGE_FIXTURES) + pszName).c_str()); }
};

TEST_F(FilePageTest, ListsTheSettingFilesOfTheFileMethodAndMarksThoseOfOtherInstruments)
{
    StartConnected(L"VQ51", 2);
    const std::wstring key = OptionKey(0);
    const std::wstring s0 = Serial(0), s1 = Serial(1);
    WriteHeader(L"app.cfg", 1, 0, {});
    WriteHeader(L"both.cfg", 3, 2, {{L"VQ51", key, s0}, {L"VQ51", key, s1}}, L"first\tsecond");
    // A one-instrument file fits every instrument; its serial number is not compared.
    WriteHeader(L"one.cfg", 2, 1, {{L"VQ51", key, L"elsewhere"}});
    WriteHeader(L"three.cfg", 2, 3, {{L"VQ51", key, s0}, {L"VQ51", key, s1}, {L"VQ51", key, s1}});
    WriteHeader(L"model.cfg", 2, 1, {{L"VQ58", key, s0}});
    // Not listed: no file kind, no header, a hidden or bracketed name, another extension.
    WriteHeader(L"nokind.cfg", 4, 1, {{L"VQ51", key, s0}});
    WriteBytes(FilePath(L"noheader.cfg").c_str(), "[OTHER]\r\nKey=1\r\n");
    WriteHeader(L".hidden.cfg", 1, 0, {});
    WriteHeader(L"[x].cfg", 1, 0, {});
    WriteHeader(L"readme.txt", 1, 0, {});

    g_nFileSortColumn = 5;
    OpenFilePage();
    ExpectNoBox();
    EXPECT_EQ(L"app both one [model] [three] ", Rows());
    EXPECT_EQ(L"first second", Cell(1, 1));
    EXPECT_EQ(L"*", Cell(1, 2));
    EXPECT_EQ(L"**", Cell(1, 3));
    EXPECT_EQ(s0 + L";" + s1, Cell(1, 4));
    EXPECT_EQ(L"", Cell(0, 3));
    EXPECT_EQ(L"", Cell(2, 2));
    // Row 0 is selected and named in the file name field.
    EXPECT_EQ(0, List().GetNextItem(-1, LVNI_SELECTED));
    EXPECT_EQ(L"app", Text(IDC_EDIT_SETTING_FILE_NAME));
    EXPECT_EQ(Folder(), Text(IDC_EDIT_SAVE_FOLDER));
    EXPECT_EQ(Folder(), Text(IDC_EDIT_LOAD_FOLDER));
    EXPECT_TRUE(ReadOnly(IDC_EDIT_SETTING_FILE_NAME));
    EXPECT_EQ(L"5:up ", Arrows());
    SelectRow(1);
    EXPECT_EQ(L"both", Text(IDC_EDIT_SETTING_FILE_NAME));
    Screenshot(m_pFrame->GetSafeHwnd(), L"file_page.bmp");

    // Application settings only: nothing is marked.
    Click(Page(), IDC_RADIO_APP);
    EXPECT_EQ(L"app both ", Rows());
    // Instrument settings only; the selected file stays selected.
    Click(Page(), IDC_RADIO_EQUIPMENT);
    EXPECT_EQ(L"both one [model] [three] ", Rows());
    EXPECT_EQ(0, List().GetNextItem(-1, LVNI_SELECTED));

    // Sorting: the same column reverses, another starts ascending; the marked files stay last
    // and the selection follows its file.
    SelectRow(1);
    ClickColumn(5);
    EXPECT_EQ(L"one both [three] [model] ", Rows());
    EXPECT_EQ(L"5:down ", Arrows());
    EXPECT_EQ(0, List().GetNextItem(-1, LVNI_SELECTED));
    ClickColumn(3);
    EXPECT_EQ(L"one both [model] [three] ", Rows());
    EXPECT_EQ(L"3:up ", Arrows());
    ClickColumn(3);
    EXPECT_EQ(L"both one [three] [model] ", Rows());
    EXPECT_EQ(1, List().GetNextItem(-1, LVNI_SELECTED));

    // F5 reads the folder again; a folder typed in is read when the field is left.
    ClickColumn(5);
    WriteHeader(L"late.cfg", 2, 1, {{L"VQ51", key, s0}});
    PressF5();
    EXPECT_EQ(L"both late one [model] [three] ", Rows());
    const std::wstring other = m_strFolder + L"other";
    CreateDirectoryW(other.c_str(), nullptr);
    EditFolder(IDC_EDIT_SAVE_FOLDER, other);
    EXPECT_EQ(other, Text(IDC_EDIT_LOAD_FOLDER));
    EXPECT_EQ(L"", Rows());
    EXPECT_EQ(other, Config().m_FileSetup.m_strLocation.GetString());
    EditFolder(IDC_EDIT_LOAD_FOLDER, Folder() + L"\\missing");
    EXPECT_EQ(Folder() + L"\\missing", Text(IDC_EDIT_SAVE_FOLDER));
    EXPECT_EQ(L"", Rows());
    ExpectNoBox();
}

TEST_F(FilePageTest, AFileMatchesByModelOptionsAndForSeveralInstrumentsSerials)
{
    StartConnected(L"VQ51", 2);
    OpenFilePage();
    const std::wstring key = OptionKey(0);
    const std::wstring s0 = Serial(0), s1 = Serial(1);
    struct Case
    {
        const char* name;
        int nEquipmentNum;
        std::vector<std::vector<std::wstring>> instruments;
        bool bMatch;
    };
    const Case kCases[] = {
        {"one instrument of another serial", 1, {{L"VQ51", key, L"X"}}, true},
        {"one instrument of another model", 1, {{L"VQ58", key, s0}}, false},
        {"model in other case", 1, {{L"vq51", key, s0}}, false},
        {"one instrument of other options", 1, {{L"VQ51", key + L"X", s0}}, false},
        {"two instruments in order", 2, {{L"VQ51", key, s0}, {L"VQ51", key, s1}}, true},
        {"two, the second's serial", 2, {{L"VQ51", key, s0}, {L"VQ51", key, s0 + L"9"}}, false},
        {"two, the second's model", 2, {{L"VQ51", key, s0}, {L"VQ57", key, s1}}, false},
        {"three instruments", 3, {{L"VQ51", key, s0}, {L"VQ51", key, s1}, {L"VQ51", key, s1}}, false},
    };
    const auto check = [&](const Case& c) {
        SettingFileInfo info;
        info.m_strFileName = c.name;
        info.m_nEquipmentNum = c.nEquipmentNum;
        for (size_t n = 0; n < c.instruments.size(); ++n)
        {
            info.m_strModel[n] = c.instruments[n][0].c_str();
            info.m_strOption[n] = c.instruments[n][1].c_str();
            info.m_strSerial[n] = c.instruments[n][2].c_str();
        }
        return Page()->checkEquipment(info);
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bMatch, check(c));
    }

    // A third slot without a driver counts in the table's size but is not compared.
    EquipmentRecord record;
    record.m_strModel = L"VQ51";
    ASSERT_TRUE(Config().SetEquipmentParam(2, &record, false));
    EXPECT_TRUE(check({"three, the third without driver", 3,
                       {{L"VQ51", key, s0}, {L"VQ51", key, s1}, {L"VQ58", L"", L""}}, true}));
    EXPECT_FALSE(check({"two of three", 2, {{L"VQ51", key, s0}, {L"VQ51", key, s1}}, false}));
    ExpectNoBox();
}

TEST_F(FilePageTest, SaveChecksTheNameAsksBeforeOverwritingAndWritesTheInstrumentsSettings)
{
    StartConnected(L"VQ51", 2);
    g_nFileSortColumn = 5;
    OpenFilePage();
    ExpectNoBox();

    // Without AutoNaming the typed name must be usable.
    Click(Page(), IDC_CHECK_FILE_AUTO_NAMING);
    EXPECT_FALSE(ReadOnly(IDC_EDIT_SETTING_FILE_NAME));
    SetText(IDC_EDIT_SETTING_FILE_NAME, L"");
    Click(Page(), IDC_BUTTON_SAVE);
    ExpectBoxes({506});
    for (LPCWSTR pszName : {L"a\\b", L"a/b", L"a:b", L"a*b", L"a?b", L"a\"b", L"a<b", L"a>b", L"a|b"})
    {
        SCOPED_TRACE(pszName);
        SetText(IDC_EDIT_SETTING_FILE_NAME, pszName);
        Click(Page(), IDC_BUTTON_SAVE);
        ExpectBoxes({505});
    }
    EXPECT_NE(std::wstring::npos, Message(505).find(L"\\ / : * ? \" < > |")) << Message(505);
    EXPECT_EQ(L"", Rows());

    // The instruments' settings: the header, then each instrument in slot order; a line break of
    // the comment is stored as a tab.
    Click(Page(), IDC_RADIO_EQUIPMENT);
    SetText(IDC_EDIT_FILE_COMMENT, L"Bench 3\r\nline two");
    SetText(IDC_EDIT_SETTING_FILE_NAME, L"bench");
    Click(Page(), IDC_BUTTON_SAVE);
    ExpectNoBox();
    const std::wstring bench = FilePath(L"bench.cfg");
    const std::string saved = ReadBytes(bench.c_str());
    EXPECT_EQ(0u, saved.find("[SYSTEM]\r\nVersion=1.00\r\nConfigType=2\r\nEquipmentNum=2\r\n"
                             "Comment=Bench 3\tline two\r\n[EQVERSION1]\r\n"));
    for (UINT nSlot = 0; nSlot < 2; ++nSlot)
    {
        const std::wstring section = L"EQVERSION" + std::to_wstring(nSlot + 1);
        wchar_t szSerial[32] = {};
        GetPrivateProfileStringW(section.c_str(), L"EqSerial", L"", szSerial, 32, bench.c_str());
        EXPECT_EQ(Serial(nSlot), szSerial) << nSlot;
    }
    EXPECT_EQ(L"bench ", Rows());
    EXPECT_EQ(L"Bench 3 line two", Cell(0, 1));

    // Saving onto it asks first: No leaves it, Yes writes it anew.
    WriteBytes(bench.c_str(), "kept");
    Click(Page(), IDC_BUTTON_SAVE);
    ExpectBoxes({602});
    EXPECT_EQ("kept", ReadBytes(bench.c_str()));
    s_nQuestionAnswer = IDYES;
    Click(Page(), IDC_BUTTON_SAVE);
    ExpectBoxes({602});
    EXPECT_EQ(saved, ReadBytes(bench.c_str()));

    // A file that cannot be written (another program reads it and shares no writing), and a
    // folder that does not exist.
    const HANDLE hReader = CreateFileW(bench.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hReader);
    Click(Page(), IDC_BUTTON_SAVE);
    CloseHandle(hReader);
    ExpectBoxes({602, 614});
    EXPECT_EQ(saved, ReadBytes(bench.c_str()));
    SetText(IDC_EDIT_SAVE_FOLDER, (Folder() + L"\\missing").c_str());
    Click(Page(), IDC_BUTTON_SAVE);
    ExpectBoxes({614});
    SetText(IDC_EDIT_SAVE_FOLDER, Folder().c_str());

    // Both kinds of settings: the file carries both marks and the page's column widths.
    Click(Page(), IDC_RADIO_APP_AND_EQUIPMENT);
    List().SetColumnWidth(1, 77);
    SetText(IDC_EDIT_SETTING_FILE_NAME, L"full");
    Click(Page(), IDC_BUTTON_SAVE);
    ExpectNoBox();
    const std::wstring full = FilePath(L"full.cfg");
    EXPECT_EQ(3, GetPrivateProfileIntW(L"SYSTEM", L"ConfigType", 0, full.c_str()));
    EXPECT_EQ(2, GetPrivateProfileIntW(L"SYSTEM", L"EquipmentNum", 0, full.c_str()));
    EXPECT_EQ(77, GetPrivateProfileIntW(L"FILESETUP", L"ColumnWidth2", 0, full.c_str()));
    wchar_t szComment[64] = {};
    GetPrivateProfileStringW(L"SYSTEM", L"Comment", L"", szComment, 64, full.c_str());
    EXPECT_STREQ(L"Bench 3\tline two", szComment);
    EXPECT_EQ(L"bench full ", Rows());
    EXPECT_EQ(L"*", Cell(1, 2));
    EXPECT_EQ(L"**", Cell(1, 3));

    // AutoNaming takes the time of the save, whatever the name field says; a second save within
    // that second asks before overwriting.
    Click(Page(), IDC_CHECK_FILE_AUTO_NAMING);
    EXPECT_TRUE(ReadOnly(IDC_EDIT_SETTING_FILE_NAME));
    SetText(IDC_EDIT_SETTING_FILE_NAME, L"a:b");
    Click(Page(), IDC_BUTTON_SAVE);
    ExpectNoBox();
    ASSERT_EQ(3, RowCount());
    const std::wstring autoName = Cell(0, 5);
    EXPECT_TRUE(std::regex_match(autoName, std::wregex(L"Auto_\\d{14}"))) << autoName;
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    for (int nSecond = 0; nSecond < 3; ++nSecond)
    {
        FILETIME ft = {};
        SystemTimeToFileTime(&now, &ft);
        ULARGE_INTEGER t = {{ft.dwLowDateTime, ft.dwHighDateTime}};
        t.QuadPart += static_cast<ULONGLONG>(nSecond) * 10000000ULL;
        ft = {t.LowPart, t.HighPart};
        SYSTEMTIME st = {};
        FileTimeToSystemTime(&ft, &st);
        wchar_t szName[64] = {};
        swprintf(szName, 64, L"Auto_%04d%02d%02d%02d%02d%02d.cfg", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                 st.wSecond);
        WriteBytes(FilePath(szName).c_str(), "taken");
    }
    s_nQuestionAnswer = IDNO;
    Click(Page(), IDC_BUTTON_SAVE);
    ExpectBoxes({602});
}

TEST_F(FilePageTest, SavingInstrumentSettingsWithoutAnyDriverLeavesAnEmptyUnlistedFile)
{
    // Demo mode waits for a simulator that never comes: no search, no instrument.
    Start(eConnectKind_Ether, false);
    EquipmentRecord record;
    record.m_strModel = L"VQ51";
    ASSERT_TRUE(Config().SetEquipmentParam(0, &record, false));
    OpenFilePage();
    Click(Page(), IDC_RADIO_EQUIPMENT);
    Click(Page(), IDC_CHECK_FILE_AUTO_NAMING);
    SetText(IDC_EDIT_SETTING_FILE_NAME, L"empty");
    Click(Page(), IDC_BUTTON_SAVE);
    ExpectNoBox();
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(FilePath(L"empty.cfg").c_str()));
    EXPECT_EQ("", ReadBytes(FilePath(L"empty.cfg").c_str()));
    EXPECT_EQ(L"", Rows());
    // With nothing listed, Load does nothing.
    Click(Page(), IDC_BUTTON_LOAD);
    ExpectNoBox();
}

TEST_F(FilePageTest, LoadAppliesAOneInstrumentFileToEveryInstrumentAndRefusesWhatCannotBeLoaded)
{
    StartConnected(L"VQ51", 2);
    const std::wstring initial = Averaging(1);
    // Instrument 1's averaging as a file of one instrument; then the instrument goes back.
    SetAveraging(0, 1, 3);
    const std::wstring changed = Averaging(0);
    ASSERT_NE(initial, changed);
    Config().m_FileSetup.m_strComment = L"";
    Config().EquipmentToFile(0, FilePath(L"one.cfg").c_str());
    SetAveraging(0, 0, 0);
    ASSERT_EQ(initial, Averaging(0));
    WriteHeader(L"three.cfg", 2, 3, {{L"VQ51", OptionKey(0), Serial(0)}});
    // Application settings naming another folder, AutoNaming off and the column widths.
    const std::wstring other = m_strFolder + L"other";
    CreateDirectoryW(other.c_str(), nullptr);
    WriteHeader(L"app.cfg", 1, 0, {});
    WritePrivateProfileStringW(L"FILESETUP", L"Location", other.c_str(), FilePath(L"app.cfg").c_str());
    WritePrivateProfileStringW(L"FILESETUP", L"AutoNaming", L"0", FilePath(L"app.cfg").c_str());
    for (int k = 1; k <= 6; ++k)
        WritePrivateProfileStringW(L"FILESETUP", (L"ColumnWidth" + std::to_wstring(k)).c_str(),
                                   std::to_wstring(50 + k).c_str(), FilePath(L"app.cfg").c_str());

    g_nFileSortColumn = 5;
    OpenFilePage();
    ASSERT_EQ(L"app one [three] ", Rows());

    // A marked file is refused.
    SelectRow(2);
    Click(Page(), IDC_BUTTON_LOAD);
    ExpectBoxes({508});

    // Without a selection row 0 is loaded; No to the question loads nothing.
    SelectRow(-1);
    Click(Page(), IDC_BUTTON_LOAD);
    ExpectBoxes({601});
    EXPECT_EQ(Folder(), Text(IDC_EDIT_SAVE_FOLDER));

    // The one instrument of the file goes into both instruments.
    s_nQuestionAnswer = IDYES;
    SelectRow(1);
    Click(Page(), IDC_BUTTON_LOAD);
    ExpectBoxes({600});
    EXPECT_EQ(changed, Averaging(0));
    EXPECT_EQ(changed, Averaging(1));

    // A file gone since the list was read.
    SetAveraging(0, 0, 0);
    SetAveraging(1, 0, 0);
    DeleteFileW(FilePath(L"one.cfg").c_str());
    Click(Page(), IDC_BUTTON_LOAD);
    ExpectBoxes({613});
    EXPECT_EQ(initial, Averaging(1));

    // Application settings: the page takes the loaded folder, AutoNaming and widths; the list
    // keeps what it read.
    SelectRow(0);
    Click(Page(), IDC_BUTTON_LOAD);
    ExpectBoxes({601});
    EXPECT_EQ(other, Text(IDC_EDIT_SAVE_FOLDER));
    EXPECT_EQ(other, Text(IDC_EDIT_LOAD_FOLDER));
    EXPECT_EQ(BST_UNCHECKED, Page()->IsDlgButtonChecked(IDC_CHECK_FILE_AUTO_NAMING));
    EXPECT_EQ(51, List().GetColumnWidth(0));
    EXPECT_EQ(56, List().GetColumnWidth(5));
    EXPECT_EQ(L"app one [three] ", Rows());
}

TEST_F(FilePageTest, AFileOfBothKindsLoadsOnlyTheKindOfTheFileMethodAndADoubleClickLoads)
{
    StartConnected(L"VQ51", 1);
    SetAveraging(0, 1, 3);
    const std::wstring changed = Averaging(0);
    g_nFileSortColumn = 5;
    OpenFilePage();
    Click(Page(), IDC_CHECK_FILE_AUTO_NAMING);

    // One instrument's settings, byte for byte.
    Click(Page(), IDC_RADIO_EQUIPMENT);
    SetText(IDC_EDIT_SETTING_FILE_NAME, L"one");
    Click(Page(), IDC_BUTTON_SAVE);
    ExpectNoBox();
    const std::string expected = FixtureBytes(L"one_vq51.cfg");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected, ReadBytes(FilePath(L"one.cfg").c_str()));
    Click(Page(), IDC_RADIO_APP_AND_EQUIPMENT);
    SetText(IDC_EDIT_SETTING_FILE_NAME, L"both");
    Click(Page(), IDC_BUTTON_SAVE);
    ExpectNoBox();
    SetAveraging(0, 0, 0);
    const std::wstring initial = Averaging(0);
    ASSERT_NE(initial, changed);

    s_nQuestionAnswer = IDYES;
    Click(Page(), IDC_RADIO_APP);
    ASSERT_EQ(L"both ", Rows());
    Click(Page(), IDC_BUTTON_LOAD);
    ExpectBoxes({601});
    EXPECT_EQ(initial, Averaging(0));

    Click(Page(), IDC_RADIO_EQUIPMENT);
    ASSERT_EQ(L"both one ", Rows());
    DoubleClick(-1);
    ExpectNoBox();
    DoubleClick(0);
    ExpectBoxes({600});
    EXPECT_EQ(changed, Averaging(0));
}

// The list's right-click menu holds "Load", greyed while no row is selected; chosen, it loads the
// selected row as the Load button does, and refuses a marked one.
TEST_F(FilePageTest, RightClickMenuLoadsTheSelectedRow)
{
    StartConnected(L"VQ51", 1);
    SetAveraging(0, 1, 3);
    const std::wstring changed = Averaging(0);
    Config().m_FileSetup.m_strComment = L"";
    Config().EquipmentToFile(0, FilePath(L"one.cfg").c_str());
    WriteHeader(L"two.cfg", 2, 2, {{L"VQ51", OptionKey(0), Serial(0)}, {L"VQ51", OptionKey(0), Serial(0)}});
    SetAveraging(0, 0, 0);
    ASSERT_NE(changed, Averaging(0));
    g_nFileSortColumn = 5;
    OpenFilePage();
    ASSERT_EQ(L"one [two] ", Rows());
    s_nQuestionAnswer = IDYES;

    SelectRow(-1);
    const std::vector<MenuProbe::Item> items = RightClick(-1, -1);
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(L"Load", items[0].text);
    EXPECT_EQ(static_cast<UINT>(ID_FILE_LOAD), items[0].nId);
    EXPECT_NE(0u, items[0].nState & MF_GRAYED);
    ExpectNoBox();

    SelectRow(1);
    EXPECT_EQ(0u, RightClick(1, 0).at(0).nState & MF_GRAYED);
    ExpectBoxes({508});
    SelectRow(0);
    RightClick(0, 0);
    ExpectBoxes({600});
    EXPECT_EQ(changed, Averaging(0));
}

} // namespace
