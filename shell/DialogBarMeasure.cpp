#include "shell/DialogBarMeasure.h"

#include "core/Log.h"
#include "framework/MessageCrackers.h"
#include "core/PrivateMessages.h"
#include "drivers/Equipment.h"
#include "resources/display/DisplayResource.h"
#include "resources/resource.h"
#include "shell/VoltaryxApp.h"

namespace
{
const StepTitleRow kMeasureTitle = {IDB_TITLE_MEASURE, IDI_TITLE_MEASURE, eLanguageGroup_Measure, kStepTitleTextId,
                                    L"Measure"};
constexpr int kGroupEllipse = 10;
const COLORREF kGroupFrameColor = 0xEAC09A;
constexpr int kGroupStyle = 2;
constexpr UINT kAllFields = 0xFFFF;
constexpr int kVoltageUnitIndicator = 1;

enum ReadoutIndex
{
    eReadout_Voltage = 0,
    eReadout_VoltageAuto = 1,
    eReadout_Current = 2,
    eReadout_CurrentAuto = 3,
};

struct ReadoutRow
{
    UINT m_nFrameId;
    int m_nLayout;
};
const ReadoutRow kReadouts[CDialogBarMeasure::kReadoutCount] = {
    {IDC_FRAME_VOLTAGE, 2}, {IDC_FRAME_VOLTAGE_AUTO, 2}, {IDC_FRAME_CURRENT, 4}, {IDC_FRAME_CURRENT_AUTO, 4}};

// The range labels: the quantity's name (SETTING text), with " (Auto)" on the label of an automatic
// range.
struct RangeLabelRow
{
    UINT m_nManualId;
    UINT m_nAutoId;
    int m_nTextId;
    LPCWSTR m_pszDefault;
};
const RangeLabelRow kRangeLabels[] = {{IDC_LABEL_VOLTAGE_RANGE, IDC_LABEL_VOLTAGE_AUTO, 108, L"Voltage"},
                                      {IDC_LABEL_CURRENT_RANGE, IDC_LABEL_CURRENT_AUTO, 109, L"Current"}};

// The unit signs of the current readouts by unit code 1..6.
const UINT kCurrentUnitImages[] = {IDB_UNIT_A, IDB_UNIT_KA, IDB_UNIT_MA, IDB_UNIT_V, IDB_UNIT_KV, IDB_UNIT_MV};

// A setting picture: the control and the bitmap of each value.
struct SettingImageRow
{
    UINT m_nControlId;
    UINT m_nImages[3];
};
const SettingImageRow kSettingImages[CDialogBarMeasure::kSettingImageCount] = {
    {IDC_IMAGE_INPUT_MODE, {IDB_INPUT_MODE_RMS, IDB_INPUT_MODE_MEAN, IDB_INPUT_MODE_DC}},
    {IDC_IMAGE_LINE_FILTER, {IDB_LINE_FILTER_OFF, IDB_LINE_FILTER_ON, 0}},
    {IDC_IMAGE_FREQ_FILTER, {IDB_FREQ_FILTER_OFF, IDB_FREQ_FILTER_ON, 0}},
    {IDC_IMAGE_SCALING, {IDB_SCALING_OFF, IDB_SCALING_ON, 0}},
    {IDC_IMAGE_AVERAGING, {IDB_AVERAGING_OFF, IDB_AVERAGING_ON, 0}},
    {IDC_IMAGE_MAX_HOLD, {IDB_MAX_HOLD_OFF, IDB_MAX_HOLD_ON, 0}},
};

CRect childRect(CWnd* pParent, CWnd* pChild)
{
    CRect rc;
    pChild->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}

// Puts control nMoveId where control nPlaceId stands and hides it.
void coverWith(CWnd* pParent, UINT nPlaceId, UINT nMoveId)
{
    CWnd* pPlace = pParent->GetDlgItem(static_cast<int>(nPlaceId));
    CWnd* pMove = pParent->GetDlgItem(static_cast<int>(nMoveId));
    if (!pPlace || !pMove)
        return;
    pMove->MoveWindow(childRect(pParent, pPlace), FALSE);
    pMove->ShowWindow(SW_HIDE);
}

// A setting group's fields of nMask as the driver holds them.
template <typename Param>
Param readGroup(CEquipment* pDriver, int (CEquipment::*pfnGet)(Param&), UINT nMask)
{
    Param param;
    param.m_nMask = nMask;
    (pDriver->*pfnGet)(param);
    return param;
}

void showItem(CWnd* pParent, UINT nId, bool bShow)
{
    if (CWnd* pItem = pParent->GetDlgItem(static_cast<int>(nId)))
        pItem->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}
}

