// The Setting page's Display and D/A Output groups, and the rules that enable its controls by the
// instrument's options and the user's choices.
#include <algorithm>
#include <cwchar>
#include <iterator>

#include "drivers/Equipment.h"
#include "framework/Exceptions.h"
#include "pages/AssistantSetting.h"
#include "pages/AssistantSettingTables.h"
#include "resources/pages/SettingResource.h"
#include "shell/VoltaryxApp.h"

namespace
{

// Fills the four display areas and the D/A channel list, sends the user's changes in them to the
// driver, and works out which controls of the page are enabled. A change handler turns its control
// into a mask bit and passes it to an update method; when the driver answers with a nonzero
// result, a reset method reads its values back into the controls. Enabling takes a separate path:
// facts from the driver and the page go into a structure, a free function turns them into pairs of
// control and state, and the page applies these. Lists have to be filled before a selection is set
// in them, and enabling comes after both because it depends on area A's selection.
constexpr int kAreaCount = 4;
constexpr int kAreaShift = 3;        // the item bits of area a are those of area A shifted by 3 a
constexpr UINT kAreaMask = 0xE;      // function, element and order of area A
constexpr int kHarmonicOrderEntry = 3;  // "Order" in area A's harmonic item list
constexpr DWORD kLockElement = 4;    // item data: the element cell takes no choice
// The three parts of the rated time travel together: one of these bits in a mask makes
// updateDAOutput send hour, minute and second in a single call, since the limit applies to their
// total.
constexpr UINT kRatedMasks = eDAOutput_Hour | eDAOutput_Minute | eDAOutput_Second;
// Also read back from the list: updateDAOutput compares a row's element text with it to see that
// the row has no element.
const wchar_t kNoElement[] = L"---";

// The index in both arrays is the area number, which OnSelchangeDisplay turns into the shift of
// the mask, so the order A to D must stay.
const int kFunctionLists[] = {IDC_SET_FUNCTION_A, IDC_SET_FUNCTION_B, IDC_SET_FUNCTION_C, IDC_SET_FUNCTION_D};
const int kElementLists[] = {IDC_SET_ELEMENT_A, IDC_SET_ELEMENT_B, IDC_SET_ELEMENT_C, IDC_SET_ELEMENT_D};

bool locksElement(const CString& strItem)
{
    return strItem == L"MATH" || strItem == L"OFF";
}

// The area (0..3) whose item bits the mask holds, or -1.
int areaOfMask(UINT nMask)
{
    // The shifted masks are 0xE, 0x70, 0x380 and 0x1C00, which do not overlap. A mask of 0x10
    // therefore gives area 1. If bits of several areas are set, the lowest area wins; bit 0
    // belongs to none.
    for (int a = 0; a < kAreaCount; ++a)
    {
        if (nMask & (kAreaMask << (kAreaShift * a)))
            return a;
    }
    return -1;
}

} // namespace

// Starts from a locked row and unlocks it only when both positions are valid and the item takes an
// element. With items U, OFF and elements 1, 2, function 0 at position 1 gives "U", "2" and data
// 0; function 1 gives "OFF", "---" and kLockElement; function 5 gives "---" twice, locked.
DARowText MakeDARowText(const std::vector<CString>& items, const std::vector<CString>& elements, int nFunction,
                        int nElementPosition)
{
    DARowText row;
    row.strElement = kNoElement;
    row.dwItemData = kLockElement;
    // The size is cast to int so that a negative function is compared as signed and is not turned
    // into a huge unsigned value.
    if (nFunction < 0 || nFunction >= static_cast<int>(items.size()))
    {
        row.strFunction = kNoElement;
        return row;
    }
    row.strFunction = items[static_cast<size_t>(nFunction)];
    if (locksElement(row.strFunction) || nElementPosition < 0 || nElementPosition >= static_cast<int>(elements.size()))
        return row;
    row.strElement = elements[static_cast<size_t>(nElementPosition)];
    row.dwItemData = 0;
    return row;
}

