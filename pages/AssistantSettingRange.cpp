// The range area of the Setting page: the readouts, the step buttons, the range menus, the auto
// range and external sensor check boxes and the range configuration. Range commands run while
// the auto-range thread is paused, so that it does not step the range in between.
#include <algorithm>

#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "display/EquipmentLookup.h"
#include "display/RangeConfiguration.h"
#include "drivers/Equipment.h"
#include "measure/AutoRangeThread.h"
#include "pages/AssistantSetting.h"
#include "pages/AssistantSettingTables.h"
#include "resources/pages/SettingResource.h"
#include "shell/VoltaryxApp.h"

namespace
{

// Passed to the voltage readout only; the current readout passes 0 there and gives its unit
// instead.
constexpr BYTE kVoltageLamp = 1;

// The step of a request's step bits; explicit ranges have none.
bool stepOfMask(UINT nMask, bool bCurrent, RangeStep& step)
{
    // The four current step bits lie four places above the voltage ones, so after the shift one
    // set of tests serves both quantities. Should several bits be set, the first match in the
    // chain below wins.
    const UINT nBits = bCurrent ? nMask >> 4 : nMask;
    if (nBits & eRange_VoltageMax)
        step = eRangeStep_Highest;
    else if (nBits & eRange_VoltageUp)
        step = eRangeStep_Up;
    else if (nBits & eRange_VoltageDown)
        step = eRangeStep_Down;
    else if (nBits & eRange_VoltageMin)
        step = eRangeStep_Lowest;
    else
        return false;
    return true;
}

// The voltage list, or the current list of the input in use (direct or external sensor), and the
// configuration's mask of the rows allowed.
DWORD rangeList(CEquipment* pDriver, bool bCurrent, const RangeParam& range, const InputParam& input,
                std::vector<RangeEntry>& entries, std::vector<int>& rows)
{
    // Entry i, rows[i] and bit i of the returned mask describe the same range: the text to show,
    // the value the driver takes, and whether the configuration allows it.
    if (!bCurrent)
    {
        pDriver->GetVoltageRangeList(entries, rows);
        return static_cast<DWORD>(input.m_nVoltageEnable);
    }
    const bool bSensor = range.m_nCurrentExt == 1;
    pDriver->GetCurrentRangeList(entries, rows, bSensor ? 1 : 0);
    return static_cast<DWORD>(bSensor ? input.m_nExtEnable : input.m_nCurrentEnable);
}

} // namespace

// Finds the row a step should land on when only some rows are allowed. Example: rows {10, 11, 12,
// 13}, present 11, mask 0b1001, step Up. The target is position 2, which is not allowed; the
// searches find 0 below and 3 above, and since the step goes up, 13 is sent. An empty list or a
// mask without a usable row returns the choice as constructed.
ConfigRangeChoice ChooseConfigRange(const std::vector<int>& rows, int nPresent, DWORD dwAllowed, RangeStep step)
{
    ConfigRangeChoice choice;
    const int nCount = static_cast<int>(rows.size());
    if (nCount == 0)
        return choice;
    const int nMax = nCount - 1;
    const auto it = std::find(rows.begin(), rows.end(), nPresent);
    // A present range missing from the list gives nPos == nCount, one past the end. With 4 rows,
    // Up then aims at 5 and is clamped to 3, and Down aims at 3, so both start from the last row.
    const int nPos = static_cast<int>(it - rows.begin());
    const bool bUp = step == eRangeStep_Highest || step == eRangeStep_Up;
    int nTarget = step == eRangeStep_Highest ? nMax : step == eRangeStep_Up ? nPos + 1 : step == eRangeStep_Down ? nPos - 1 : 0;
    // Up on the last row and Down on the first stay where they are. If that row is allowed, the
    // same range is sent again as eSend, not eStay.
    nTarget = std::clamp(nTarget, 0, nMax);
    // The mask has 32 bits, and shifting by 32 or more is undefined, so rows from position 32 on
    // count as not allowed.
    auto allowed = [&](int nPosition) { return nPosition < 32 && (dwAllowed & (1u << nPosition)) != 0; };
    if (allowed(nTarget))
    {
        choice.nResult = ConfigRangeChoice::eSend;
        choice.nRange = rows[static_cast<size_t>(nTarget)];
        return choice;
    }
    int nBelow = -1;
    for (int p = nTarget - 1; p >= 0 && nBelow < 0; --p)
        nBelow = allowed(p) ? p : -1;
    int nAbove = -1;
    for (int p = nTarget + 1; p <= nMax && nAbove < 0; ++p)
        nAbove = allowed(p) ? p : -1;
    if (nBelow < 0 && nAbove < 0)
        return choice;
    // The search prefers the direction of the step and takes the other side only if nothing is
    // allowed there. Highest has no row above its target and so always looks below; Lowest
    // likewise always looks above.
    const int nChosen = bUp ? (nAbove >= 0 ? nAbove : nBelow) : (nBelow >= 0 ? nBelow : nAbove);
    choice.nRange = rows[static_cast<size_t>(nChosen)];
    // The fallback can lead back to the present range: rows {10, 11, 12}, present 11, only bit 1
    // set, step Up gives 11 again, and nothing needs sending.
    choice.nResult = choice.nRange == nPresent ? ConfigRangeChoice::eStay : ConfigRangeChoice::eSend;
    return choice;
}

