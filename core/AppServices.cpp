/*
 * Holds the pointer to the application object and supplies message boxes, the serial port list and
 * neutral answers for what a derived class may override. ShowMessage turns a number into text
 * through LoadMessageText and hands it to ShowMessageText, which calls the replaceable box
 * function. UpdateLanguageText fills the text map read on that path; until it has run, texts come
 * from the string resources, and after a language change it must run again.
 */
#include "core/AppServices.h"

#include "core/LanguageTable.h"

namespace
{
constexpr UINT kIdTitle = 128;  // string resource: the program's name, caption of every box
constexpr UINT kMaxSerialPort = 3;

CAppServices* g_pApp = nullptr;
VX_MESSAGE_BOX g_pfnMessageBox = MessageBoxW;

struct MessageTextRow
{
    UINT m_nId;
    LanguageGroup m_nGroup;
    int m_nTextId;
};

// Message number -> language text; a number not listed comes from the string resources.
const MessageTextRow kMessageTextTable[] = {
    {10030, eLanguageGroup_Window, 14},  {10031, eLanguageGroup_Window, 15},  {10032, eLanguageGroup_Window, 16},
    {10033, eLanguageGroup_Window, 17},  {10034, eLanguageGroup_Window, 18},  {10035, eLanguageGroup_Window, 19},
    {1402, eLanguageGroup_Message, 304}, {600, eLanguageGroup_Message, 305},  {601, eLanguageGroup_Message, 306},
    {602, eLanguageGroup_Message, 307},  {603, eLanguageGroup_Message, 308},  {20001, eLanguageGroup_Message, 314},
    {20002, eLanguageGroup_Message, 315}, {20003, eLanguageGroup_Message, 316}, {20004, eLanguageGroup_Message, 317},
    {20005, eLanguageGroup_Message, 318}, {20006, eLanguageGroup_Message, 319}, {500, eLanguageGroup_Message, 320},
    {517, eLanguageGroup_Message, 321},  {501, eLanguageGroup_Message, 322},  {502, eLanguageGroup_Message, 323},
    {503, eLanguageGroup_Message, 324},  {504, eLanguageGroup_Message, 325},  {505, eLanguageGroup_Message, 326},
    {506, eLanguageGroup_Message, 327},  {508, eLanguageGroup_Message, 328},  {509, eLanguageGroup_Message, 329},
    {510, eLanguageGroup_Message, 330},  {511, eLanguageGroup_Message, 331},  {512, eLanguageGroup_Message, 332},
    {513, eLanguageGroup_Message, 333},  {604, eLanguageGroup_Message, 310},  {605, eLanguageGroup_Message, 311},
    {606, eLanguageGroup_Message, 334},  {607, eLanguageGroup_Message, 335},  {608, eLanguageGroup_Message, 336},
    {609, eLanguageGroup_Message, 337},  {610, eLanguageGroup_Message, 338},  {611, eLanguageGroup_Message, 339},
    {612, eLanguageGroup_Message, 340},  {613, eLanguageGroup_Message, 341},  {614, eLanguageGroup_Message, 342},
    {615, eLanguageGroup_Message, 343},  {514, eLanguageGroup_Message, 344},  {515, eLanguageGroup_Message, 345},
    {516, eLanguageGroup_Message, 346}, {620, eLanguageGroup_Message, 352}, {621, eLanguageGroup_Message, 353},
};
// Catches a row lost or added by accident; the count changes together with the table.
static_assert(sizeof(kMessageTextTable) / sizeof(kMessageTextTable[0]) == 48);
}

CAppServices::CAppServices()
{
    g_pApp = this;
}

CAppServices::~CAppServices()
{
    // A later object may have taken the pointer over; destroying an older one must not clear it.
    if (g_pApp == this)
        g_pApp = nullptr;
}

int CAppServices::GetMeasureState() const
{
    return 0;
}

BOOL CAppServices::LoadMessageText(CString& strText, UINT nId) const
{
    // A number without an entry, such as one whose language text was empty, goes on to the string
    // resource.
    auto it = m_mapMessageText.find(nId);
    if (it != m_mapMessageText.end())
    {
        strText = it->second;
        return TRUE;
    }
    return strText.LoadString(nId);
}

