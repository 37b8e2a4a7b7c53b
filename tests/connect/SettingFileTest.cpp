// Instrument setting files between the configuration store and a driver kept in memory: the
// stored form byte for byte, every Set call of a load, the refusals with their messages, the
// equipment maps and the comment text.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "tests/support/MemoryDriver.h"
#include "core/ConfigData.h"
#include "core/Format.h"
#include "tests/support/FileBytes.h"

namespace {

// File names are appended directly, so the path has to end with a separator.
const CString kFixtures = VX_CONNECT_FIXTURES;

// Distinct values in every stored field.
void Populate(MemoryDriver& d)
{
    // The leading 0 is not a stored value: the load puts a mask of its own there, as {0, 1, 1, 5}
    // below comes back as "SetAveraging 0x7 1 1 5".
    d.m_setup = {0, 1, 2, 3, 0.0f, 1, 0, 0, 4, 0, 1};
    d.m_averaging = {0, 1, 1, 5};
    d.m_filter = {0, 1, 0};
    d.m_nScalingState = 1;
    // Four rows with one column for each of three elements. A target with two elements gets the
    // first two columns, so 4, 30 and 0.125 are never sent to it.
    const double scaling[4][3] = {{2.5, 3, 4}, {10, 20, 30}, {1, 1, 1}, {0.5, 0.25, 0.125}};
    // Copies the table as one run of 4 * 3 = 12 values, which needs the same layout on both sides.
    std::copy(&scaling[0][0], &scaling[0][0] + 12, &d.m_scaling[0][0]);
    d.m_display.m_nHarmonics = 1;
    d.m_display.m_nMode = 2;
    d.m_display.m_nResolution = 1;
    // The expected calls of the load show the second block. Its first item keeps all three values,
    // "35 0 5", while the others get -1 for the third, so {36, 1, 3} arrives as "36 1 -1".
    const int items[2][4][3] = {{{1, 0, 9}, {2, 1, 9}, {3, 2, 9}, {4, 3, 9}},
                                {{35, 0, 5}, {36, 1, 3}, {37, 2, 7}, {38, 3, 9}}};
    // 2 * 4 * 3 = 24 values in one run.
    std::copy(&items[0][0][0], &items[0][0][0] + 24, &d.m_items[0][0][0]);
    d.m_memory.m_nPanel = 2;
    d.m_harmonics = {0, 1, 50, 1, 2, 1};
    d.m_daTime.m_nHour = 1;
    d.m_daTime.m_nMinute = 30;
    // Four channels, the last with -1 as its first value. It is still sent, as "SetDAOutput 0xe0 0
    // 0 0 3 -1 0".
    d.m_da = {{5, 0}, {6, 1}, {7, 2}, {-1, 0}};
    d.m_utility.m_nCrestFactor = 6;
    d.m_utility.m_bExpandMode = 1;
    d.m_range.m_nVoltageRange = 3;
    d.m_range.m_nVoltageAuto = 1;
    d.m_range.m_nCurrentRange = 5;
    d.m_input = {0, 1, 63, 127, 31, 1, 0, 1};
    d.m_integrate = {0, 1, 10, 20, 30, 0};
    d.m_wave.m_nObserve = 7;
    // The number of entries is sent after the entries: three here give "SetNumeric 0x1 3", and the
    // two of m_list give "SetNumeric 0x4 2".
    d.m_normal = {{0, 0, -1}, {1, 0, -1}, {2, 1, -1}};
    d.m_list = {{0, 0, -1}, {1, 1, -1}};
}

// Saves from and loads into drivers that only record their calls. AddDriver fills a slot, the load
// leaves its trace in m_calls, and answerBox records each message box, from which Messages() gets
// the numbers.
class SettingFileTest : public DriverFixture
{
protected:
    void SetUp() override
    {
        DriverFixture::SetUp();
        // answerBox returns at once, so a load that asks a question does not wait for a user.
        VxSetMessageBox(&SettingFileTest::answerBox);
        s_nAnswer = IDYES;
        // The text of each message is its own number, which Messages() turns back: message 501
        // shows "501" and is read as 501.
        for (UINT nId : {501u, 502u, 503u, 504u, 603u}) m_pApp->m_mapMessageText[nId].Format(L"%u", nId);
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        m_strFile.Format(L"%svxsetting_%lu.cfg", temp, GetCurrentProcessId());
        Config().m_strIniPath.Format(L"%svxsetting_%lu.ini", temp, GetCurrentProcessId());
        Config().m_strVersion = L"1.00";
        DeleteFileW(m_strFile);
        DeleteFileW(Config().m_strIniPath);
    }
    void TearDown() override
    {
        DeleteFileW(m_strFile);
        DeleteFileW(Config().m_strIniPath);
        DriverFixture::TearDown();
    }