void CAssistantSetting::showVoltageReadout(const RangeParam& range)
{
    m_wndDigital[0].SetDisplay(range.m_strVoltageRange, kVoltageLamp, 0);
}

void CAssistantSetting::showCurrentReadout(const RangeParam& range)
{
    m_wndDigital[1].SetDisplay(range.m_strCurrentRange, 0, static_cast<BYTE>(range.m_nCurrentUnit));
}

// Sets the members and the two readouts; the check boxes follow only when the caller runs
// UpdateData(FALSE).
void CAssistantSetting::showRange(const RangeParam& range)
{
    m_bVoltageAuto = range.m_nVoltageAuto != 0;
    m_bExtSensor = range.m_nCurrentExt != 0;
    m_bCurrentAuto = range.m_nCurrentAuto != 0;
    showVoltageReadout(range);
    showCurrentReadout(range);
}

// Brings the page back to what the driver reports, for use after a command was refused or could
// not be sent.
void CAssistantSetting::resetRange(CEquipment* pDriver)
{
    guarded(L"resetRange", [&] {
        RangeParam range;
        range.m_nMask = 0xFFFF;
        pDriver->GetRange(range);
        showRange(range);
        UpdateData(FALSE);
    });
}

// Without a thread there is nothing to pause, which counts as success. The wait is bounded, so
// callers have to handle false.
bool CAssistantSetting::pauseAutoRange()
{
    CAutoRangeThread* pThread = app().m_pAutoRangeThread;
    return !pThread || pThread->Pause(kAutoRangePauseMs);
}

void CAssistantSetting::resumeAutoRange()
{
    if (CAutoRangeThread* pThread = app().m_pAutoRangeThread)
        pThread->Resume();
}

void CAssistantSetting::updateVoltageRange(UINT nMask, int nValue)
{
    updateRange(false, nMask, nValue);
}

void CAssistantSetting::updateCurrentRange(UINT nMask, int nValue)
{
    updateRange(true, nMask, nValue);
}