// Touches no window and asks no driver, so the result depends on the facts alone. A new rule needs
// its fact set in enableControl as well.
std::vector<std::pair<int, bool>> SettingEnableStates(const SettingEnableFacts& facts)
{
    std::vector<std::pair<int, bool>> states;
    for (int r = 0; r < 4; ++r)
    {
        // With All chosen, element 1's value goes to the other elements too, so their edits are
        // closed. Each row holds three edits in the table: for r = 1 the loop handles entries 4
        // and 5, while entry 3, element 1, gets no state here.
        const bool bEach = facts.nScalingAll[r] == 0;
        const bool bSensorRow = r == 3;
        const bool bPresent = !bSensorRow || facts.bExternalSensor;
        states.push_back({kScalingEdits[3 * r + 1].nId, bEach && facts.bElement2 && bPresent});
        states.push_back({kScalingEdits[3 * r + 2].nId, bEach && facts.bElement3 && bPresent});
    }
    for (int nId : {IDC_SET_FUNCTION_D, IDC_SET_ELEMENT_D})
        states.push_back({nId, facts.nDisplayCount >= 4});
    // Area A offers either the element list or the order list: exactly one of the two is enabled,
    // and the order list only in display mode 1 with the Order entry selected.
    const bool bOrder = facts.nDisplayMode == 1 && facts.nFunctionA == kHarmonicOrderEntry;
    states.push_back({IDC_SET_ELEMENT_A, !bOrder});
    states.push_back({IDC_SET_ORDER_A, bOrder});
    for (int nId : {IDC_SET_DISPLAY_HARMONICS, IDC_SET_MAX_ORDER, IDC_SET_PLL, IDC_SET_THD})
        states.push_back({nId, facts.bHarmonics});
    for (int nId : {IDC_SET_DA_LIST, IDC_SET_PRESET_NORMAL, IDC_SET_PRESET_INTEGRATE, IDC_SET_RATED_HOUR,
                    IDC_SET_RATED_MINUTE, IDC_SET_RATED_SECOND, IDC_SET_RATED_HOUR_SPIN, IDC_SET_RATED_MINUTE_SPIN,
                    IDC_SET_RATED_SECOND_SPIN})
        states.push_back({nId, facts.bDAOutput});
    for (int nId : {IDC_SET_EXT_SENSOR, IDC_SET_SC_EACH, IDC_SET_SC_ALL, IDC_SET_SC1})
        states.push_back({nId, facts.bExternalSensor});
    return states;
}

void CAssistantSetting::initializeControl_Function()
{
    guarded(L"initializeControl_Function", [&] {
        CEquipment* pDriver = requireDriver(L"initializeControl_Function");
        for (int a = 0; a < kAreaCount; ++a)
        {
            std::vector<CString> names, units;
            pDriver->GetDisplayItemList(names, units, a, 0);
            m_cmbFunction[a].ResetContent();
            for (const CString& strName : names)
            {
                // Area D leaves out the two distortion items on an instrument without harmonics;
                // areas A to C take the driver's list as it comes.
                if (a == 3 && !pDriver->HasHarmonics() && (strName == L"Uthd" || strName == L"Ithd"))
                    continue;
                m_cmbFunction[a].AddString(strName);
            }
        }
        std::vector<CString> elements;
        // The element list depends on the display mode too, so a mode change has to run this whole
        // method again.
        pDriver->GetElementList(elements, m_nDisplayMode == 0 ? 1 : 0);
        for (CComboBox& list : m_cmbElement)
            FillComboBox(list, elements);
        // Refilling a list drops its selection, so the areas are read from the driver only once
        // all lists are full.
        for (int a = 0; a < kAreaCount; ++a)
            readDisplayArea(pDriver, a);
        UpdateData(FALSE);
    });
}

void CAssistantSetting::readDisplayArea(CEquipment* pDriver, int nArea)
{
    DisplayParam display;
    display.m_nMask = kAreaMask << (kAreaShift * nArea);
    // The -1 values mark fields as not answered. One that is still negative after the call leaves
    // its list's selection as it was.
    display.m_nFunction = -1;
    display.m_nElement = -1;
    display.m_nOrder = -1;
    pDriver->GetDisplay(display, -1);
    if (display.m_nFunction >= 0)
        m_cmbFunction[nArea].SetCurSel(display.m_nFunction);
    // The driver's element number is not used as a list position directly; updateDisplay applies
    // the opposite conversion when it sends.
    if (display.m_nElement >= 0)
        m_cmbElement[nArea].SetCurSel(pDriver->GetElementListIndex(display.m_nElement));
    if (display.m_nOrder >= 0 && nArea == 0)
        m_cmbOrder[0].SetCurSel(display.m_nOrder);
}

