#include "shell/DialogBarEquipment.h"

#include "framework/DataExchange.h"
#include "framework/MessageCrackers.h"
#include "framework/Module.h"
#include "resources/resource.h"
#include "shell/VoltaryxApp.h"

namespace
{
const UINT kRadioIds[kEquipmentSlotCount] = {IDC_RADIO_EQUIPMENT1, IDC_RADIO_EQUIPMENT2, IDC_RADIO_EQUIPMENT3,
                                             IDC_RADIO_EQUIPMENT4};
const UINT kIconIds[kEquipmentSlotCount] = {IDC_ICON_EQUIPMENT1, IDC_ICON_EQUIPMENT2, IDC_ICON_EQUIPMENT3,
                                            IDC_ICON_EQUIPMENT4};
constexpr int kSmallIconSize = 24;

// By slot: small enabled, small greyed, large enabled, large greyed; first and second style.
struct SlotIconRow
{
    UINT m_nIcons[2][4];
};
const SlotIconRow kSlotIcons[kEquipmentSlotCount] = {
    {{{IDI_EQUIPMENT1_SMALL, IDI_EQUIPMENT1_SMALL_OFF, IDI_EQUIPMENT1_LARGE, IDI_EQUIPMENT1_LARGE_OFF},
      {IDI_EQUIPMENT1_SMALL_MULTI, IDI_EQUIPMENT1_SMALL_MULTI_OFF, IDI_EQUIPMENT1_LARGE_MULTI,
       IDI_EQUIPMENT1_LARGE_MULTI_OFF}}},
    {{{IDI_EQUIPMENT2_SMALL, IDI_EQUIPMENT2_SMALL_OFF, IDI_EQUIPMENT2_LARGE, IDI_EQUIPMENT2_LARGE_OFF},
      {IDI_EQUIPMENT2_SMALL_MULTI, IDI_EQUIPMENT2_SMALL_MULTI_OFF, IDI_EQUIPMENT2_LARGE_MULTI,
       IDI_EQUIPMENT2_LARGE_MULTI_OFF}}},
    {{{IDI_EQUIPMENT3_SMALL, IDI_EQUIPMENT3_SMALL_OFF, IDI_EQUIPMENT3_LARGE, IDI_EQUIPMENT3_LARGE_OFF},
      {IDI_EQUIPMENT3_SMALL_MULTI, IDI_EQUIPMENT3_SMALL_MULTI_OFF, IDI_EQUIPMENT3_LARGE_MULTI,
       IDI_EQUIPMENT3_LARGE_MULTI_OFF}}},
    {{{IDI_EQUIPMENT4_SMALL, IDI_EQUIPMENT4_SMALL_OFF, IDI_EQUIPMENT4_LARGE, IDI_EQUIPMENT4_LARGE_OFF},
      {IDI_EQUIPMENT4_SMALL_MULTI, IDI_EQUIPMENT4_SMALL_MULTI_OFF, IDI_EQUIPMENT4_LARGE_MULTI,
       IDI_EQUIPMENT4_LARGE_MULTI_OFF}}},
};

int slotOfId(const UINT (&ids)[kEquipmentSlotCount], UINT nId)
{
    for (int k = 0; k < kEquipmentSlotCount; ++k)
    {
        if (ids[k] == nId)
            return k;
    }
    return -1;
}
}

bool IsMultiElementModel(int nKind)
{
    return nKind == eEquipmentKind_VQ57 || nKind == eEquipmentKind_VQ58 || nKind == eEquipmentKind_VQ57N ||
           nKind == eEquipmentKind_VQ58N;
}

UINT EquipmentIconId(int nSlot, int nKind, bool bLarge, bool bEnabled)
{
    if (nSlot < 0 || nSlot >= kEquipmentSlotCount)
        return 0;
    return kSlotIcons[nSlot].m_nIcons[IsMultiElementModel(nKind) ? 1 : 0][(bLarge ? 2 : 0) + (bEnabled ? 0 : 1)];
}

BEGIN_MESSAGE_MAP(CDialogBarEquipment, CDialogBarStep)
    ON_COMMAND_RANGE(IDC_RADIO_EQUIPMENT1, IDC_RADIO_EQUIPMENT4, &CDialogBarEquipment::OnBnClickedRadioEquipment)
    ON_COMMAND_RANGE(IDC_ICON_EQUIPMENT1, IDC_ICON_EQUIPMENT4, &CDialogBarEquipment::OnStnClickedIconEquipment)