// Common path of the step buttons and explicit ranges: pause the thread, fit the request to the
// configuration, send it, read back, resume. Each exit after pauseAutoRange calls resumeAutoRange,
// and a new exit must do so too, or the thread may stay paused.
void CAssistantSetting::updateRange(bool bCurrent, UINT nMask, int nValue)
{
    LPCWSTR pszMethod = bCurrent ? L"updateCurrentRange" : L"updateVoltageRange";
    CEquipment* pDriver = beginChange(pszMethod);
    if (!pDriver)
        return;
    if (!pauseAutoRange())
    {
        // The thread may be changing the range right now: nothing is sent, and the page shows
        // what the driver holds.
        WriteLog(eLogLevel_Error, L"CAutoRangeThread Pause", L"", kSettingClassName, pszMethod, L"Error");
        resumeAutoRange();
        resetRange(pDriver);
        return;
    }
    RangeParam request;
    request.m_nMask = nMask;
    // A reference into the request: when checkConfigRange writes its nValue, it fills the very
    // field that SetRange will read.
    int& nRange = bCurrent ? request.m_nCurrentRange : request.m_nVoltageRange;
    // Only an explicit range carries a value. The -1 passed by the step buttons is dropped here,
    // and the field keeps its constructed value.
    if (nMask == (bCurrent ? eRange_Current : eRange_Voltage))
        nRange = nValue;
    if (!checkConfigRange(bCurrent, request, nRange))
    {
        resumeAutoRange();
        return;
    }
    // SetRange returns 0 on success. The range is then read back, because a step request does not
    // say where it ended, and the auto flag is refreshed along with it. Only the quantity that was
    // changed is updated on the page.
    if (pDriver->SetRange(request) == 0)
    {
        request.m_nMask = 0xFFFF;
        pDriver->GetRange(request);
        if (bCurrent)
        {
            showCurrentReadout(request);
            m_bCurrentAuto = request.m_nCurrentAuto != 0;
        }
        else
        {
            showVoltageReadout(request);
            m_bVoltageAuto = request.m_nVoltageAuto != 0;
        }
        UpdateData(FALSE);
    }
    else
    {
        resetRange(pDriver);
    }
    resumeAutoRange();
}

bool CAssistantSetting::checkVoltageConfigRange(RangeParam& request, int& nValue)
{
    return checkConfigRange(false, request, nValue);
}

bool CAssistantSetting::checkCurrentConfigRange(RangeParam& request, int& nValue)
{
    return checkConfigRange(true, request, nValue);
}

// Returns true if the caller should send the request, which may have been rewritten from a step to
// an explicit range. False means send nothing: no driver, no allowed row, or already on the best
// allowed row. Only the case without an allowed row is logged here.
bool CAssistantSetting::checkConfigRange(bool bCurrent, RangeParam& request, int& nValue)
{
    LPCWSTR pszMethod = bCurrent ? L"checkCurrentConfigRange" : L"checkVoltageConfigRange";
    CEquipment* pDriver = lookup(pszMethod);
    if (!pDriver)
        return false;
    InputParam input;
    input.m_nMask = 0xFFFF;
    pDriver->GetInput(input);
    RangeParam range;
    range.m_nMask = 0xFFFF;
    pDriver->GetRange(range);
    RangeStep step = eRangeStep_Up;
    // Without a range configuration the driver does its own stepping. Explicit ranges also pass
    // unchanged; the menu has already greyed the rows that are not allowed.
    if (input.m_nRangeConfig == 0 || !stepOfMask(request.m_nMask, bCurrent, step))
        return true;
    std::vector<RangeEntry> entries;
    std::vector<int> rows;
    const DWORD dwAllowed = rangeList(pDriver, bCurrent, range, input, entries, rows);
    const ConfigRangeChoice choice =
        ChooseConfigRange(rows, bCurrent ? range.m_nCurrentRange : range.m_nVoltageRange, dwAllowed, step);
    if (choice.nResult == ConfigRangeChoice::eNoneAllowed)
        WriteLog(eLogLevel_Error, L"Range", L"", kSettingClassName, pszMethod, L"Error");
    if (choice.nResult != ConfigRangeChoice::eSend)
        return false;
    // The step bit gives way to an explicit range, so that the driver goes to the chosen row and
    // not simply to the next one.
    request.m_nMask = bCurrent ? eRange_Current : eRange_Voltage;
    nValue = choice.nRange;
    return true;
}