// Sends the one setting the mask names. A refusal restores just that setting through resetDisplay,
// and an accepted mode change rebuilds the lists and reads everything again.
void CAssistantSetting::updateDisplay(UINT nMask)
{
    CEquipment* pDriver = beginChange(L"updateDisplay");
    if (!pDriver)
        return;
    DisplayParam display;
    display.m_nMask = nMask;
    display.m_nHarmonics = m_nDisplayMode;
    display.m_nResolution = m_nResolution;
    const int nArea = areaOfMask(nMask);
    // A mask for the mode or the resolution belongs to no area, and the function, element and
    // order then keep the values DisplayParam starts with.
    if (nArea >= 0)
    {
        display.m_nFunction = m_cmbFunction[nArea].GetCurSel();
        display.m_nElement = pDriver->GetListIndexElement(m_cmbElement[nArea].GetCurSel());
        display.m_nOrder = m_cmbOrder[0].GetCurSel();
    }
    if (pDriver->SetDisplay(display, -1) != 0)
    {
        resetDisplay(nMask, pDriver);
        return;
    }
    if (nMask == eDisplay_Harmonics)
    {
        // The item lists differ between the modes.
        initializeControl_Function();
        // Mask 0 stands for everything; it has to follow the refill, because selections set
        // earlier would be lost with the old list contents.
        resetDisplay(0, pDriver);
    }
}

// Reads the driver's whole display state but takes over only what the mask names, so other
// controls keep their contents. Mask 0 takes over all of it.
void CAssistantSetting::resetDisplay(UINT nMask, CEquipment* pDriver)
{
    guarded(L"resetDisplay", [&] {
        DisplayParam display;
        display.m_nMask = 0xFFFF;
        pDriver->GetDisplay(display, -1);
        if (nMask == 0 || nMask == eDisplay_Harmonics)
            m_nDisplayMode = display.m_nHarmonics;
        if (nMask == 0 || nMask == eDisplay_Resolution)
            m_nResolution = display.m_nResolution;
        for (int a = 0; a < kAreaCount; ++a)
        {
            // The range runs from the area's lowest to its highest bit: for area 1 from 0x10 to
            // 0x40. A single-bit mask thus matches one area at most.
            const UINT nFirst = 0x2u << (kAreaShift * a);
            const UINT nLast = 0x8u << (kAreaShift * a);
            if (nMask == 0 || (nMask >= nFirst && nMask <= nLast))
                readDisplayArea(pDriver, a);
        }
        UpdateData(FALSE);
    });
}

void CAssistantSetting::OnBnClickedDisplayMode()
{
    CWaitCursor wait;
    updateDisplay(eDisplay_Harmonics);
    // Runs after a refusal as well, since updateDisplay may have put the old mode back, and the
    // choice between order and element list depends on it.
    enableControl();
}

void CAssistantSetting::OnSelchangeDisplay(UINT nID)
{
    for (int a = 0; a < kAreaCount; ++a)
    {
        const int nShift = kAreaShift * a;
        if (static_cast<int>(nID) == kFunctionLists[a])
        {
            updateDisplay(eDisplay_Function << nShift);
            // Only area A's function decides between the element list and the order list, so the
            // other areas need no new enabling.
            if (a == 0)
                enableControl();
        }
        else if (static_cast<int>(nID) == kElementLists[a])
        {
            updateDisplay(eDisplay_Element << nShift);
        }
    }
    if (nID == IDC_SET_ORDER_A)
        updateDisplay(eDisplay_Order);
}

// Takes the display mode and the Each/All choices from members, not from the controls. A caller
// reacting to a click must have transferred them with UpdateData(TRUE) first, as
// OnBnClickedScalingAll does.
void CAssistantSetting::enableControl()
{
    guarded(L"enableControl", [&] {
        CEquipment* pDriver = requireDriver(L"enableControl");
        SettingEnableFacts facts;
        // Elements count from 0 in the driver, so index 1 is element 2.
        facts.bElement2 = pDriver->HasElement(1);
        facts.bElement3 = pDriver->HasElement(2);
        facts.nDisplayCount = pDriver->GetDisplayCount();
        facts.bHarmonics = pDriver->HasHarmonics();
        facts.bDAOutput = pDriver->HasDAOutput();
        facts.bExternalSensor = pDriver->HasExternalSensor();
        for (int r = 0; r < 4; ++r)
            facts.nScalingAll[r] = m_nScalingAll[r];
        facts.nDisplayMode = m_nDisplayMode;
        facts.nFunctionA = m_cmbFunction[0].GetCurSel();
        for (const auto& [nId, bEnabled] : SettingEnableStates(facts))
        {
            if (CWnd* pControl = GetDlgItem(nId))
                pControl->EnableWindow(bEnabled);
        }
    });
}