END_MESSAGE_MAP()

CDialogBarEquipment::~CDialogBarEquipment()
{
    for (HICON hIcon : m_hIcon)
    {
        if (hIcon)
            DestroyIcon(hIcon);
    }
}

BOOL CDialogBarEquipment::OnInitDialog()
{
    CDialogBarStep::OnInitDialog();
    for (int k = 0; k < kEquipmentSlotCount; ++k)
        m_wndIcon[k].SubclassDlgItem(kIconIds[k], this);
    m_btnCopy.SubclassDlgItem(m_nCopyButtonId, this);
    UpdateData(FALSE);
    // The icons come when the bar is first shown.
    for (CStatic& icon : m_wndIcon)
        icon.SetIcon(nullptr);
    return TRUE;
}

void CDialogBarEquipment::DoDataExchange(CDataExchange* pDX)
{
    CDialogBarStep::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_RADIO_EQUIPMENT1, m_nEquipment);
}

BOOL CDialogBarEquipment::PreTranslateMessage(MSG* pMsg)
{
    // Only the arrow keys themselves: a mouse message may carry the same values in wParam.
    const bool bKey = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYDOWN ||
                      pMsg->message == WM_SYSKEYUP;
    if (bKey && pMsg->wParam >= VK_LEFT && pMsg->wParam <= VK_DOWN)
        return TRUE;
    return CDialogBarStep::PreTranslateMessage(pMsg);
}

int CDialogBarEquipment::slotKind(int nSlot)
{
    EquipmentParam entry;
    if (VxGetShellApp()->m_ConfigData.GetEquipmentParam(static_cast<UINT>(nSlot), entry))
        return entry.m_nEquipmentKind;
    return eEquipmentKind_None;
}

UINT CDialogBarEquipment::getCopyIconId(int nSlot, bool bEnabled) const
{
    return EquipmentIconId(nSlot, slotKind(nSlot), true, bEnabled);
}

void CDialogBarEquipment::updateEquipmentControls()
{
    const int nConfigured = static_cast<int>(VxGetShellApp()->m_ConfigData.m_mapEquipment.size());
    for (int k = 0; k < kEquipmentSlotCount; ++k)
    {
        const bool bEnabled = k < nConfigured;
        if (CWnd* pRadio = GetDlgItem(static_cast<int>(kRadioIds[k])))
            pRadio->EnableWindow(bEnabled);
        if (m_hIcon[k])
            DestroyIcon(m_hIcon[k]);
        m_hIcon[k] = static_cast<HICON>(LoadImageW(AfxGetResourceHandle(),
                                                   MAKEINTRESOURCEW(EquipmentIconId(k, slotKind(k), false, bEnabled)),
                                                   IMAGE_ICON, kSmallIconSize, kSmallIconSize, LR_DEFAULTCOLOR));
        if (m_wndIcon[k].GetSafeHwnd())
            m_wndIcon[k].SetIcon(m_hIcon[k]);
    }
    if (!m_btnCopy.GetSafeHwnd())
        return;
    // Instrument 1 pointing to the chosen one; greyed while instrument 1 itself is chosen.
    if (m_nEquipment == 0)
        m_btnCopy.SetIconPair(getCopyIconId(0, false), getCopyIconId(1, false));
    else
        m_btnCopy.SetIconPair(getCopyIconId(0, true), getCopyIconId(m_nEquipment, true));
}

void CDialogBarEquipment::OnBnClickedRadioEquipment(UINT nId)
{
    const int nSlot = slotOfId(kRadioIds, nId);
    if (nSlot < 0 || nSlot == m_nEquipment)
        return;
    m_nEquipment = nSlot;
    equipmentChosen(nSlot);
    UpdateData(FALSE);
}

void CDialogBarEquipment::OnStnClickedIconEquipment(UINT nId)
{
    selectEquipment(slotOfId(kIconIds, nId));
}

void CDialogBarEquipment::selectEquipment(int nSlot)
{
    if (nSlot < 0 || nSlot >= kEquipmentSlotCount)
        return;
    CWnd* pRadio = GetDlgItem(static_cast<int>(kRadioIds[nSlot]));
    if (pRadio && pRadio->IsWindowEnabled())
        OnBnClickedRadioEquipment(kRadioIds[nSlot]);
    for (int k = 0; k < kEquipmentSlotCount; ++k)
        CheckDlgButton(static_cast<int>(kRadioIds[k]), k == m_nEquipment ? BST_CHECKED : BST_UNCHECKED);
}