// Command nFirst + i stands for values[i], the range value to send. The vector is refilled each
// time the menu is built, so it matches the menu last shown; if there is no driver, it is left as
// it was.
bool CAssistantSetting::buildRangeMenu(CMenu& menu, bool bCurrent)
{
    CEquipment* pDriver = lookup(bCurrent ? L"OnBnClickedButtonMenu2" : L"OnBnClickedButtonMenu");
    if (!pDriver)
        return false;
    RangeParam range;
    range.m_nMask = 0xFFFF;
    pDriver->GetRange(range);
    InputParam input;
    input.m_nMask = 0xFFFF;
    pDriver->GetInput(input);
    std::vector<RangeEntry> entries;
    std::vector<int> rows;
    const DWORD dwAllowed = rangeList(pDriver, bCurrent, range, input, entries, rows);
    std::vector<int>& values = bCurrent ? m_vecCurrentRange : m_vecVoltageRange;
    const int nPresent = bCurrent ? range.m_nCurrentRange : range.m_nVoltageRange;
    // The commands of one menu must not reach into the other menu's block.
    const size_t nMax = std::min(entries.size(), static_cast<size_t>(bCurrent ? kCurrentMenuMax : kVoltageMenuMax));
    const UINT nFirst = bCurrent ? kCurrentMenuFirst : kVoltageMenuFirst;
    values.clear();
    for (size_t i = 0; i < nMax && i < rows.size(); ++i)
    {
        UINT nFlags = MF_STRING;
        // Rows are greyed only while the configuration is on. A mask of 0x5 leaves rows 0 and 2
        // usable and greys row 1. The test for 32 has to come before the shift.
        if (input.m_nRangeConfig != 0 && (i >= 32 || (dwAllowed & (1u << i)) == 0))
            nFlags |= MF_GRAYED | MF_DISABLED;
        if (rows[i] == nPresent)
            nFlags |= MF_CHECKED;
        menu.AppendMenu(nFlags, nFirst + i, entries[i].m_pszName);
        values.push_back(rows[i]);
    }
    return true;
}

void CAssistantSetting::OnBnClickedButtonMenu()
{
    CMenu menu;
    if (!menu.CreatePopupMenu() || !buildRangeMenu(menu, false))
        return;
    CRect rcButton;
    GetDlgItem(IDC_SET_VOLTAGE_MENU)->GetWindowRect(&rcButton);
    // Right alignment puts the menu's right edge at the button's left edge, with its top at the
    // button's bottom. The choice arrives later as a command message to this window.
    menu.TrackPopupMenu(TPM_RIGHTALIGN | TPM_RIGHTBUTTON, rcButton.left, rcButton.bottom, this);
}

void CAssistantSetting::OnBnClickedButtonMenu2()
{
    CMenu menu;
    if (!menu.CreatePopupMenu() || !buildRangeMenu(menu, true))
        return;
    CRect rcButton;
    GetDlgItem(IDC_SET_CURRENT_MENU)->GetWindowRect(&rcButton);
    menu.TrackPopupMenu(TPM_RIGHTALIGN | TPM_RIGHTBUTTON, rcButton.left, rcButton.bottom, this);
}

void CAssistantSetting::OnBnClickedRangeStep(UINT nID)
{
    switch (nID)
    {
    case IDC_SET_VOLTAGE_MAX: updateVoltageRange(eRange_VoltageMax, -1); break;
    case IDC_SET_VOLTAGE_UP: updateVoltageRange(eRange_VoltageUp, -1); break;
    case IDC_SET_VOLTAGE_DOWN: updateVoltageRange(eRange_VoltageDown, -1); break;
    case IDC_SET_VOLTAGE_MIN: updateVoltageRange(eRange_VoltageMin, -1); break;
    case IDC_SET_CURRENT_MAX: updateCurrentRange(eRange_CurrentMax, -1); break;
    case IDC_SET_CURRENT_UP: updateCurrentRange(eRange_CurrentUp, -1); break;
    case IDC_SET_CURRENT_DOWN: updateCurrentRange(eRange_CurrentDown, -1); break;
    case IDC_SET_CURRENT_MIN: updateCurrentRange(eRange_CurrentMin, -1); break;
    default: break;
    }
}