// Fetches the item and element lists that the D/A rows index into. If either is empty it throws a
// CUserException, so a caller that gets past it can rely on both having entries.
void CAssistantSetting::daLists(CEquipment* pDriver, std::vector<CString>& items, std::vector<CString>& elements)
{
    std::vector<CString> units;
    pDriver->GetDisplayItemList(items, units, 4, 0x10);
    pDriver->GetElementList(elements, 1);
    if (items.empty() || elements.empty())
        AfxThrowUserException();
}

void CAssistantSetting::showDARows(CEquipment* pDriver, bool bInsert)
{
    std::vector<CString> items, elements;
    daLists(pDriver, items, elements);
    // Inserting expects an emptied list and adds one row per channel. Refreshing never adds rows:
    // with 20 channels and 12 rows, 12 rows are rewritten.
    const int nRows = bInsert ? pDriver->GetDAChannelCount()
                              : std::min(pDriver->GetDAChannelCount(), m_listDAOutput.GetItemCount());
    for (int ch = 0; ch < nRows; ++ch)
    {
        DAOutputParam da;
        da.m_nMask = eDAOutput_Function | eDAOutput_Element;
        da.m_nChannel = ch;
        pDriver->GetDAOutput(da);
        CString strChannel;
        // Channels are shown from 1 but addressed from 0.
        strChannel.Format(L"%d", ch + 1);
        if (bInsert)
            m_listDAOutput.InsertItem(ch, strChannel);
        else
            m_listDAOutput.SetItemText(ch, 0, strChannel);
        const DARowText row = MakeDARowText(items, elements, da.m_nFunction, pDriver->GetElementListIndex(da.m_nElement));
        m_listDAOutput.SetItemText(ch, 1, row.strFunction);
        m_listDAOutput.SetItemText(ch, 2, row.strElement);
        m_listDAOutput.SetItemData(ch, row.dwItemData);
    }
}

void CAssistantSetting::initializeControl_DAOutput()
{
    guarded(L"initializeControl_DAOutput", [&] {
        CEquipment* pDriver = requireDriver(L"initializeControl_DAOutput");
        std::vector<CString> items, elements;
        // showDARows fetches these lists again. Asking here first makes an empty list throw while
        // the old rows still stand and redrawing is still on.
        daLists(pDriver, items, elements);
        m_listDAOutput.SetRedraw(FALSE);
        m_listDAOutput.DeleteAllItems();
        showDARows(pDriver, true);
        m_listDAOutput.SetRedraw(TRUE);
    });
}

void CAssistantSetting::resetDAOutput(CEquipment* pDriver)
{
    guarded(L"resetDAOutput", [&] {
        DAOutputParam time;
        time.m_nMask = kRatedMasks;
        pDriver->GetDAOutput(time);
        m_nRatedHour = time.m_nHour;
        m_nRatedMinute = time.m_nMinute;
        m_nRatedSecond = time.m_nSecond;
        showDARows(pDriver, false);
        UpdateData(FALSE);
    });
}

