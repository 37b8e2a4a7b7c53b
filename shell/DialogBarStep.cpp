#include "shell/DialogBarStep.h"

#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "resources/resource.h"
#include "shell/VoltaryxApp.h"

namespace
{
constexpr int kTitleIconSize = 24;

const StepTitleRow kConnectTitle = {IDB_TITLE_CONNECT, IDI_TITLE_CONNECT, eLanguageGroup_Connect, kStepTitleTextId,
                                    L"Connect"};
const StepTitleRow kFileTitle = {IDB_TITLE_FILE, IDI_TITLE_FILE, eLanguageGroup_File, kStepTitleTextId, L"File"};
const StepTitleRow kExitTitle = {IDB_TITLE_EXIT, IDI_TITLE_EXIT, eLanguageGroup_Exit, kStepTitleTextId, L"Exit"};
}

CDialogBarConnect::CDialogBarConnect() : CDialogBarStep(kConnectTitle)
{
}

CDialogBarFile::CDialogBarFile() : CDialogBarStep(kFileTitle)
{
}

CDialogBarExit::CDialogBarExit() : CDialogBarStep(kExitTitle)
{
}

BOOL CDialogBarStep::OnInitDialog()
{
    CDialogBar::OnInitDialog();
    m_wndTitle.SubclassDlgItem(IDC_BAR_TITLE, this);
    updateTitle();
    return TRUE;
}

void CDialogBarStep::updateTitle()
{
    if (!m_wndTitle.GetSafeHwnd())
        return;
    StaticImageInfo info;
    info.nImageID = static_cast<int>(m_title.m_nImageId);
    info.nIconID = static_cast<int>(m_title.m_nIconId);
    info.nIconWidth = kTitleIconSize;
    info.nIconHeight = kTitleIconSize;
    info.strText = VxGetShellApp()->m_ConfigData.GetLanguageText(m_title.m_nGroup, m_title.m_nTextId);
    if (info.strText.IsEmpty())
        info.strText = m_title.m_pszDefault;
    m_wndTitle.GetClientRect(&info.rcText);
    m_wndTitle.SetImageInfo(info);
}

LRESULT CDialogBarStep::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == eMessage_DialogBarActivate || message == eMessage_DialogBarDeactivate)
        return 1;
    return CDialogBar::WindowProc(message, wParam, lParam);
}