BEGIN_MESSAGE_MAP(CDialogBarMeasure, CDialogBarEquipment)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDialogBarMeasure::CDialogBarMeasure() : CDialogBarEquipment(kMeasureTitle, IDC_BUTTON_MEAS_COPY)
{
}

HBRUSH CDialogBarMeasure::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const UINT nId = pWnd ? static_cast<UINT>(pWnd->GetDlgCtrlID()) : 0;
    const bool bLabel = nId == IDC_LABEL_VOLTAGE_RANGE || nId == IDC_LABEL_VOLTAGE_AUTO ||
                        nId == IDC_LABEL_CURRENT_RANGE || nId == IDC_LABEL_CURRENT_AUTO;
    if (nCtlColor != CTLCOLOR_STATIC || !bLabel)
        return reinterpret_cast<HBRUSH>(Default());
    if (!m_brGroup.GetSafeHandle())
        m_brGroup.CreateSolidBrush(kGroupFrameColor);
    pDC->SetBkColor(kGroupFrameColor);
    return m_brGroup;
}

CDialogBarMeasure::~CDialogBarMeasure() = default;

BOOL CDialogBarMeasure::OnInitDialog()
{
    m_nEquipment = VxGetShellApp()->m_nMeasureEquipment;
    for (int i = 0; i < kSettingImageCount; ++i)
        m_wndSetting[i].SubclassDlgItem(kSettingImages[i].m_nControlId, this);
    m_wndGroup.m_nEllipseWidth = kGroupEllipse;
    m_wndGroup.m_nEllipseHeight = kGroupEllipse;
    m_wndGroup.m_clrFrame = kGroupFrameColor;
    m_wndGroup.m_nStyle = kGroupStyle;
    m_wndGroup.SubclassDlgItem(IDC_MEASURE_GROUP, this);
    createReadouts();
    return CDialogBarEquipment::OnInitDialog();
}

void CDialogBarMeasure::updateTitle()
{
    CDialogBarEquipment::updateTitle();
    CConfigData& config = VxGetShellApp()->m_ConfigData;
    for (const RangeLabelRow& row : kRangeLabels)
    {
        CString strName = config.GetLanguageText(eLanguageGroup_Setting, row.m_nTextId);
        if (strName.IsEmpty())
            strName = row.m_pszDefault;
        SetDlgItemText(static_cast<int>(row.m_nManualId), strName);
        SetDlgItemText(static_cast<int>(row.m_nAutoId), strName + L" (Auto)");
    }
}

