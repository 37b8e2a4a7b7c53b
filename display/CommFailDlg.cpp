/*
 * Shows a warning note that does not block the program. ShowNote replaces the held note with a new
 * one, and the holder's unique_ptr owns the object for as long as the note exists.
 */
#include "display/CommFailDlg.h"

#include "core/AppServices.h"
#include "framework/DataExchange.h"
#include "resources/display/DisplayResource.h"

namespace {

constexpr UINT kTitleString = 128;  // the program's title

}  // namespace

CCommFailDlg::CCommFailDlg(CWnd* pOwner, const CString& strMessage, const CString& strCaption)
    : CDialog(IDD_COMM_FAIL, pOwner),
      m_hOwner(pOwner ? pOwner->GetSafeHwnd() : nullptr),
      m_nTemplate(IDD_COMM_FAIL),
      m_strMessage(strMessage),
      m_strCaption(strCaption)
{
}

BOOL CCommFailDlg::Create()
{
    // The owner is kept as a handle and looked up again here, since creation is a separate step
    // after construction.
    return CDialog::Create(m_nTemplate, CWnd::FromHandle(m_hOwner));
}

void CCommFailDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MESSAGE_ICON, m_staticIcon);
    DDX_Text(pDX, IDC_MESSAGE, m_strMessage);
}

BOOL CCommFailDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    m_hIcon = ::LoadIconW(nullptr, IDI_WARNING);
    m_staticIcon.SetIcon(m_hIcon);
    UpdateData(FALSE);
    CenterWindow();
    return TRUE;
}

void CCommFailDlg::ShowNote(std::unique_ptr<CWnd>& pHeld, UINT nTextId)
{
    // The old note goes before the number is tested, so 0 simply closes it and two notes never
    // stand side by side.
    pHeld.reset();
    if (nTextId == 0)
        return;
    CAppServices* pApp = VxGetApp();
    CString strText;
    if (pApp)
        pApp->LoadMessageText(strText, nTextId);
    CString strCaption;
    strCaption.LoadString(kTitleString);
    HWND hOwner = pApp && ::IsWindow(pApp->m_hMainWnd) ? pApp->m_hMainWnd : ::GetDesktopWindow();
    auto pNote = std::make_unique<CCommFailDlg>(CWnd::FromHandle(hOwner), strText, strCaption);
    // The note is handed over only once its window exists; if creation fails it is destroyed here
    // and pHeld stays empty.
    if (pNote->Create())
        pHeld = std::move(pNote);
}
