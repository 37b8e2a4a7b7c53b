/*
 * Runs a dialog that edits an integration mode and an hour, minute and second timer. OnInitDialog
 * prepares texts and spin ranges, then getParam fills the controls from the equipment in slot 0.
 * OK goes through setParam, which checks the timer total and then passes the request to each slot
 * that has a driver. A refused request is reported but does not keep the dialog open; only a
 * failed check does.
 */
#include "display/IntegSetupDlg.h"

#include "core/AppServices.h"
#include "core/ConfigData.h"
#include "display/DialogText.h"
#include "display/EquipmentLookup.h"
#include "display/TimeFields.h"
#include "drivers/Equipment.h"
#include "framework/CommonControls.h"
#include "framework/DataExchange.h"
#include "resources/dialogs/DialogsResource.h"

namespace
{
const DialogTextRow kTexts[] = {
    {0, eLanguageGroup_Integration, 255},
    {IDC_STATIC_INTEG_MODE, eLanguageGroup_Integration, 256},
    {IDC_COMBO_INTEG_MODE, eLanguageGroup_Integration, 257},
    {IDC_COMBO_INTEG_MODE, eLanguageGroup_Integration, 258},
    {IDC_STATIC_INTEG_TIMER, eLanguageGroup_Integration, 259},
    kOkTextRow,
    kCancelTextRow,
};

constexpr int kMaxHours = 10000;
constexpr int kMessageTimerOutOfRange = 20002;
constexpr UINT kModeAndTimer = eIntegrate_Mode | eIntegrate_Timer;
constexpr LPCWSTR kClassName = L"CIntegSetupDlg";
}

CIntegSetupDlg::CIntegSetupDlg(CWnd* pParent) : CDialog(IDD_INTEG_SETUP, pParent)
{
}

BEGIN_MESSAGE_MAP(CIntegSetupDlg, CDialog)
    ON_BN_CLICKED(IDOK, &ThisClass::OnBnClickedOk)
END_MESSAGE_MAP()

void CIntegSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_HourMinuteSecond(pDX, IDC_EDIT_HOUR, IDC_EDIT_MINUTE, IDC_EDIT_SECOND, m_nHour, m_nMinute, m_nSecond,
                         kMaxHours);
}

BOOL CIntegSetupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    initializeText();
    const int kRanges[][2] = {
        {IDC_SPIN_HOUR, kMaxHours}, {IDC_SPIN_MINUTE, kTimeFieldMaxMinutes}, {IDC_SPIN_SECOND, kTimeFieldMaxMinutes}};
    for (const auto& range : kRanges)
        static_cast<CSpinButtonCtrl*>(GetDlgItem(range[0]))->SetRange32(0, range[1]);
    // Comes after initializeText, because a mode can only be selected once the combo box has its
    // entries.
    getParam();
    return TRUE;
}

void CIntegSetupDlg::initializeText()
{
    SendDlgItemMessage(IDC_COMBO_INTEG_MODE, CB_RESETCONTENT);
    SetDialogTexts(*this, kTexts);
}

void CIntegSetupDlg::getParam()
{
    // Without a driver in slot 0 the combo box stays without a selection and the time members keep
    // their values.
    CEquipment* pDriver = LookupEquipment(0, kClassName, L"getParam");
    if (pDriver == nullptr)
        return;
    IntegrateParam param;
    param.m_nMask = kModeAndTimer;
    pDriver->GetIntegrate(param);
    SendDlgItemMessage(IDC_COMBO_INTEG_MODE, CB_SETCURSEL, static_cast<WPARAM>(param.m_nMode));
    m_nHour = param.m_nHour;
    m_nMinute = param.m_nMinute;
    m_nSecond = param.m_nSecond;
    UpdateData(FALSE);
}

bool CIntegSetupDlg::setParam()
{
    if (!UpdateData(TRUE))
        return false;
    // The hour limit alone still lets 10000:00:01 through, so the sum is checked: 10000 hours give
    // 36000000 and pass, one second more is rejected.
    if ((m_nHour * 60 + m_nMinute) * 60 + m_nSecond > kMaxTimerSeconds)
    {
        VxGetApp()->ShowMessage(kMessageTimerOutOfRange, MB_ICONERROR);
        return false;
    }
    IntegrateParam param;
    const int nMode = static_cast<int>(SendDlgItemMessage(IDC_COMBO_INTEG_MODE, CB_GETCURSEL));
    // Without a chosen mode only the timer is sent: -1 is no mode an instrument knows.
    param.m_nMask = nMode >= 0 ? kModeAndTimer : eIntegrate_Timer;
    param.m_nMode = nMode >= 0 ? nMode : 0;
    param.m_nHour = m_nHour;
    param.m_nMinute = m_nMinute;
    param.m_nSecond = m_nSecond;
    CString strRefused;
    const int nSlots = static_cast<int>(DisplayConfigData()->m_mapEquipment.size());
    for (int nSlot = 0; nSlot < nSlots; ++nSlot)
    {
        CEquipment* pDriver = FindEquipment(nSlot);
        if (pDriver == nullptr)
            continue;
        // A copy for each driver, so nothing it does to its request can reach the next one.
        IntegrateParam request = param;
        if (pDriver->SetIntegrate(request) != 0)
        {
            CString strSlot;
            // Slots are shown counted from 1: refusals by slots 0 and 2 read "1, 3".
            strSlot.Format(strRefused.IsEmpty() ? L"%d" : L", %d", nSlot + 1);
            strRefused += strSlot;
        }
    }
    if (!strRefused.IsEmpty())
    {
        CString strText;
        VxGetApp()->LoadMessageText(strText, IDS_INTEGRATE_REFUSED);
        // The text comes from a language file that the user may edit: it is no format, only its
        // place for the instruments is filled in.
        strText.Replace(L"%s", strRefused);
        VxGetApp()->ShowMessageText(strText, MB_ICONERROR);
    }
    // True even after refusals, since other instruments may already have taken the values.
    return true;
}

void CIntegSetupDlg::OnBnClickedOk()
{
    if (setParam())
        EndDialog(IDOK);
}
