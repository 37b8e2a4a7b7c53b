// The language files that ship beside the program.
#include "ConfigFixture.h"

#include "core/LanguageTable.h"

namespace
{
// Works on copies of the shipped files in the fixture's language folder, so saving and loading
// there leaves the built files alone.
class ShippedLanguageTest : public ConfigFixture
{
protected:
    void SetUp() override
    {
        // Has to come first, because the copies go to a path held by m_config. The enumeration
        // comes last, since it lists what the folder holds by then.
        ConfigFixture::SetUp();
        for (LPCWSTR pszName : {L"English.lang", L"Japanese.lang"})
            ASSERT_TRUE(CopyFileW(CString(VX_LANGUAGE_BUILD_DIR) + pszName, m_config.m_strLanguagePath + pszName, FALSE));
        m_config.EnumLanguageFile();
    }

    CString shipped(LPCWSTR pszName) const { return m_config.m_strLanguagePath + pszName; }
};

// The English file is exactly what the program itself writes from its key table and the shipped
// recording's demo text, marked as a default language file.
TEST_F(ShippedLanguageTest, EnglishIsTheKeyTableAsTheProgramWritesIt)
{
    ASSERT_EQ(3u, m_config.m_mapLanguage.size());
    // The order matters to the tests below: 0 selects English and 1 Japanese through
    // m_nLanguageSelected.
    EXPECT_STREQ(L"English", m_config.m_mapLanguage[0].m_strName);
    EXPECT_STREQ(L"Japanese", m_config.m_mapLanguage[1].m_strName);
    EXPECT_STREQ(L"JP", m_config.m_mapLanguage[1].m_strSign);

    EXPECT_FALSE(m_config.LoadLanguageFile(CString(), FALSE));
    m_config.m_nLanguageSelected = 0;
    // The demo text is not in the key table, so it is put into the map by hand before the save.
    m_config.m_mapLanguageText[MakeLanguageTextKey(eLanguageGroup_Demo, DEMO_ITEM_ID_BASE + 1)] =
        LanguageText{L"", L"VQ51 Single-Phase Load"};
    const CString strGenerated = m_strFolder + L"Generated.lang";
    ASSERT_TRUE(m_config.SaveLanguageFile(strGenerated));
    // The default mark is added after the save, and must be in the file before its bytes are read.
    WritePrivateProfileStringW(L"SYSTEM", L"LanguageDefault", L"1", strGenerated);
    const std::string generated = ReadBytes(strGenerated);
    EXPECT_EQ(generated, ReadBytes(shipped(L"English.lang")));
    // Reached because the check above is an EXPECT, which lets the test go on. On a difference the
    // generated text is left in the build folder for comparing.
    if (generated != ReadBytes(shipped(L"English.lang")))
        WriteBytes(CString(VX_LANGUAGE_BUILD_DIR) + L"English.generated", generated);

    EXPECT_TRUE(m_config.LoadLanguageFile(shipped(L"English.lang"), FALSE));
    for (const LanguageTextRow& row : kLanguageTextTable)
        ASSERT_STREQ(row.m_pszDefault, m_config.GetLanguageText(row.m_nGroup, row.m_nId)) << row.m_nId;
}

// Every text has its translation, and the program writes and reads all of them back intact.
TEST_F(ShippedLanguageTest, JapaneseIsCompleteAndRoundTrips)
{
    const std::string bytes = ReadBytes(shipped(L"Japanese.lang"));
    ASSERT_GE(bytes.size(), 2u);
    // FF FE is the byte order mark of UTF-16 little endian, by which the Windows profile functions
    // read the file as Unicode.
    EXPECT_EQ("\xFF\xFE", bytes.substr(0, 2));
    EXPECT_TRUE(m_config.LoadLanguageFile(shipped(L"Japanese.lang"), FALSE));
    // Reads the file itself rather than GetLanguageText, so a text already in memory cannot hide a
    // missing key.
    for (const LanguageTextRow& row : kLanguageTextTable)
        ASSERT_FALSE(ProfileText(kLanguageGroupNames[row.m_nGroup], kLanguageKeyNames[row.m_nId], shipped(L"Japanese.lang"))
                         .IsEmpty())
            << row.m_nId;
    // One known text, because a wrongly decoded file would still pass the test for non-empty
    // texts.
    EXPECT_STREQ(L"\x63A5\x7D9A", m_config.GetLanguageText(eLanguageGroup_Connect, 13));

    // A copy, not a reference: loading the saved file refills m_mapLanguageText.
    const auto loaded = m_config.m_mapLanguageText;
    m_config.m_nLanguageSelected = 1;
    const CString strCopy = m_strFolder + L"Copy.lang";
    ASSERT_TRUE(m_config.SaveLanguageFile(strCopy));
    // FALSE is no sign of lost texts here; the comparison below finds them intact.
    EXPECT_FALSE(m_config.LoadLanguageFile(strCopy, FALSE));
    ASSERT_EQ(loaded.size(), m_config.m_mapLanguageText.size());
    // The subscript adds an empty text for a missing key, which then fails the comparison unless
    // the loaded text is empty too.
    for (const auto& [key, text] : loaded)
        ASSERT_STREQ(text.m_strText, m_config.m_mapLanguageText[key].m_strText) << key;
}

// The messages of a refused range configuration and integration setting come in the chosen
// language.
TEST_F(ShippedLanguageTest, RefusalMessagesComeInTheChosenLanguage)
{
    // The %s stays in the expected texts: LoadMessageText hands back the message before an
    // instrument name is filled in.
    static const struct
    {
        UINT nId;
        const wchar_t* pszEnglish;
        const wchar_t* pszJapanese;
    } cases[] = {
        {620, L"The instrument did not accept the range configuration.\nThe settings it holds are shown.",
         L"\x6A5F\x5668\x304C\x30EC\x30F3\x30B8\x69CB\x6210\x3092\x53D7\x3051\x4ED8\x3051\x307E\x305B\x3093"
         L"\x3067\x3057\x305F\x3002\n\x6A5F\x5668\x304C\x4FDD\x6301\x3057\x3066\x3044\x308B\x8A2D\x5B9A\x3092"
         L"\x8868\x793A\x3057\x307E\x3059\x3002"},
        {621, L"The integration setting was not accepted by instrument %s.",
         L"\x7A4D\x7B97\x8A2D\x5B9A\x306F\x6A5F\x5668 %s \x306B\x53D7\x3051\x4ED8\x3051\x3089\x308C\x307E"
         L"\x305B\x3093\x3067\x3057\x305F\x3002"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nId);
        // Japanese is loaded over English in the same objects, so a message kept from the first
        // pass would fail the second.
        for (const auto& [pszFile, pszText] : {std::pair{L"English.lang", c.pszEnglish}, std::pair{L"Japanese.lang", c.pszJapanese}})
        {
            m_config.LoadLanguageFile(shipped(pszFile), FALSE);
            // The load fills m_config, while the message is asked of m_app; this call carries the
            // new language across in between.
            m_app.UpdateLanguageText(TRUE);
            CString strText;
            EXPECT_TRUE(m_app.LoadMessageText(strText, c.nId)) << pszFile;
            EXPECT_STREQ(pszText, strText) << pszFile;
        }
    }
}
}