void CDialogBarMeasure::createReadouts()
{
    coverWith(this, IDC_LABEL_VOLTAGE_RANGE, IDC_LABEL_VOLTAGE_AUTO);
    coverWith(this, IDC_LABEL_CURRENT_RANGE, IDC_LABEL_CURRENT_AUTO);
    coverWith(this, IDC_FRAME_VOLTAGE, IDC_FRAME_VOLTAGE_AUTO);
    coverWith(this, IDC_FRAME_CURRENT, IDC_FRAME_CURRENT_AUTO);
    const DisplayServices& display = VxGetShellApp()->m_display;
    if (!display.pfnCreateReadout)
        return;
    ReadoutDescription readout;
    for (wchar_t ch = L'0'; ch <= L'9'; ++ch)
        readout.m_mapGlyph[ch] = IDB_DIGIT_0 + (ch - L'0');
    readout.m_mapGlyph[L'.'] = IDB_DIGIT_POINT;
    readout.m_mapGlyph[L'A'] = IDB_DIGIT_A;
    readout.m_mapIndicator1[static_cast<wchar_t>(kVoltageUnitIndicator)] = IDB_UNIT_VOLTAGE;
    for (int nUnit = 1; nUnit <= static_cast<int>(std::size(kCurrentUnitImages)); ++nUnit)
        readout.m_mapIndicator2[static_cast<wchar_t>(nUnit)] = kCurrentUnitImages[nUnit - 1];
    for (int i = 0; i < kReadoutCount; ++i)
    {
        CWnd* pFrame = GetDlgItem(static_cast<int>(kReadouts[i].m_nFrameId));
        if (!pFrame)
            continue;
        readout.m_rect = childRect(this, pFrame);
        readout.m_nId = kReadouts[i].m_nFrameId;
        readout.m_nLayout = kReadouts[i].m_nLayout;
        m_pReadout[i].reset(display.pfnCreateReadout(this, readout));
        // The automatic-range readouts wait under the manual ones until a range is automatic.
        if (m_pReadout[i] && (i == eReadout_VoltageAuto || i == eReadout_CurrentAuto))
            m_pReadout[i]->ShowWindow(SW_HIDE);
    }
}

LRESULT CDialogBarMeasure::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case eMessage_DialogBarActivate:
        m_nEquipment = VxGetShellApp()->m_nMeasureEquipment;
        UpdateData(FALSE);
        updateControl(true);
        return 1;
    case eMessage_AutoRangeUpdate:
        updateControl(false);
        return 1;
    case eMessage_DialogBarDeactivate:
    case eMessage_ThreadEnd:
    case eMessage_ThreadFail:
    case eMessage_ThreadException:
        return 1;
    default:
        return CDialogBarEquipment::WindowProc(message, wParam, lParam);
    }
}

void CDialogBarMeasure::equipmentChosen(int nSlot)
{
    VxGetShellApp()->SetMeasureEquipment(nSlot);
    updateControl(true);
}

void CDialogBarMeasure::updateControl(bool bFull)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    EquipmentParam entry;
    if (!pApp->m_ConfigData.GetEquipmentParam(static_cast<UINT>(m_nEquipment), entry) || !entry.m_pEquipment)
    {
        WriteLog(eLogLevel_Error, L"GetEquipmentParam", L"", L"CDialogBarMeasure", L"updateControl", L"Error");
        return;
    }
    CEquipment* pDriver = entry.m_pEquipment;
    const SetupParam setup = readGroup(pDriver, &CEquipment::GetSetup, kAllFields);
    const RangeParam range = readGroup(pDriver, &CEquipment::GetRange, kAllFields);
    const AveragingParam averaging = readGroup(pDriver, &CEquipment::GetAveraging, kAllFields);
    const FilterParam filter = readGroup(pDriver, &CEquipment::GetFilter, kAllFields);
    const ScalingParam scaling = readGroup(pDriver, &CEquipment::GetScaling, eScaling_State);

    if (pApp->m_display.pfnSetReadout)
    {
        const auto set = [&](int i, const CString& strText, int nIndicator1, int nIndicator2) {
            if (m_pReadout[i])
                pApp->m_display.pfnSetReadout(m_pReadout[i].get(), strText, static_cast<BYTE>(nIndicator1),
                                             static_cast<BYTE>(nIndicator2));
        };
        set(eReadout_Voltage, range.m_strVoltageRange, kVoltageUnitIndicator, 0);
        set(eReadout_VoltageAuto, range.m_strVoltageRange, kVoltageUnitIndicator, 0);
        set(eReadout_Current, range.m_strCurrentRange, 0, range.m_nCurrentUnit);
        set(eReadout_CurrentAuto, range.m_strCurrentRange, 0, range.m_nCurrentUnit);
    }
    const bool bVoltageAuto = range.m_nVoltageAuto != 0;
    const bool bCurrentAuto = range.m_nCurrentAuto != 0;
    showItem(this, IDC_LABEL_VOLTAGE_RANGE, !bVoltageAuto);
    showItem(this, IDC_LABEL_VOLTAGE_AUTO, bVoltageAuto);
    showItem(this, IDC_LABEL_CURRENT_RANGE, !bCurrentAuto);
    showItem(this, IDC_LABEL_CURRENT_AUTO, bCurrentAuto);
    const std::pair<int, bool> shown[] = {{eReadout_Voltage, !bVoltageAuto},
                                          {eReadout_VoltageAuto, bVoltageAuto},
                                          {eReadout_Current, !bCurrentAuto},
                                          {eReadout_CurrentAuto, bCurrentAuto}};
    for (auto [i, bShow] : shown)
    {
        if (m_pReadout[i])
            m_pReadout[i]->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
    if (!bFull)
        return;

    const int nValues[kSettingImageCount] = {setup.m_nMeasureMode, filter.m_nLineFilter, filter.m_nFreqFilter,
                                             scaling.m_nState,     averaging.m_nState,   setup.m_nMaxHold};
    for (int i = 0; i < kSettingImageCount; ++i)
    {
        const int nValue = nValues[i];
        const UINT nImage = nValue >= 0 && nValue < 3 ? kSettingImages[i].m_nImages[nValue] : 0;
        m_bmpSetting[i].DeleteObject();
        if (nImage != 0)
            m_bmpSetting[i].LoadBitmap(nImage);
        if (m_wndSetting[i].GetSafeHwnd())
            m_wndSetting[i].SetBitmap(static_cast<HBITMAP>(m_bmpSetting[i].GetSafeHandle()));
    }
    updateEquipmentControls();
    arrangeControls();
    Invalidate();
}

