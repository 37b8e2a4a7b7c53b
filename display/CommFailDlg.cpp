#include "display/CommFailDlg.h"

#include "core/AppServices.h"
#include "framework/DataExchange.h"
#include "resources/display/DisplayResource.h"

namespace {

constexpr UINT kTitleString = 128;  // the program's title

LPCWSTR systemIconOf(UINT nIconType)
{
    switch (nIconType & MB_ICONMASK)
    {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return IDI_WARNING;
    }
}

}  // namespace

CCommFailDlg::CCommFailDlg(CWnd* pOwner, const CString& strMessage, const CString& strCaption, UINT nIconType)
    : CDialog(IDD_COMM_FAIL, pOwner),
      m_hOwner(pOwner ? pOwner->GetSafeHwnd() : nullptr),
      m_nTemplate(IDD_COMM_FAIL),
      m_strMessage(strMessage),
      m_strCaption(strCaption),
      m_nIconType(nIconType)
{
}

BOOL CCommFailDlg::Create()
{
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
    m_hIcon = ::LoadIconW(nullptr, systemIconOf(m_nIconType));
    m_staticIcon.SetIcon(m_hIcon);
    UpdateData(FALSE);
    CenterWindow();
    return TRUE;
}

void CCommFailDlg::ShowNote(std::unique_ptr<CWnd>& pHeld, UINT nTextId, UINT nIconType)
{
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
    auto pNote = std::make_unique<CCommFailDlg>(CWnd::FromHandle(hOwner), strText, strCaption, nIconType);
    if (pNote->Create())
        pHeld = std::move(pNote);
}
