// Window layouts per instrument slot: the live layout file to and from VIEWLAYOUT sections.
#include "ViewFixture.h"

#include <vector>

namespace {

using Words = std::vector<DWORD>;

constexpr DWORD kOpen = 0x80000000;

// Trend and numeric open, the others closed, with the numeric list splitter.
const Words kLayoutA = {kOpen | 3, 2, 1, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFF8, 0xFFFFFFE1, 0, 0, 640, 480,
                        kOpen | 0, 0, 3, 0, 0, 0, 0, 10, 20, 300, 200,
                        1, 2, 4, 5,
                        120, 80, 240, 160};
// The numeric list open: no split words follow.
const Words kLayoutB = {kOpen | 1, 0, 1, 0, 0, 0, 0, 5, 5, 500, 400, 0, 2, 3, 4, 5};

class LayoutTest : public ViewFixture
{
protected:
    void WriteLive(const Words& words)
    {
        WriteBytes(m_config.m_strLayoutPath,
                   std::string(reinterpret_cast<const char*>(words.data()), words.size() * sizeof(DWORD)));
    }

    Words ReadLive() const
    {
        const std::string bytes = ReadBytes(m_config.m_strLayoutPath);
        Words words(bytes.size() / sizeof(DWORD));
        memcpy(words.data(), bytes.data(), words.size() * sizeof(DWORD));
        return words;
    }

    static Words WithZeroSplit(Words words)
    {
        words.insert(words.end(), 4, 0);
        return words;
    }

    static CString Key(LPCWSTR pszSection, LPCWSTR pszKey, const CString& strPath)
    {
        wchar_t szValue[64] = {};
        GetPrivateProfileStringW(pszSection, pszKey, L"(none)", szValue, 64, strPath);
        return szValue;
    }
};

}  // namespace

TEST_F(LayoutTest, SlotSectionsHoldTheStoredFormAndGiveTheFileBack)
{
    WriteLive(kLayoutA);
    ASSERT_TRUE(m_config.SaveViewLayout(m_config.m_strIniPath, 2));
    ExpectSameFile(m_config.m_strIniPath, Fixture(L"layout_slot3.ini"));
    EXPECT_EQ(Text(Key(L"VIEWLAYOUT21", L"State", m_config.m_strIniPath)), L"-2147483645");
    EXPECT_EQ(Text(Key(L"VIEWLAYOUT23", L"HideView", m_config.m_strIniPath)), L"1");
    EXPECT_EQ(Text(Key(L"VIEWLAYOUT23", L"Flags", m_config.m_strIniPath)), L"(none)");
    EXPECT_EQ(Text(Key(L"VIEWLAYOUT22", L"Split2Y", m_config.m_strIniPath)), L"160");

    WriteLive({});
    ASSERT_TRUE(m_config.LoadViewLayout(m_config.m_strIniPath, 2));
    EXPECT_EQ(ReadLive(), kLayoutA);
}

TEST_F(LayoutTest, EachSlotKeepsItsLayoutThroughSwitchesAndSettingFiles)
{
    const CString& strIni = m_config.m_strIniPath;
    WriteLive(kLayoutA);
    ASSERT_TRUE(m_config.SaveViewLayout(strIni, 0));
    WriteLive(kLayoutB);
    ASSERT_TRUE(m_config.SaveViewLayout(strIni, 1));

    // Switch from slot 1 to slot 0 and back, as the frame does.
    ASSERT_TRUE(m_config.SaveViewLayout(strIni, 1));
    ASSERT_TRUE(m_config.LoadViewLayout(strIni, 0));
    EXPECT_EQ(ReadLive(), kLayoutA);
    ASSERT_TRUE(m_config.SaveViewLayout(strIni, 0));
    ASSERT_TRUE(m_config.LoadViewLayout(strIni, 1));
    EXPECT_EQ(ReadLive(), WithZeroSplit(kLayoutB));

    // A setting file carries both slots; loading it restores them and the shown slot's file.
    m_app.m_nMeasureEquipment = 1;
    ASSERT_TRUE(m_config.LoadViewSetting(L"dummy"));
    m_config.SaveViewSetting(Path(L"layouts.cfg"));
    CConfigData::ClearViewLayout(strIni);
    WriteLive({});
    ASSERT_TRUE(m_config.LoadViewSetting(Path(L"layouts.cfg")));
    EXPECT_EQ(ReadLive(), WithZeroSplit(kLayoutB));
    ASSERT_TRUE(m_config.LoadViewLayout(strIni, 0));
    EXPECT_EQ(ReadLive(), kLayoutA);
    EXPECT_FALSE(m_config.LoadViewLayout(strIni, 2));
}