void CDialogBarMeasure::arrangeControls()
{
    CWnd* pCopy = GetDlgItem(IDC_BUTTON_MEAS_COPY);
    if (!pCopy || !m_wndGroup.GetSafeHwnd())
        return;
    if (m_rcCopyInitial.IsRectNull())
    {
        m_rcCopyInitial = childRect(this, pCopy);
        m_rcGroupInitial = childRect(this, &m_wndGroup);
    }
    CVoltaryxApp* pApp = VxGetShellApp();
    const int nConfigured = static_cast<int>(pApp->m_ConfigData.m_mapEquipment.size());
    int nCase = nConfigured > 1 ? 0 : 1;
    // Windows 2000 and older have no room for the copy button beside instrument 1.
    if (pApp->m_OSVersionInfo.dwMajorVersion < 5 && nConfigured > 1)
        nCase = m_nEquipment == 0 ? 1 : 2;

    const int nGap = m_rcGroupInitial.left - m_rcCopyInitial.left;
    bool bMovedNow = false;
    if (nCase == 1)
    {
        pCopy->ShowWindow(SW_HIDE);
        if (!m_bMoved)
        {
            shiftControls(-nGap);
            m_bMoved = bMovedNow = true;
        }
    }
    else
    {
        pCopy->ShowWindow(SW_SHOW);
        if (m_bMoved)
        {
            shiftControls(nGap);
            m_bMoved = false;
            bMovedNow = true;
        }
    }
    if (bMovedNow)
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        CRect rcGroup = childRect(this, &m_wndGroup);
        rcGroup.right = rcClient.right;
        m_wndGroup.MoveWindow(rcGroup, TRUE);
        m_wndGroup.m_rcBox = CRect(0, 0, rcGroup.Width(), rcGroup.Height());
        m_wndGroup.Invalidate();
    }
}

void CDialogBarMeasure::shiftControls(int dx)
{
    if (dx < 0)
    {
        m_movedControls.clear();
        for (CWnd* pChild = GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT))
        {
            if (pChild->GetDlgCtrlID() != IDC_BUTTON_MEAS_COPY && childRect(this, pChild).left >= m_rcCopyInitial.left)
                m_movedControls.push_back(pChild->GetSafeHwnd());
        }
    }
    for (HWND hChild : m_movedControls)
    {
        CWnd* pChild = CWnd::FromHandle(hChild);
        CRect rc = childRect(this, pChild);
        rc.OffsetRect(dx, 0);
        pChild->MoveWindow(rc, FALSE);
    }
    Invalidate();
}