// Handles three kinds of change: rated time, preset and a row's item. The first two are sent at
// once and ignore nRow; the item is rebuilt from the texts the row shows.
void CAssistantSetting::updateDAOutput(UINT nMask, int nRow)
{
    if (!UpdateData(TRUE))
        return;
    CEquipment* pDriver = lookup(L"updateDAOutput");
    if (!pDriver)
        return;
    DAOutputParam da;
    if (nMask & kRatedMasks)
    {
        // Computed in 64 bits so that large entries cannot overflow before the limit is checked. 1
        // h 30 min 15 s gives (60 + 30) * 60 + 15 = 5415.
        const long long llSeconds = (static_cast<long long>(m_nRatedHour) * 60 + m_nRatedMinute) * 60 + m_nRatedSecond;
        if (llSeconds > kRatedSecondsMax)
        {
            // One message per wrong entry: the flag stays set until the user edits the time again
            // or an item update gets through.
            if (!m_bRatedTimeWarned)
            {
                m_bRatedTimeWarned = 1;
                app().ShowMessage(20005, MB_ICONHAND);
            }
            return;
        }
        da.m_nMask = kRatedMasks;
        da.m_nHour = m_nRatedHour;
        da.m_nMinute = m_nRatedMinute;
        da.m_nSecond = m_nRatedSecond;
    }
    else if (nMask == eDAOutput_Preset || nMask == eDAOutput_PresetAlt)
    {
        da.m_nMask = nMask;
        da.m_nPreset = nMask == eDAOutput_Preset ? 0 : 1;
    }
    if (nMask != eDAOutput_Item)
    {
        if (pDriver->SetDAOutput(da) != 0)
            resetDAOutput(pDriver);
        return;
    }
    try
    {
        std::vector<CString> items, units;
        pDriver->GetDisplayItemList(items, units, 4, 0x10);
        if (items.empty())
            AfxThrowUserException();
        // Tested before the row's texts are read, because the row number becomes the channel
        // number.
        if (nRow < 0 || nRow >= pDriver->GetDAChannelCount())
            return;
        const CString strItem = m_listDAOutput.GetItemText(nRow, 1);
        const auto it = std::find(items.begin(), items.end(), strItem);
        da.m_nMask = eDAOutput_Item;
        da.m_nChannel = nRow;
        // The position in this list is the function number, so it must be fetched with the same
        // arguments as in daLists. A text not found is sent as function 0.
        da.m_nFunction = it == items.end() ? 0 : static_cast<int>(it - items.begin());
        if (locksElement(strItem))
        {
            m_listDAOutput.SetItemText(nRow, 2, kNoElement);
            m_listDAOutput.SetItemData(nRow, kLockElement);
        }
        else
        {
            // A row coming from MATH or OFF still shows "---". It gets element 1 here, before the
            // text is read again below for sending.
            if (m_listDAOutput.GetItemText(nRow, 2) == kNoElement)
                m_listDAOutput.SetItemText(nRow, 2, L"1");
            m_listDAOutput.SetItemData(nRow, 0);
        }
        const CString strElement = m_listDAOutput.GetItemText(nRow, 2);
        // Turns the shown text into the element number: "1" to 0, "2" to 1, SIGMA to 3. A locked
        // row sends 0.
        if (strElement == L"SIGMA")
            da.m_nElement = 3;
        else if (strElement == kNoElement)
            da.m_nElement = 0;
        else
            da.m_nElement = static_cast<int>(std::wcstol(strElement.GetString(), nullptr, 10)) - 1;
        if (pDriver->SetDAOutput(da) != 0)
            resetDAOutput(pDriver);
        m_bRatedTimeWarned = 0;
    }
    catch (CUserException* e)
    {
        // MFC throws its exceptions as pointers, and the handler that ends one has to delete it.
        e->Delete();
    }
}

void CAssistantSetting::OnBnClickedPresetNormal()
{
    updateDAOutput(eDAOutput_Preset, 0);
    // The preset can alter the channels' items, so the rows are rebuilt from the driver, whether
    // or not it took the preset.
    initializeControl_DAOutput();
}

void CAssistantSetting::OnBnClickedPresetIntegrate()
{
    updateDAOutput(eDAOutput_PresetAlt, 0);
    initializeControl_DAOutput();
}

void CAssistantSetting::OnRatedTimeChange(UINT)
{
    // Edits also report a change when the page itself fills them; such a change must not count as
    // the user's.
    if (m_bFilling)
        return;
    m_bRatedTimeCommitted = 0;
    m_bRatedTimeWarned = 0;
}

void CAssistantSetting::OnRatedTimeKillFocus(UINT nID)
{
    const bool bPending = m_bRatedTimeCommitted == 0;
    // Set before the update runs, so another loss of focus during it, for instance to the message
    // box, finds nothing pending and does not send twice.
    m_bRatedTimeCommitted = 1;
    if (!bPending)
        return;
    // Which of the three bits is chosen makes no difference to what is sent, as updateDAOutput
    // replaces it with the full rated time mask.
    const UINT nMask = nID == IDC_SET_RATED_HOUR ? eDAOutput_Hour
                       : nID == IDC_SET_RATED_MINUTE ? eDAOutput_Minute
                                                     : eDAOutput_Second;
    updateDAOutput(nMask, 0);
}
