// The application object's message boxes, language refresh and serial port list.
#include "ConfigFixture.h"

#include <vector>

#include "drivers/Equipment.h"

namespace
{
struct RecordedBox
{
    HWND owner;
    CString text;
    CString caption;
    UINT type;
};

// File scope because recordBox is a plain callback with no user pointer; SetUp empties it so that
// no test sees the boxes of another.
std::vector<RecordedBox> g_boxes;

// Answers at once instead of opening a window, so the tests run unattended. The fixed IDYES also
// lets a test see that ShowMessage passes the handler's answer back.
int WINAPI recordBox(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType)
{
    // The two texts are copied into CString members, so the record stays valid after the caller's
    // buffers are gone.
    g_boxes.push_back({hOwner, pszText, pszCaption, nType});
    return IDYES;
}

class AppTest : public ConfigFixture
{
protected:
    void SetUp() override
    {
        ConfigFixture::SetUp();
        g_boxes.clear();
        m_pfnPrevious = VxSetMessageBox(recordBox);
    }
    void TearDown() override
    {
        // The handler goes back before the base class cleans up, so no later test ends up in
        // recordBox.
        VxSetMessageBox(m_pfnPrevious);
        ConfigFixture::TearDown();
    }

    VX_MESSAGE_BOX m_pfnPrevious = nullptr;
};

TEST_F(AppTest, StartValuesAndOneInstance)
{
    EXPECT_EQ(1, g_bSendRetry);
    EXPECT_EQ(&m_app, VxGetApp());
    EXPECT_EQ(0, m_app.m_bCommSetting);
    EXPECT_EQ(0, m_app.m_nBaudIndex);
    EXPECT_EQ(nullptr, m_app.m_pLoadProgress);
}

TEST_F(AppTest, MessagesShowTextsOfTheCurrentLanguage)
{
    // The doubled backslash puts the two characters \n into the file; the single \n are real line
    // breaks. The first case expects the escape to arrive as a line feed.
    WriteUnicodeFile(m_config.m_strLanguagePath + L"Test.lang",
                     L"[SYSTEM]\nLanguageDefault=0\n[MESSAGE]\nMessageError_ConfigSaving=\"Kaki\\nkomi\"\n");
    m_config.LoadLanguageFile(m_config.m_strLanguagePath + L"Test.lang", FALSE);
    m_app.UpdateLanguageText(TRUE);
    EXPECT_EQ(48u, m_app.m_mapMessageText.size());

    static const struct
    {
        const char* name;
        UINT id;
        const wchar_t* text;
    } cases[] = {
        {"file text", 504, L"Kaki\nkomi"},
        {"default text", 603, L"Integration is stopped. Reset the integration?"},
        {"view title", 10034, L"Trend"},
        {"language file message", 513, L"Can not be saved in the original language file."},
        {"no text anywhere", 777, L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_boxes.clear();
        EXPECT_EQ(IDYES, m_app.ShowMessage(c.id, MB_YESNO | MB_ICONQUESTION));
        ASSERT_EQ(1u, g_boxes.size());
        EXPECT_STREQ(c.text, g_boxes[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), g_boxes[0].type);
        // ShowMessage gets no owner here, and the desktop window is expected in its place.
        EXPECT_EQ(GetDesktopWindow(), g_boxes[0].owner);
    }
    CString strText = L"unchanged";
    EXPECT_FALSE(m_app.LoadMessageText(strText, 777));
    EXPECT_STREQ(L"unchanged", strText);
}

TEST_F(AppTest, SerialPortsFromTheDeviceMapUpToThree)
{
    HKEY hKey = nullptr;
    // Creating values below HKEY_LOCAL_MACHINE needs elevated rights; without them the test stops
    // here.
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr,
                                             REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey, nullptr));
    static const struct
    {
        const wchar_t* name;
        const wchar_t* data;
    } values[] = {{L"\\Device\\VxTest2", L"COM2"}, {L"\\Device\\VxTest9", L"COM9"}, {L"\\Device\\VxTestX", L"COMX"}};
    for (const auto& v : values)
        RegSetValueExW(hKey, v.name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.data),
                       static_cast<DWORD>((wcslen(v.data) + 1) * sizeof(wchar_t)));
    // Data stored without its terminator is read as the text it holds.
    const wchar_t kUnterminated[] = L"COM3";
    // The length leaves out the terminator: 4 characters of 2 bytes give 8 bytes.
    RegSetValueExW(hKey, L"\\Device\\VxTest3", 0, REG_SZ, reinterpret_cast<const BYTE*>(kUnterminated),
                   static_cast<DWORD>(wcslen(kUnterminated) * sizeof(wchar_t)));

    std::vector<int> ports;
    m_app.GetSerialPortList(ports);
    // The values are removed before the checks, so a failing check leaves none of them behind.
    for (const auto& v : values)
        RegDeleteValueW(hKey, v.name);
    RegDeleteValueW(hKey, L"\\Device\\VxTest3");
    RegCloseKey(hKey);

    // The machine may have ports of its own, so only 2 and 3 are required. COM9 is ruled out by
    // the range check below.
    EXPECT_NE(ports.end(), std::find(ports.begin(), ports.end(), 2));
    EXPECT_NE(ports.end(), std::find(ports.begin(), ports.end(), 3));
    for (int nPort : ports)
        EXPECT_TRUE(nPort >= 1 && nPort <= 3) << nPort;
}
}