    CConfigData& Config() { return m_pApp->m_ConfigData; }

    // A driver in the slot, owned by the equipment table.
    MemoryDriver* AddDriver(UINT nSlot)
    {
        // The table takes over the driver, so the tests never delete it. The pointer returned is
        // good until the slots are cleared.
        auto* pDriver = new MemoryDriver;
        EquipmentParam param;
        param.m_bEnable = 1;
        param.m_nEquipmentKind = eEquipmentKind_VQ51;
        param.m_pEquipment = pDriver;
        // This replaces whatever the slot held. The loop over the load cases clears the table
        // before it adds the next driver.
        Config().m_mapEquipment[nSlot] = param;
        return pDriver;
    }

    // The message numbers shown so far.
    static std::vector<int> Messages()
    {
        std::vector<int> numbers;
        // _wtoi gives 0 for a text that does not start with a number, so a message outside the
        // table in SetUp would show up as 0.
        for (const RecordedBox& box : s_boxes) numbers.push_back(_wtoi(box.m_strText));
        return numbers;
    }

    // Passed as a plain function pointer, so it has to be static, and so does the answer it
    // returns.
    static int WINAPI answerBox(HWND, LPCWSTR pszText, LPCWSTR, UINT nType)
    {
        s_boxes.push_back({pszText, nType});
        return s_nAnswer;
    }

