// The Setting page's measure mode and its Setup, Averaging, Filter, Scaling, Memory, Harmonics
// and Utility groups: each change sends the one setting it names and shows the group as the
// driver holds it when the instrument refused it.
#include <cwchar>

#include "core/Format.h"
#include "core/PrivateMessages.h"
#include "drivers/Equipment.h"
#include "pages/AssistantSetting.h"
#include "pages/AssistantSettingTables.h"
#include "resources/pages/SettingResource.h"
#include "shell/VoltaryxApp.h"

namespace
{

// A scaling text as a number; a text that is none counts as 0.
double scalingValue(const CString& strText)
{
    // Reads the leading number and ignores what follows: "12.5x" gives 12.5 and "abc" gives 0.
    return std::wcstod(strText.GetString(), nullptr);
}

bool scalingInRange(double dValue)
{
    // Both limits are allowed values. A NaN, which wcstod can produce from text, fails both
    // comparisons and counts as out of range.
    return dValue >= kScalingMin && dValue <= kScalingMax;
}

// The Each/All row (0 VT, 1 CT, 2 scaling factor, 3 sensor ratio) of a value bit.
int scalingRow(UINT nMask)
{
    // The table holds three entries per row, one for each element. Entry 7 lies in row 7 / 3 = 2,
    // the scaling factor, and belongs to element 7 % 3 = 1, the second one.
    for (int k = 0; k < 12; ++k)
    {
        if (kScalingEdits[k].nMask == nMask)
            return k / 3;
    }
    return -1;
}

int scalingEditIndex(UINT nMask)
{
    for (int k = 0; k < 12; ++k)
    {
        if (kScalingEdits[k].nMask == nMask)
            return k;
    }
    // updateScaling takes -1 to mean that the mask names the on/off state and not a value.
    return -1;
}

int scalingEditOfControl(UINT nID)
{
    for (int k = 0; k < 12; ++k)
    {
        if (kScalingEdits[k].nId == static_cast<int>(nID))
            return k;
    }
    return -1;
}

} // namespace

void CAssistantSetting::changeMeasureMode()
{
    CEquipment* pDriver = beginChange(L"changeMeasureMode");
    if (!pDriver)
        return;
    SetupParam setup;
    setup.m_nMask = eSetup_MeasureMode;
    setup.m_nMeasureMode = m_nMeasureMode;
    if (pDriver->SetSetup(setup) == 0)
        return;
    // The structure still carries the measure mode mask, so the mode is what gets read back after
    // a refusal.
    pDriver->GetSetup(setup);
    m_nMeasureMode = setup.m_nMeasureMode;
    UpdateData(FALSE);
}

void CAssistantSetting::OnBnClickedMeasureMode()
{
    changeMeasureMode();
}

// Finds the current math entry by its item data, since the number the driver reports is not a list
// position. With item data 0, 2, 5 and a current value of 5, position 2 is selected.
void CAssistantSetting::selectMath(CEquipment* pDriver)
{
    std::vector<MathRow> rows;
    int nCurrent = 0;
    pDriver->GetMathList(rows, &nCurrent);
    int nSelect = 0;
    for (int i = 0; i < m_cmbMath.GetCount(); ++i)
    {
        if (static_cast<int>(m_cmbMath.GetItemData(i)) == nCurrent)
            nSelect = i;
    }
    // Without a match the first entry is selected; an empty list gets -1, which means no
    // selection.
    m_cmbMath.SetCurSel(m_cmbMath.GetCount() > 0 ? nSelect : -1);
}

// All the group's fields are filled from the controls, but the mask tells the driver which one is
// meant. A new control needs its own bit and a line in showSetup, or a refused change would stay
// on screen.
void CAssistantSetting::updateSetup(UINT nMask)
{
    CEquipment* pDriver = beginChange(L"updateSetup");
    if (!pDriver)
        return;
    SetupParam setup;
    setup.m_nMask = nMask;
    setup.m_nWiring = m_cmbWiring.GetCurSel();
    setup.m_nUpdateRate = m_cmbUpdateRate.GetCurSel();
    setup.m_nSyncSource = m_cmbSyncSrc.GetCurSel();
    const int nMath = m_cmbMath.GetCurSel();
    // Without a selection there is no item data to ask for, so 0 is sent.
    setup.m_nMath = nMath >= 0 ? static_cast<int>(m_cmbMath.GetItemData(nMath)) : 0;
    setup.m_nMaxHold = m_nMaxHold == 1 ? 1 : 0;
    if (pDriver->SetSetup(setup) != 0)
        resetSetup(pDriver);
}