// The request carries the state of all three boxes, but nMask names the one that was clicked. If
// the driver refuses, the page is reset to the driver's state, which also takes back the click.
void CAssistantSetting::setRangeCheck(UINT nMask, LPCWSTR pszMethod)
{
    CEquipment* pDriver = beginChange(pszMethod);
    if (!pDriver)
        return;
    RangeParam range;
    range.m_nMask = nMask;
    range.m_nVoltageAuto = m_bVoltageAuto == 1 ? 1 : 0;
    range.m_nCurrentAuto = m_bCurrentAuto == 1 ? 1 : 0;
    range.m_nCurrentExt = m_bExtSensor == 1 ? 1 : 0;
    if (pDriver->SetRange(range) != 0)
    {
        resetRange(pDriver);
        return;
    }
    // An accepted auto box already shows its new state, so there is nothing more to refresh.
    if (nMask != eRange_CurrentExt)
        return;
    // The sensor brings its own ranges: show the one the driver reports now.
    range.m_nMask = 0xFFFF;
    pDriver->GetRange(range);
    showCurrentReadout(range);
    m_bExtSensor = range.m_nCurrentExt != 0;
    UpdateData(FALSE);
}

void CAssistantSetting::OnBnClickedCheckVolauto()
{
    setRangeCheck(eRange_VoltageAuto, L"OnBnClickedCheckVolauto");
}

void CAssistantSetting::OnBnClickedCheckCurauto()
{
    setRangeCheck(eRange_CurrentAuto, L"OnBnClickedCheckCurauto");
}

void CAssistantSetting::OnBnClickedCheckExtsensor()
{
    setRangeCheck(eRange_CurrentExt, L"OnBnClickedCheckExtsensor");
}

// Refreshes the readouts and auto boxes without UpdateData(FALSE), which would rewrite every
// control of the page that is bound to a member.
void CAssistantSetting::updateAutoRange()
{
    guarded(L"updateAutoRange", [&] {
        CEquipment* pDriver = requireDriver(L"updateAutoRange");
        RangeParam range;
        range.m_nMask = 0xFFFF;
        pDriver->GetRange(range);
        showVoltageReadout(range);
        showCurrentReadout(range);
        m_bVoltageAuto = range.m_nVoltageAuto == 1;
        m_bCurrentAuto = range.m_nCurrentAuto == 1;
        // Only the two boxes: an edit the user is typing in keeps its text.
        CheckDlgButton(IDC_SET_VOLTAGE_AUTO, m_bVoltageAuto ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_SET_CURRENT_AUTO, m_bCurrentAuto ? BST_CHECKED : BST_UNCHECKED);
    });
}

void CAssistantSetting::openRangeConfiguration(int nKind)
{
    if (CEquipment* pDriver = FindEquipment(m_nEquipment))
    {
        RangeParam range;
        range.m_nMask = 0xFFFF;
        pDriver->GetRange(range);
        // Kind 2 turns into kind 3 while the external sensor is in use. If no equipment is found,
        // the dialog opens with the kind the caller gave.
        if (nKind == 2 && range.m_nCurrentExt == 1)
            nKind = 3;
    }
    CRangeConfiguration dialog(nKind, this);
    if (dialog.DoModal() == IDCANCEL)
        return;
    // The configuration may have changed, so the controls are set up again. The reshow message is
    // posted, not sent, so it is handled only after this method has returned.
    CWaitCursor wait;
    initializeControl(false);
    initializeControl_Function();
    enableControl();
    PostMessage(eMessage_ReshowPage);
}