    // SetUp puts this back to IDYES, since a case may leave IDNO behind for the next test.
    static int s_nAnswer;
    CString m_strFile;
};

int SettingFileTest::s_nAnswer = IDYES;

TEST_F(SettingFileTest, SavedFileIsTheFixtureAndLoadsBackCallByCall)
{
    Populate(*AddDriver(0));
    // The line break has to be encoded, as an ini value is a single line; CommentsKeepTheirLines
    // covers the encoding.
    Config().m_FileSetup.m_strComment = L"line one\r\nline two";
    Config().EquipmentToFile(0, m_strFile);
    EXPECT_EQ(ReadBytes(m_strFile), ReadBytes(kFixtures + L"saved.cfg"));
    EXPECT_TRUE(s_boxes.empty());

    // Instrument 1 of the file goes to slot 1, whose instrument has two elements and four D/A channels.
    MemoryDriver* pTarget = AddDriver(1);
    // Fewer elements than in the file: the load must follow the target, which is why the expected
    // list has two values from each scaling row.
    pTarget->m_nElements = 2;
    pTarget->m_da.resize(4);
    ASSERT_TRUE(Config().FileToEquipment(1, 0, m_strFile, true));
    // Each entry is the method, the mask in hex and the values. The lists are compared whole, so
    // the order and the absence of other calls count too. The range is sent in two calls with the
    // same values and different masks, 0xd and then 0x12. TrendToNumeric comes between the normal
    // items and the list items.
    static const std::vector<std::string> expected = {
        "SetSetup 0x11f 1 2 3 1 4 1",
        "SetAveraging 0x7 1 1 5",
        "SetFilter 0x3 1 0",
        "SetScaling 0x1 1 0",
        "SetScaling 0x10 0 2.5",
        "SetScaling 0x20 0 3",
        "SetScaling 0x100 0 10",
        "SetScaling 0x200 0 20",
        "SetScaling 0x1000 0 1",
        "SetScaling 0x2000 0 1",
        "SetScaling 0x10000 0 0.5",
        "SetScaling 0x20000 0 0.25",
        "SetDisplay 0x1 -1 1 0 0 0 0 0",
        "SetDisplay 0xe 1 0 35 0 5 0 0",
        "SetDisplay 0x30 1 0 36 1 -1 0 0",
        "SetDisplay 0x180 1 0 37 2 -1 0 0",
        "SetDisplay 0xc00 1 0 38 3 -1 0 0",
        "SetDisplay 0x6001 -1 1 0 0 0 2 1",
        "SetMemory 0x1 2",
        "SetHarmonics 0xe 0 50 1 2 1",
        "SetDAOutput 0x1c 1 30 0 0 0 0",
        "SetDAOutput 0xe0 0 0 0 0 5 0",
        "SetDAOutput 0xe0 0 0 0 1 6 1",
        "SetDAOutput 0xe0 0 0 0 2 7 2",
        "SetDAOutput 0xe0 0 0 0 3 -1 0",
        "SetUtility 0x1 6 1",
        "SetRange 0xd 3 1 5 0 0",
        "SetRange 0x12 3 1 5 0 0",
        "SetInput 0xffff 1 63 127 31 1 0 1",
        "SetIntegrate 0x3 1 10 20 30",
        "SetWave 0x1 7",
        "SetNumeric 0x2 0 0 0 0 -1",
        "SetNumeric 0x2 0 1 1 0 -1",
        "SetNumeric 0x2 0 2 2 1 -1",
        "SetNumeric 0x1 3 0 0 0 0",
        "TrendToNumeric 1",
        "SetNumeric 0x8 0 0 0 0 -1",
        "SetNumeric 0x8 0 1 1 1 -1",
        "SetNumeric 0x4 2 0 0 0 0",
    };
    EXPECT_EQ(pTarget->m_calls, expected);
    EXPECT_TRUE(s_boxes.empty());
}

// Builds a section of equal items numbered from 1. With "EQNUMERIC1", 2 and "1,0,-1" it gives the
// header, then Items1=1,0,-1 and Items2=1,0,-1.
std::string Items(const char* pszSection, int nCount, const char* pszValue)
{
    std::string text = std::string("[") + pszSection + "]\r\n";
    for (int i = 1; i <= nCount; ++i) text += "Items" + std::to_string(i) + "=" + pszValue + "\r\n";
    return text;
}

TEST_F(SettingFileTest, LoadRefusalsMessagesAndLimits)
{
    // The least a file needs to be accepted: the driver's own model and options. The map {0, 1}
    // shows whether the file's map was taken over. The text ends with a line break, so a case can
    // append its own sections.
    const std::string identity = "[EQVERSION1]\r\nEqModel=VQ51\r\nOption=EX1,G5,DA4\r\n[NUMERICVQID]\r\nItems1=0,1\r\n";
    struct Case
    {
        const char* name;
        std::string file;
        bool bShowMessages;
        int nIntegrationState;
        int nAnswer;
        // The index, from 0, of the call the driver refuses; -1 refuses none. With 2 the third
        // call fails, and it is still recorded.
        int nRefuseCall;
        bool bResult;
        std::vector<int> messages;
        std::vector<std::string> calls;  // each appears, in this order; empty: no call at all
    };
    // A wrong model gives 502 and then 504, a wrong version 501 alone. The question 603 comes up
    // even when messages are off: No ends the load before any call, Yes sends "SetIntegrate 0x10"
    // ahead of the settings. In the item case {5, -1, -1} still counts, as not all its values are
    // negative, while Items3 ends the list and Items4 is never read, so the count sent is 2. At
    // the limits 300 items become 255, with indices 0 to 254, and 100 list items become 64.
    const Case cases[] = {
        {"a file without a version passes", identity, true, 0, IDYES, -1, true, {}, {"SetSetup 0x11f 0 0 0 0 0 0"}},
        {"another version is refused", "[SYSTEM]\r\nVersion=1.0\r\n" + identity, true, 0, IDYES, -1, false, {501}, {}},
        {"another model is refused", "[EQVERSION1]\r\nEqModel=VQ57\r\nOption=EX1,G5,DA4\r\n", true, 0, IDYES, -1,
         false, {502, 504}, {}},
        {"other options are refused", "[EQVERSION1]\r\nEqModel=VQ51\r\nOption=EX2,G5,DA4\r\n", true, 0, IDYES, -1,
         false, {502, 504}, {}},
        {"without messages nothing is shown", "[EQVERSION1]\r\nEqModel=VQ57\r\n", false, 0, IDYES, -1, false, {}, {}},
        {"a refused setting ends the load", identity, true, 0, IDYES, 2, false, {504},
         {"SetSetup 0x11f 0 0 0 0 0 0", "SetAveraging 0x7 0 0 0", "SetFilter 0x3 0 0"}},
        {"stopped integration kept", identity, false, 2, IDNO, -1, false, {603}, {}},
        {"stopped integration reset", identity, false, 2, IDYES, -1, true, {603},
         {"SetIntegrate 0x10 0 0 0 0", "SetSetup 0x11f 0 0 0 0 0 0"}},
        {"display setting 2 applies only the general fields",
         identity + "[EQDISPLAY1]\r\nDispSetting=2\r\nDispMode=1\r\nResolution=1\r\n", true, 0, IDYES, -1, true, {},
         {"SetScaling 0x10000 0 1", "SetDisplay 0x6001 -1 2 0 0 0 1 1", "SetMemory 0x1 0"}},
        {"missing enables send 1", identity, true, 0, IDYES, -1, true, {}, {"SetInput 0xffff 0 1 1 1 0 0 0"}},
        {"items end at the first all-negative one",
         identity + "[EQNUMERIC1]\r\nItems1=1,2,3\r\nItems2=5,-1,-1\r\nItems3=-1,-1,-1\r\nItems4=7,7,7\r\n", true, 0,
         IDYES, -1, true, {},
         {"SetNumeric 0x2 0 0 1 2 3", "SetNumeric 0x2 0 1 5 -1 -1", "SetNumeric 0x1 2 0 0 0 0", "TrendToNumeric 0",
          "SetNumeric 0x4 0 0 0 0 0"}},
        {"items stop at the driver's limits",
         identity + Items("EQNUMERIC1", 300, "1,0,-1") + Items("EQNUMERICLIST1", 100, "0,0,-1"), true, 0, IDYES, -1,
         true, {},
         {"SetNumeric 0x2 0 254 1 0 -1", "SetNumeric 0x1 255 0 0 0 0", "SetNumeric 0x8 0 63 0 0 -1",
          "SetNumeric 0x4 64 0 0 0 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The driver of the case before has to go, so that its recorded calls and its state do not
        // carry over.
        Config().ClearEquipmentParam();
        MemoryDriver* pDriver = AddDriver(0);
        pDriver->m_integrate.m_nState = c.nIntegrationState;
        pDriver->m_nRefuseCall = c.nRefuseCall;
        s_nAnswer = c.nAnswer;
        s_boxes.clear();
        // A map no file here contains. After a successful load it must have become {0, 1}, after a
        // refusal it must still be there.
        Config().m_mapNumericItemEquipment = {{7, 3}};
        WriteBytes(m_strFile, c.file);

        EXPECT_EQ(Config().FileToEquipment(0, 0, m_strFile, c.bShowMessages), c.bResult);
        EXPECT_EQ(Messages(), c.messages);
        // The maps of a refused file are not taken over.
        EXPECT_EQ(Config().m_mapNumericItemEquipment, c.bResult ? (std::map<int, int>{{0, 1}}) : (std::map<int, int>{{7, 3}}));
        // The exact number is checked where nothing may be sent, and where a refused call must be
        // the last one. In the other cases the load makes more calls than those listed.
        if (c.calls.empty() || c.nRefuseCall >= 0) {
            EXPECT_EQ(pDriver->m_calls.size(), c.calls.size());
        }
        // The search goes on from the last match, so the listed calls must appear in this order,
        // but others may come between them.
        auto from = pDriver->m_calls.begin();
        for (const std::string& call : c.calls) {
            from = std::find(from, pDriver->m_calls.end(), call);
            EXPECT_NE(from, pDriver->m_calls.end()) << call;
        }
        // Nothing beyond the limits reaches the driver.
        for (const std::string& call : pDriver->m_calls) {
            // The index follows the mask and a 0. The blank after it keeps the match to the whole
            // number.
            EXPECT_EQ(call.find("SetNumeric 0x2 0 255 "), std::string::npos);
            EXPECT_EQ(call.find("SetNumeric 0x8 0 64 "), std::string::npos);
        }
    }
}

TEST_F(SettingFileTest, EquipmentMapsHeaderAndSlots)
{
    // The program ini gets only the maps, and gives them back.
    Config().m_mapNumericItemEquipment = {{0, 2}, {5, 1}};
    Config().m_mapTrendChannelEquipment = {{0, 2}, {5, 1}};
    // An empty path stands for the program ini. No driver is needed for the maps, so slot 0 can be
    // empty here.
    Config().EquipmentToFile(0, CString());
    // One line for each pair, in the order of the keys and numbered from 1: the pair {5, 1} is
    // second and becomes Items2=5,1.
    EXPECT_EQ(ReadBytes(Config().m_strIniPath),
              "[NUMERICVQID]\r\nItems1=0,2\r\nItems2=5,1\r\n[TRENDVQID]\r\nItems1=0,2\r\nItems2=5,1\r\n");
    Config().m_mapNumericItemEquipment.clear();
    // The wrong pair must be gone after the load, which shows that the map is replaced and not
    // merged.
    Config().m_mapTrendChannelEquipment = {{9, 9}};
    // With the empty path the load succeeds although the slot has no driver. With a named file, as
    // at the end of this test, it fails.
    EXPECT_TRUE(Config().FileToEquipment(0, 0, CString(), true));
    EXPECT_EQ(Config().m_mapNumericItemEquipment, (std::map<int, int>{{0, 2}, {5, 1}}));
    EXPECT_EQ(Config().m_mapTrendChannelEquipment, (std::map<int, int>{{0, 2}, {5, 1}}));

    struct MapCase
    {
        const char* name;
        const char* text;
        std::map<int, int> map;
    };
    // Reading stops at the first item that is negative or missing. In the second case Items2 is
    // missing, so Items3 is never reached and {4, 5} does not get in.
    static const MapCase mapCases[] = {
        {"a negative first value leaves the map empty", "[NUMERICVQID]\r\nItems1=3,-1\r\n", {}},
        {"a gap ends the map", "[NUMERICVQID]\r\nItems1=1,2\r\nItems3=4,5\r\n", {{1, 2}}},
    };
    for (const MapCase& c : mapCases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Config().m_strIniPath, c.text);
        EXPECT_TRUE(Config().FileToEquipment(0, 0, CString(), true));
        EXPECT_EQ(Config().m_mapNumericItemEquipment, c.map);
    }
    // A file of more items than the program has places for gives those places only: each item
    // costs a look-up in the file, and countless ones would hold the window.
    std::string many = "[NUMERICVQID]\r\n";
    // Item i has the key i - 1, so all the keys differ and the size of the map is the number of
    // items read.
    for (int i = 1; i <= 5000; ++i)
        many += "Items" + std::to_string(i) + "=" + std::to_string(i - 1) + ",1\r\n";
    many += "[TRENDVQID]\r\n";
    for (int i = 1; i <= 100; ++i)
        many += "Items" + std::to_string(i) + "=" + std::to_string(i - 1) + ",2\r\n";
    WriteBytes(Config().m_strIniPath, many);
    EXPECT_TRUE(Config().FileToEquipment(0, 0, CString(), true));
    EXPECT_EQ(Config().m_mapNumericItemEquipment.size(), 200u);
    // The first 200 items are the ones kept: Items200 has the key 199.
    EXPECT_EQ(Config().m_mapNumericItemEquipment.rbegin()->first, 199);
    // The trend map has a limit of its own: 14 of the 100 items in the file.
    EXPECT_EQ(Config().m_mapTrendChannelEquipment.size(), 14u);

    // Slots 0 and 2 in one file, after the view settings: the header shows both writers.
    Config().m_mapNumericItemEquipment.clear();
    Config().m_mapTrendChannelEquipment.clear();
    AddDriver(0);
    AddDriver(2)->m_strSerial = L"SN0003";
    // Stands for a file to which the view settings were written first. The equipment has to add to
    // it and leave that entry in place.
    WriteBytes(m_strFile, "[SYSTEM]\r\nConfigType=1\r\n");
    Config().EquipmentToFile(0, m_strFile);
    Config().EquipmentToFile(2, m_strFile);
    // The number reaches up to the highest slot: slots 0 and 2 give 3, although slot 1 between
    // them has no driver and its model reads as empty.
    EXPECT_EQ(GetPrivateProfileIntW(L"SYSTEM", L"EquipmentNum", 0, m_strFile), 3u);
    // Was 1 before the equipment was saved. A file with no equipment written to it reads 0 further
    // down.
    EXPECT_EQ(GetPrivateProfileIntW(L"SYSTEM", L"ConfigType", 0, m_strFile), 3u);
    EXPECT_EQ(CConfigData::ReadFileEqSerial(m_strFile, 2), L"SN0003");
    EXPECT_EQ(CConfigData::ReadFileEqModel(m_strFile, 0), L"VQ51");
    EXPECT_EQ(CConfigData::ReadFileEqOption(m_strFile, 0), L"EX1,G5,DA4");
    EXPECT_EQ(CConfigData::ReadFileEqModel(m_strFile, 1), L"");

    // A slot without a driver: nothing but the maps is written, and nothing is loaded.
    DeleteFileW(m_strFile);
    // Slot 1 never got a driver in this test.
    Config().EquipmentToFile(1, m_strFile);
    EXPECT_EQ(CConfigData::ReadFileEqModel(m_strFile, 1), L"");
    EXPECT_EQ(GetPrivateProfileIntW(L"SYSTEM", L"ConfigType", 0, m_strFile), 0u);
    // The failure goes to the log and not to a message box, even though messages are allowed.
    EXPECT_FALSE(Config().FileToEquipment(1, 0, m_strFile, true));
    EXPECT_TRUE(LogHas("GetEquipmentParam"));
    EXPECT_TRUE(s_boxes.empty());
}

TEST_F(SettingFileTest, CommentsKeepTheirLines)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        const wchar_t* encoded;
        const wchar_t* stored;   // as the ini reader gives it back: trailing blanks and TABs go
        const wchar_t* decoded;
        const wchar_t* spaced;
    };
    // CR LF together make one TAB, as does a lone CR or LF, so LF CR makes two. Decoding gives CR
    // LF for each TAB, so "a", CR, "b" comes back with CR LF: the number of lines is kept, not the
    // kind of break.
    static const Case cases[] = {
        {"two lines", L"ab\r\ncd\r\n", L"ab\tcd\t", L"ab\tcd", L"ab\r\ncd\r\n", L"ab cd "},
        {"a lone CR or LF is a line break too", L"a\rb\nc", L"a\tb\tc", L"a\tb\tc", L"a\r\nb\r\nc", L"a b c"},
        {"LF CR is two breaks", L"a\n\rb", L"a\t\tb", L"a\t\tb", L"a\r\n\r\nb", L"a  b"},
    };
    // Without a driver in the slot nothing but the maps would be saved.
    AddDriver(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeNewLine(c.text), c.encoded);
        EXPECT_EQ(CConfigData::DecodeNewLine(c.encoded), c.decoded);
        EXPECT_EQ(CConfigData::DecodeNewLineToSpace(c.encoded), c.spaced);
        // The stored line holds no raw line break, so the rest of the file stays intact.
        Config().m_FileSetup.m_strComment = c.text;
        // Starts from no file, so what is read back comes from this save and not from the case
        // before.
        DeleteFileW(m_strFile);
        Config().EquipmentToFile(0, m_strFile);
        EXPECT_EQ(CConfigData::ReadFileComment(m_strFile), c.stored);
        // A raw line break in the comment would split its line in the ini. The model, read from
        // the same file, shows that the other entries are still found.
        EXPECT_EQ(CConfigData::ReadFileEqModel(m_strFile, 0), L"VQ51");
    }

    Config().m_FileSetup.m_strComment = CString(L'x', 3000);
    Config().EquipmentToFile(0, m_strFile);
    // A long comment is cut without an error: of 3000 characters the first 2051 come back.
    EXPECT_EQ(CConfigData::ReadFileComment(m_strFile), CString(L'x', 2051));
}

} // namespace