// Reads the measure mode along with the group, so a refused setup change also refreshes the mode.
void CAssistantSetting::showSetup(CEquipment* pDriver)
{
    selectMath(pDriver);
    SetupParam setup;
    setup.m_nMask = 0xFFFF;
    pDriver->GetSetup(setup);
    m_nMeasureMode = setup.m_nMeasureMode;
    m_cmbWiring.SetCurSel(setup.m_nWiring);
    m_cmbUpdateRate.SetCurSel(setup.m_nUpdateRate);
    m_cmbSyncSrc.SetCurSel(setup.m_nSyncSource);
    m_nMaxHold = setup.m_nMaxHold;
}

void CAssistantSetting::resetSetup(CEquipment* pDriver)
{
    resetGroup(L"resetSetup", &CAssistantSetting::showSetup, pDriver);
}

void CAssistantSetting::updateAveraging(UINT nMask)
{
    CEquipment* pDriver = beginChange(L"updateAveraging");
    if (!pDriver)
        return;
    AveragingParam averaging;
    averaging.m_nMask = nMask;
    averaging.m_nState = m_nAveraging;
    // Type and count go out as list positions and come back as such in showAveraging, so the order
    // of the list entries has to match the driver's numbering.
    averaging.m_nType = m_cmbAvgType.GetCurSel();
    averaging.m_nCount = m_cmbAvgCount.GetCurSel();
    if (pDriver->SetAveraging(averaging) != 0)
        resetAveraging(pDriver);
}

void CAssistantSetting::showAveraging(CEquipment* pDriver)
{
    AveragingParam averaging;
    averaging.m_nMask = 0xFFFF;
    pDriver->GetAveraging(averaging);
    m_nAveraging = averaging.m_nState;
    m_cmbAvgType.SetCurSel(averaging.m_nType);
    m_cmbAvgCount.SetCurSel(averaging.m_nCount);
}

void CAssistantSetting::resetAveraging(CEquipment* pDriver)
{
    resetGroup(L"resetAveraging", &CAssistantSetting::showAveraging, pDriver);
}

void CAssistantSetting::updateFilter(UINT nMask)
{
    CEquipment* pDriver = beginChange(L"updateFilter");
    if (!pDriver)
        return;
    FilterParam filter;
    filter.m_nMask = nMask;
    filter.m_nLineFilter = m_nLineFilter;
    filter.m_nFreqFilter = m_nFreqFilter;
    if (pDriver->SetFilter(filter) != 0)
        resetFilter(pDriver);
}

// Sets members only. The filter radios show them after an UpdateData(FALSE), unlike the lists of
// other groups, which are selected directly.
void CAssistantSetting::showFilter(CEquipment* pDriver)
{
    FilterParam filter;
    filter.m_nMask = 0xFFFF;
    pDriver->GetFilter(filter);
    m_nLineFilter = filter.m_nLineFilter;
    m_nFreqFilter = filter.m_nFreqFilter;
}

void CAssistantSetting::resetFilter(CEquipment* pDriver)
{
    resetGroup(L"resetFilter", &CAssistantSetting::showFilter, pDriver);
}

