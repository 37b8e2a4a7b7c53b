/*
 * Asks the user through a warning note whether the settings step still has to be announced, and
 * turns the tick box into the dialog's result.
 */
#include "pages/ConnectMessageBox.h"

#include "display/DialogText.h"
#include "framework/DataExchange.h"
#include "resources/pages/PagesResource.h"

namespace
{

const DialogTextRow kTexts[] = {
    {IDC_NOTE_TEXT, eLanguageGroup_Message, 312},
    {IDC_NOTE_DONT_SHOW, eLanguageGroup_Message, 313},
};
const wchar_t kDefaultNote[] =
    L"You want to connect non-USB-TMC, settings are required.\nTo display the setting dialog.";

} // namespace

CConnectMessageBox::CConnectMessageBox() : CDialog(IDD_CONNECT_MESSAGE) {}

void CConnectMessageBox::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NOTE_ICON, m_staticIcon);
    DDX_Check(pDX, IDC_NOTE_DONT_SHOW, m_bDontShow);
}

BOOL CConnectMessageBox::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches m_staticIcon, so the icon can
    // only be set after it.
    CDialog::OnInitDialog();
    m_staticIcon.SetIcon(::LoadIconW(nullptr, IDI_WARNING));
    SetDlgItemText(IDC_NOTE_TEXT, kDefaultNote);
    SetDialogTexts(*this, kTexts);
    return TRUE;
}

void CConnectMessageBox::OnOK()
{
    // Brings the tick into m_bDontShow; without it the test below would see the old value.
    UpdateData(TRUE);
    if (m_bDontShow)
        EndDialog(IDOK);
    else
        EndDialog(IDCANCEL);
}
