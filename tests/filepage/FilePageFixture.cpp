/*
 * Runs the File page inside the program's frame and reads it back through its controls. Each test
 * begins with an empty folder, default sorting and No as the answer to questions. Tests that need
 * instruments call StartConnected before OpenFilePage; setting files are usually written before
 * the page opens, because it reads the folder then. The row and text helpers look the page up anew
 * at each call and use it unchecked, so they need the page to exist.
 */
#include "tests/filepage/FilePageFixture.h"

#include <commctrl.h>

#include "core/AppServices.h"
#include "drivers/Equipment.h"
#include "pages/AssistantConnect.h"
#include "tests/support/FileBytes.h"

int FilePageFixture::s_nQuestionAnswer = IDNO;

// Records the box, then answers by its button type. The mask drops icon and default-button bits:
// MB_YESNO with a question icon is 0x24, and 0x24 & 0x0F = 4 = MB_YESNO.
int WINAPI FilePageFixture::AnswerBox(HWND hOwner, LPCWSTR pszText, LPCWSTR pszCaption, UINT nType)
{
    RecordBox(hOwner, pszText, pszCaption, nType);
    return (nType & MB_TYPEMASK) == MB_YESNO ? s_nQuestionAnswer : IDOK;
}

void FilePageFixture::SetUp()
{
    PagesFixture::SetUp();
    VxSetMessageBox(&FilePageFixture::AnswerBox);
    // The answer and the sort settings are static or global and would otherwise carry over from
    // the previous test.
    s_nQuestionAnswer = IDNO;
    g_nFileSortColumn = 0;
    g_nFileSortOrder = 0;
    m_strFolder = BesideTest(L"filepage\\").GetString();
    DeleteFolderTree(m_strFolder.c_str());
    CreateDirectoryW(m_strFolder.c_str(), nullptr);
}

void FilePageFixture::TearDown()
{
    PagesFixture::TearDown();
    DeleteFolderTree(m_strFolder.c_str());
}

// A failed ASSERT leaves only this function; the calling test is marked failed but goes on.
void FilePageFixture::StartConnected(LPCWSTR pszModel, int nCount)
{
    ASSERT_TRUE(m_simulator.Start(pszModel, nCount));
    Start(eConnectKind_Ether);
    ASSERT_TRUE(PumpUntil([&] { return ConnectNewConnectionList().size() == static_cast<size_t>(nCount); }));
    ClickOnline();
    ASSERT_EQ(static_cast<size_t>(nCount), Config().m_mapEquipment.size());
    ExpectNoBox();
}

void FilePageFixture::OpenFilePage()
{
    // The location is set without the trailing backslash that m_strFolder keeps for building file
    // paths.
    Config().m_FileSetup.m_strLocation = m_strFolder.substr(0, m_strFolder.size() - 1).c_str();
    ShowStep(eAssistStep_File);
    ASSERT_NE(nullptr, Page());
    // The list is filled once the page's timer has set the pictures of the first file method.
    ASSERT_TRUE(PumpUntil([&] { return Page()->m_stcAppPicture.SendMessage(STM_GETICON) != 0; }, 5000));
    PumpMessages();
}

CAssistantFile* FilePageFixture::Page() const
{
    return dynamic_cast<CAssistantFile*>(m_pApp->GetView(eAssistStep_File, 0, 0));
}

std::wstring FilePageFixture::Rows() const
{
    std::wstring rows;
    for (int nRow = 0; nRow < RowCount(); ++nRow)
    {
        const std::wstring name = Cell(nRow, 5);
        rows += List().GetItemData(nRow) == SettingFileInfo::kMarkMismatch ? L"[" + name + L"] " : name + L" ";
    }
    return rows;
}

void FilePageFixture::SelectRow(int nRow)
{
    // Index -1 addresses every row, so the old selection is cleared first; SelectRow(-1) stops
    // there and leaves nothing selected.
    List().SetItemState(-1, 0, LVIS_SELECTED);
    if (nRow >= 0)
        List().SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    PumpMessages();
}

std::wstring FilePageFixture::Text(int nId) const
{
    CString strText;
    Page()->GetDlgItemText(nId, strText);
    return strText.GetString();
}

void FilePageFixture::SetText(int nId, LPCWSTR pszText)
{
    Page()->SetDlgItemText(nId, pszText);
    PumpMessages();
}

// The count is written as given, not taken from the list, so a header can claim 3 instruments and
// describe one. Each instrument needs three strings.
void FilePageFixture::WriteHeader(LPCWSTR pszName, int nConfigType, int nEquipmentNum,
                                  const std::vector<std::vector<std::wstring>>& instruments, LPCWSTR pszComment)
{
    // The full path matters: the profile functions look for a bare file name in the Windows
    // folder.
    const std::wstring path = FilePath(pszName);
    WritePrivateProfileStringW(L"SYSTEM", L"Version", L"1.00", path.c_str());
    WritePrivateProfileStringW(L"SYSTEM", L"ConfigType", std::to_wstring(nConfigType).c_str(), path.c_str());
    WritePrivateProfileStringW(L"SYSTEM", L"EquipmentNum", std::to_wstring(nEquipmentNum).c_str(), path.c_str());
    WritePrivateProfileStringW(L"SYSTEM", L"Comment", pszComment, path.c_str());
    for (size_t n = 0; n < instruments.size(); ++n)
    {
        const std::wstring section = L"EQVERSION" + std::to_wstring(n + 1);
        WritePrivateProfileStringW(section.c_str(), L"EqModel", instruments[n][0].c_str(), path.c_str());
        WritePrivateProfileStringW(section.c_str(), L"Option", instruments[n][1].c_str(), path.c_str());
        WritePrivateProfileStringW(section.c_str(), L"EqSerial", instruments[n][2].c_str(), path.c_str());
    }
}

// Joins the three parts ParseOption finds into the form a setting file's Option entry holds. A
// slot that is absent or has no driver gives an empty text.
std::wstring FilePageFixture::OptionKey(UINT nSlot)
{
    EquipmentParam param;
    if (!Config().GetEquipmentParam(nSlot, param) || !param.m_pEquipment)
        return L"";
    CString strSensor, strHarmonics, strDAOutput;
    param.m_pEquipment->ParseOption(param.m_pEquipment->GetOption(), &strSensor, &strHarmonics, &strDAOutput);
    return std::wstring(strSensor.GetString()) + L"," + strHarmonics.GetString() + L"," + strDAOutput.GetString();
}

std::wstring FilePageFixture::Serial(UINT nSlot)
{
    EquipmentParam param;
    if (!Config().GetEquipmentParam(nSlot, param) || !param.m_pEquipment)
        return L"";
    return param.m_pEquipment->GetSerial().GetString();
}