// Does one of two jobs: checks all fitted edits without sending, or sends the setting the mask
// names. False means a value is out of range and nothing more; a missing driver or a refused
// setting returns true.
bool CAssistantSetting::updateScaling(UINT nMask, bool bCheckOnly)
{
    CEquipment* pDriver = beginChange(L"updateScaling");
    if (!pDriver)
        return true;
    if (bCheckOnly)
    {
        for (int k = 0; k < 12; ++k)
        {
            const int nElement = k % 3;
            const bool bSensor = k / 3 == 3;
            // Edits for elements or a sensor the instrument lacks are passed over, so whatever
            // they contain cannot fail the check.
            if (!pDriver->HasElement(nElement) || (bSensor && !pDriver->HasExternalSensor()))
                continue;
            if (!scalingInRange(scalingValue(scalingText(k))))
            {
                // The check shows its message regardless of the flag, then sets it, so that the
                // same bad value does not bring a second message when its edit loses focus.
                m_bScalingWarned = 1;
                app().ShowMessage(510, MB_ICONHAND);
                return false;
            }
        }
        return true;
    }
    const int nEdit = scalingEditIndex(nMask);
    double dValue = 0.0;
    // The range test comes before the driver is called, so a bad value stays in the edit for the
    // user to correct.
    if (nEdit >= 0)
    {
        dValue = scalingValue(scalingText(nEdit));
        if (!scalingInRange(dValue))
        {
            // Repeated attempts with the same bad text stay silent; OnScalingEditChange clears the
            // flag at the next keystroke.
            if (!m_bScalingWarned)
            {
                m_bScalingWarned = 1;
                app().ShowMessage(510, MB_ICONHAND);
            }
            return false;
        }
    }
    ScalingParam scaling;
    scaling.m_nMask = nMask;
    const int nRow = scalingRow(nMask);
    // A mask outside the value table has row -1, which must not be used as an index; the on/off
    // state is therefore sent with 0 here.
    scaling.m_bAllElements = nRow >= 0 && m_nScalingAll[nRow] == 1 ? 1 : 0;
    if (nEdit >= 0)
        scaling.m_dValue = dValue;
    else
        scaling.m_nState = m_nScaling;
    if (pDriver->SetScaling(scaling) != 0)
    {
        resetScaling(pDriver);
        // The edits already show the driver's values again, so to the caller this is not a range
        // error.
        return true;
    }
    if (nEdit >= 0)
    {
        // Formatted with the same arguments as in readScaling, so a value looks the same after it
        // is sent as after it is read back.
        const CString strText = FormatSignificant(static_cast<float>(dValue), 4, 3);
        scalingText(nEdit) = strText;
        // A value of element 1 with All chosen went to every element.
        if (nEdit % 3 == 0 && m_nScalingAll[nRow] == 1)
        {
            // For entry 3, CT of element 1, the text is copied to entries 5 and 4, each only if
            // that element is fitted.
            if (pDriver->HasElement(2))
                scalingText(nEdit + 2) = strText;
            if (pDriver->HasElement(1))
                scalingText(nEdit + 1) = strText;
        }
    }
    UpdateData(FALSE);
    m_bScalingWarned = 0;
    return true;
}

void CAssistantSetting::readScaling(CEquipment* pDriver)
{
    ScalingParam scaling;
    scaling.m_nMask = eScaling_State;
    pDriver->GetScaling(scaling);
    m_nScaling = scaling.m_nState;
    // Each value needs its own call because ScalingParam carries a single number. Edits of missing
    // elements are skipped and keep their text.
    for (int k = 0; k < 12; ++k)
    {
        const bool bSensor = k / 3 == 3;
        if (!pDriver->HasElement(k % 3) || (bSensor && !pDriver->HasExternalSensor()))
            continue;
        ScalingParam value;
        value.m_nMask = kScalingEdits[k].nMask;
        pDriver->GetScaling(value);
        scalingText(k) = FormatSignificant(static_cast<float>(value.m_dValue), 4, 3);
    }
}

void CAssistantSetting::resetScaling(CEquipment* pDriver)
{
    resetGroup(L"resetScaling", &CAssistantSetting::readScaling, pDriver);
}

void CAssistantSetting::OnScalingEditChange(UINT nID)
{
    const int k = scalingEditOfControl(nID);
    // Text the page writes itself must not mark an edit as changed, or the next loss of focus
    // would send it.
    if (k < 0 || m_bFilling)
        return;
    m_nScalingEdit = k;
    m_bScalingWarned = 0;
}

void CAssistantSetting::OnScalingEditKillFocus(UINT nID)
{
    const int k = scalingEditOfControl(nID);
    if (k < 0)
        return;
    // Only an edit changed since it was last left is sent; moving through the edits with the Tab
    // key sends nothing.
    if (m_nScalingEdit == k)
        updateScaling(kScalingEdits[k].nMask, false);
    // Valid indexes are 0 to 11, so 12 matches no edit and means that nothing is pending.
    m_nScalingEdit = 12;
}