TEST_F(LayoutTest, MissingFilesAndSections)
{
    const CString& strIni = m_config.m_strIniPath;
    EXPECT_FALSE(m_config.SaveViewLayout(strIni, 0));
    EXPECT_EQ(GetFileAttributesW(strIni), INVALID_FILE_ATTRIBUTES);

    WriteLive(kLayoutA);
    EXPECT_FALSE(m_config.LoadViewLayout(Path(L"none.ini"), 0));
    EXPECT_TRUE(ReadLive().empty());

    // A reset to the defaults reads the shown layout from no file and keeps the stored ones.
    WriteLive(kLayoutA);
    ASSERT_TRUE(m_config.SaveViewLayout(strIni, 0));
    ASSERT_TRUE(m_config.LoadViewSetting(L"dummy"));
    EXPECT_TRUE(ReadLive().empty());
    EXPECT_EQ(Text(Key(L"VIEWLAYOUT1", L"State", strIni)), L"-2147483645");

    // A closed numeric list leaves the older split keys in place.
    WriteLive(kLayoutA);
    ASSERT_TRUE(m_config.SaveViewLayout(strIni, 3));
    WriteLive(kLayoutB);
    ASSERT_TRUE(m_config.SaveViewLayout(strIni, 3));
    EXPECT_EQ(Text(Key(L"VIEWLAYOUT32", L"Split1X", strIni)), L"120");

    // Only the slots before the first without a layout are copied.
    WriteLive(kLayoutB);
    ASSERT_TRUE(m_config.SaveViewLayout(strIni, 0));
    ASSERT_TRUE(m_config.SaveViewLayout(strIni, 1));
    WritePrivateProfileStringW(L"VIEWLAYOUT31", L"State", L"3", Path(L"target.ini"));
    m_app.m_nMeasureEquipment = 3;
    m_config.SaveViewLayoutAll(Path(L"target.ini"));
    EXPECT_EQ(Text(Key(L"VIEWLAYOUT11", L"State", Path(L"target.ini"))), L"-2147483647");
    EXPECT_EQ(Text(Key(L"VIEWLAYOUT31", L"State", Path(L"target.ini"))), L"(none)");
    Words shown = kLayoutB;
    shown.insert(shown.end(), kLayoutA.end() - 4, kLayoutA.end());
    EXPECT_EQ(ReadLive(), shown);
}

// A record of a view kind the frame does not know, or a state word with other bits, is nothing the
// frame wrote: none of the file reaches the slot's sections, and the slot's older layout goes
// too, so that the garbage cannot come back from them. Other slots keep theirs.
TEST_F(LayoutTest, RecordsTheFrameCannotHaveWrittenLeaveTheSlotWithoutLayout)
{
    const CString& strIni = m_config.m_strIniPath;
    static const struct
    {
        const char* name;
        size_t nAt;  // the word of kLayoutA that is damaged
        DWORD dwWord;
    } kCases[] = {
        {"open view of an unknown kind", 0, kOpen | 6},
        {"closed view of an unknown kind", 25, 0x41},
        {"other bits beside the kind", 23, 0x102},
    };
    WriteLive(kLayoutB);
    ASSERT_TRUE(m_config.SaveViewLayout(strIni, 0));
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.name);
        WriteLive(kLayoutA);
        ASSERT_TRUE(m_config.SaveViewLayout(strIni, 1));
        Words damaged = kLayoutA;
        damaged[c.nAt] = c.dwWord;
        WriteLive(damaged);
        EXPECT_FALSE(m_config.SaveViewLayout(strIni, 1));
        for (LPCWSTR pszSection : {L"VIEWLAYOUT11", L"VIEWLAYOUT12", L"VIEWLAYOUT16"})
            EXPECT_EQ(Text(Key(pszSection, L"State", strIni)), L"(none)") << ToAnsi(pszSection);
        EXPECT_FALSE(m_config.LoadViewLayout(strIni, 1));
        ASSERT_TRUE(m_config.LoadViewLayout(strIni, 0));
        EXPECT_EQ(ReadLive(), WithZeroSplit(kLayoutB));
    }
}