int CAppServices::ShowMessage(UINT nId, UINT nType)
{
    CString strText;
    LoadMessageText(strText, nId);
    return ShowMessageText(strText, nType);
}

int CAppServices::ShowMessageText(const CString& strText, UINT nType, HWND hOwner)
{
    CString strCaption;
    strCaption.LoadString(kIdTitle);
    // The stored window handle may outlive its window, so it is tested before it serves as owner.
    if (!hOwner)
        hOwner = (m_hMainWnd && IsWindow(m_hMainWnd)) ? m_hMainWnd : GetDesktopWindow();
    return g_pfnMessageBox(hOwner, strText, strCaption, nType);
}

void CAppServices::GetSerialPortList(std::vector<int>& ports)
{
    HKEY hKey = nullptr;
    // Without the key the list stays as the caller passed it.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return;
    DWORD dwValues = 0;
    DWORD dwMaxName = 0;
    DWORD dwMaxData = 0;
    if (RegQueryInfoKeyW(hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &dwValues, &dwMaxName,
                         &dwMaxData, nullptr, nullptr) == ERROR_SUCCESS)
    {
        // The longest name is reported without its terminator, hence one more character.
        std::vector<wchar_t> name(dwMaxName + 1);
        // Room for a terminator the stored data may lack.
        std::vector<BYTE> data(dwMaxData + 2 * sizeof(wchar_t));
        for (DWORD i = 0; i < dwValues; ++i)
        {
            // Both sizes are in and out values and must be set again for each entry. The data size
            // leaves out the last two bytes of the buffer, so these stay zero: with a longest
            // value of 10 bytes the buffer has 14 and the call may fill 12.
            DWORD dwName = static_cast<DWORD>(name.size());
            DWORD dwData = static_cast<DWORD>(data.size() - sizeof(wchar_t));
            DWORD dwType = 0;
            // Clears what a longer earlier value left, so the text ends where this value ends.
            std::fill(data.begin(), data.end(), 0);
            if (RegEnumValueW(hKey, i, name.data(), &dwName, nullptr, &dwType, data.data(), &dwData) != ERROR_SUCCESS ||
                dwType != REG_SZ)
                continue;
            const CString strPort(reinterpret_cast<LPCWSTR>(data.data()));
            // Skips three letters: COM2 gives 2. COM12 gives 12 and is left out by the range test,
            // as is a name with no number there, which gives 0.
            const int nPort = _wtoi(strPort.Mid(3));
            if (nPort >= 1 && nPort <= static_cast<int>(kMaxSerialPort))
                ports.push_back(nPort);
        }
    }
    RegCloseKey(hKey);
}

void CAppServices::UpdateLanguageText(BOOL bStartup)
{
    // Clearing first drops the texts of the previous language. A text that is empty in the new one
    // gets no entry, so LoadMessageText falls back to the string resource.
    m_mapMessageText.clear();
    for (const MessageTextRow& row : kMessageTextTable)
    {
        CString strText = GetConfigData().GetLanguageText(row.m_nGroup, row.m_nTextId);
        if (!strText.IsEmpty())
            m_mapMessageText[row.m_nId] = strText;
    }
}

std::unique_ptr<CLoadProgress> CAppServices::CreateLoadProgress(const RECT&, HWND, UINT)
{
    return nullptr;
}

CAppServices* VxGetApp()
{
    return g_pApp;
}

VX_MESSAGE_BOX VxSetMessageBox(VX_MESSAGE_BOX pfnMessageBox)
{
    VX_MESSAGE_BOX pfnPrevious = g_pfnMessageBox;
    // The pointer is never null, so ShowMessageText can call it unchecked.
    g_pfnMessageBox = pfnMessageBox ? pfnMessageBox : MessageBoxW;
    return pfnPrevious;
}

bool CAppServices::GetRangePositions(int, int&, int&)
{
    return false;
}

bool CAppServices::BrowseFolder(HWND, CString&)
{
    return false;
}