void CAssistantSetting::OnBnClickedScalingAll()
{
    // enableControl reads the Each/All choice from the members, so they must be current first.
    // Nothing is sent here: the choice takes effect with the next value of that row.
    UpdateData(TRUE);
    enableControl();
}

// The result decides which message Save and Load show, so a failed transfer, a missing driver and
// a refused call all return false.
bool CAssistantSetting::updateMemory(UINT nMask)
{
    if (!UpdateData(TRUE))
        return false;
    CEquipment* pDriver = lookup(L"updateMemory");
    if (!pDriver)
        return false;
    // Choosing a panel only selects where a later store or recall goes; the driver is not called
    // for it.
    if (nMask == eMemory_Panel)
        return true;
    MemoryParam memory;
    memory.m_nMask = nMask;
    memory.m_nPanel = m_cmbFile.GetCurSel();
    if (pDriver->SetMemory(memory) != 0)
    {
        // The refusal puts the file list back on the driver's panel, so the user's choice is lost
        // and has to be made again.
        resetMemory(pDriver);
        return false;
    }
    return true;
}

void CAssistantSetting::showMemory(CEquipment* pDriver)
{
    MemoryParam memory;
    memory.m_nMask = 0xFFFF;
    pDriver->GetMemory(memory);
    m_cmbFile.SetCurSel(memory.m_nPanel);
}

void CAssistantSetting::resetMemory(CEquipment* pDriver)
{
    resetGroup(L"resetMemory", &CAssistantSetting::showMemory, pDriver);
}

void CAssistantSetting::OnBnClickedSave()
{
    CWaitCursor wait;
    if (updateMemory(eMemory_Store))
        app().ShowMessage(606, MB_ICONASTERISK);
    else
        app().ShowMessage(608, MB_ICONHAND);
}

void CAssistantSetting::OnBnClickedLoad()
{
    CWaitCursor wait;
    if (!updateMemory(eMemory_Recall))
    {
        app().ShowMessage(609, MB_ICONHAND);
        return;
    }
    // The driver has read every group again after the recall.
    SetCapture();
    initializeControl(false);
    // The order matters: enableControl looks at area A's selected function, which this call sets
    // anew.
    initializeControl_Function();
    enableControl();
    // Released before the message box opens, as the box needs the mouse for its own button.
    ReleaseCapture();
    app().ShowMessage(607, MB_ICONASTERISK);
}

void CAssistantSetting::updateHarmonics(UINT nMask)
{
    CEquipment* pDriver = beginChange(L"updateHarmonics");
    if (!pDriver)
        return;
    HarmonicsParam harmonics;
    harmonics.m_nMask = nMask;
    harmonics.m_nOrder = m_cmbMaxOrder.GetCurSel();
    const int nSource = m_cmbPllSource.GetCurSel();
    // The list holds two sources for each element in turn. Position 5 is source 5 % 2 = 1 of
    // element position 5 / 2 = 2, which the driver then converts to its element number.
    harmonics.m_nPllSource = nSource % 2;
    harmonics.m_nPllElement = pDriver->GetListIndexElement(nSource / 2);
    harmonics.m_nThd = m_cmbThdFormula.GetCurSel();
    if (pDriver->SetHarmonics(harmonics) != 0)
        resetHarmonics(pDriver);
}

void CAssistantSetting::showHarmonics(CEquipment* pDriver)
{
    HarmonicsParam harmonics;
    harmonics.m_nMask = 0xFFFF;
    pDriver->GetHarmonics(harmonics);
    m_cmbMaxOrder.SetCurSel(harmonics.m_nOrder);
    // The reverse of the split in updateHarmonics: element position 2 with source 1 gives 2 * 2 +
    // 1 = 5. Both formulas must change together.
    m_cmbPllSource.SetCurSel(2 * pDriver->GetElementListIndex(harmonics.m_nPllElement) + harmonics.m_nPllSource);
    m_cmbThdFormula.SetCurSel(harmonics.m_nThd);
}

void CAssistantSetting::resetHarmonics(CEquipment* pDriver)
{
    resetGroup(L"resetHarmonics", &CAssistantSetting::showHarmonics, pDriver);
}

// Folds two driver values into the one radio choice: factor 3 is 0, another factor is 1, or 2 with
// expand mode on. updateUtility does the opposite, so choice 2 goes out as factor 6 with expand
// mode 1.
void CAssistantSetting::readCrestFactor(const UtilityParam& utility)
{
    if (utility.m_nCrestFactor == 3)
        m_nCrestFactor = 0;
    else
        m_nCrestFactor = utility.m_bExpandMode ? 2 : 1;
}

// Shows or hides the third radio and spreads the visible ones over placeholder controls, of which
// the dialog has one set for two radios and another for three.
void CAssistantSetting::layoutCrestFactor(bool bCF6A)
{
    const int kRadios[] = {IDC_SET_CF3, IDC_SET_CF6, IDC_SET_CF6A};
    const int kPlaces3[] = {IDC_SET_CF_PLACE3_1, IDC_SET_CF_PLACE3_2, IDC_SET_CF_PLACE3_3};
    const int kPlaces2[] = {IDC_SET_CF_PLACE2_1, IDC_SET_CF_PLACE2_2};
    if (CWnd* pCF6A = GetDlgItem(IDC_SET_CF6A))
        pCF6A->ShowWindow(bCF6A ? SW_SHOW : SW_HIDE);
    const int nCount = bCF6A ? 3 : 2;
    for (int i = 0; i < nCount; ++i)
    {
        CWnd* pRadio = GetDlgItem(kRadios[i]);
        CWnd* pPlace = GetDlgItem(bCF6A ? kPlaces3[i] : kPlaces2[i]);
        if (!pRadio || !pPlace)
            continue;
        CRect rcRadio, rcPlace;
        pRadio->GetWindowRect(&rcRadio);
        pPlace->GetWindowRect(&rcPlace);
        // GetWindowRect gives screen coordinates, while MoveWindow expects a child's position in
        // its parent's client area.
        ScreenToClient(&rcRadio);
        ScreenToClient(&rcPlace);
        // Only the left edge and width come from the placeholder; the radio keeps its own top and
        // height.
        pRadio->MoveWindow(rcPlace.left, rcRadio.top, rcPlace.Width(), rcRadio.Height());
    }
}

void CAssistantSetting::OnBnClickedCrestFactor(UINT nID)
{
    // The choice still holds the previous radio: a click on the chosen one sends nothing.
    const int nClicked = nID == IDC_SET_CF3 ? 0 : nID == IDC_SET_CF6 ? 1 : 2;
    if (m_nCrestFactor != nClicked)
        updateUtility(eUtility_CrestFactor);
}

// Serves both the crest factor and Initialize Settings. On success the page is rebuilt from the
// driver; on refusal only the crest factor radio is put back.
void CAssistantSetting::updateUtility(UINT nMask)
{
    CWaitCursor wait;
    CEquipment* pDriver = beginChange(L"updateUtility");
    if (!pDriver)
        return;
    UtilityParam utility;
    utility.m_nMask = nMask;
    utility.m_nCrestFactor = m_nCrestFactor == 0 ? 3 : 6;
    utility.m_bExpandMode = m_nCrestFactor == 2 ? 1 : 0;
    if (pDriver->SetUtility(utility) != 0)
    {
        resetUtility(pDriver);
        return;
    }
    // A crest factor changes the range lists; Initialize Settings changes everything.
    initializeControl(nMask == eUtility_CrestFactor);
    initializeControl_Function();
    enableControl();
    // Posted, not sent, so the page is shown again only after this method has finished with its
    // controls.
    PostMessage(eMessage_ReshowPage);
}

void CAssistantSetting::showCrestFactor(CEquipment* pDriver)
{
    UtilityParam utility;
    utility.m_nMask = 0xFFFF;
    pDriver->GetUtility(utility);
    readCrestFactor(utility);
}

void CAssistantSetting::resetUtility(CEquipment* pDriver)
{
    resetGroup(L"resetUtility", &CAssistantSetting::showCrestFactor, pDriver);
}

void CAssistantSetting::OnBnClickedInitialize()
{
    if (app().ShowMessage(604, MB_YESNO | MB_ICONQUESTION) == IDNO)
        return;
    m_bBusy = 1;
    SetCapture();
    updateUtility(eUtility_Initialize);
    ReleaseCapture();
    // Mouse input left from the wait is dealt with while m_bBusy is still set; the flag is cleared
    // last for that reason.
    swallowQueuedMouse();
    m_bBusy = 0;
}
