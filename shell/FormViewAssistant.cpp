/*
 * Walks the user through the assistant's steps from a pane of icons. A click on a step icon ends
 * in changeStep, which checks the enabled bits that updateStepIcons derives from the connected
 * instruments, lets the frame veto, then opens the step's view and sets up the auto-range thread.
 * Texts come from the configuration through updateTexts, which has to run before the tool tips are
 * filled. Help commands end in openManual. The application's step number decides the highlight,
 * the pane's own copy the help page, and changeStep sets both together.
 */
#include "shell/FormViewAssistant.h"

#include "resources/controls/ControlsResource.h"
#include "core/ConfigData.h"
#include "core/Log.h"
#include "core/Types.h"
#include "drivers/Equipment.h"
#include "framework/DC.h"
#include "framework/Module.h"
#include "framework/View.h"
#include "resources/resource.h"
#include "shell/MainFrame.h"
#include "shell/VoltaryxApp.h"

namespace
{
// The range includes both ends, so 101 command ids reach OnSelectLanguage; those without a
// language in the configuration are ignored there.
constexpr UINT kLastLanguageCommand = ID_LANGUAGE_BASE + 100;
// The manual files of the configuration.
constexpr int kManualUsers = 0;
constexpr int kManualAlterations = 1;
constexpr int kManualGettingStarted = 2;
constexpr int kManualEquipment = 3;
constexpr int kManualCommunication = 4;
constexpr int kGap = 7;
constexpr int kPanelGap = 10;
constexpr int kPanelInset = 2;
constexpr int kPanelCorner = 20;
const COLORREF kDarkColor = RGB(0, 0, 200);
const COLORREF kPanelColor = RGB(100, 100, 200);
const COLORREF kPanelLight = RGB(150, 150, 250);
const COLORREF kPanelShade = RGB(50, 50, 150);
const COLORREF kHighlightColor = RGB(106, 118, 235);
constexpr UINT kToolTipDelayMs = 3000;
constexpr int kToolTipWidth = 300;

// The control of each step, by AssistStep.
const UINT kAssistStepControl[] = {IDC_ASSIST_CONNECT, IDC_ASSIST_SETTING, IDC_ASSIST_MEASURE,
                                   IDC_ASSIST_FILE,    IDC_ASSIST_HELP,    IDC_ASSIST_EXIT};

// The controls in layout order.
const UINT kLayoutControls[ASSIST_LAYOUT_COUNT] = {
    IDC_ASSIST_CONNECT, IDC_ASSIST_ARROW1, IDC_ASSIST_SETTING, IDC_ASSIST_ARROW2, IDC_ASSIST_MEASURE,
    IDC_ASSIST_ARROW3,  IDC_ASSIST_EXIT,   IDC_ASSIST_FILE,    IDC_ASSIST_HELP,
};
// The first seven entries of kLayoutControls are stacked from the top. This count and the two
// indices below must follow any change to the order of that table.
constexpr int kTopChainCount = 7;
constexpr int kLayoutFile = 7;
constexpr int kLayoutHelp = 8;

// What updateStepIcons needs to draw and enable one step. Help has no row, so its icon and its
// enabled bit are left alone.
struct StepIconRow
{
    int m_nStep;
    UINT m_nEnabledIcon;
    UINT m_nDisabledIcon;
    bool m_bNeedsInstrument;
};
const StepIconRow kStepIconRows[] = {
    {eAssistStep_Connect, IDI_CONNECT, IDI_CONNECT_OFF, false},
    {eAssistStep_Setting, IDI_SETTING, IDI_SETTING_OFF, true},
    {eAssistStep_Measure, IDI_MEASURE, IDI_MEASURE_OFF, true},
    {eAssistStep_File, IDI_FILE, IDI_FILE_OFF, true},
    {eAssistStep_Exit, IDI_EXIT, IDI_EXIT_OFF, false},
};

// Links a control id or menu command to a language text number. The key is signed because the help
// menu uses -1 and -2 for its sub-menus.
struct TextRow
{
    int m_nKey;
    int m_nTextId;
};
// Tool tips: control -> ASSIST text.
const TextRow kToolTipTexts[] = {
    {IDC_ASSIST_CONNECT, 20}, {IDC_ASSIST_SETTING, 21}, {IDC_ASSIST_MEASURE, 22},
    {IDC_ASSIST_FILE, 23},    {IDC_ASSIST_HELP, 24},    {IDC_ASSIST_EXIT, 25},
};
// The help menu: command (-1, -2 the two sub-menus) -> HELPMENU text.
const TextRow kHelpMenuTexts[] = {
    {ID_HELP_USERS_MANUAL, 277}, {ID_HELP_ALTERATIONS, 278}, {-1, 279},
    {ID_HELP_ABOUT, 283},        {-2, 284},                  {ID_HELP_LANGUAGE_EDITOR, 285},
    {ID_HELP_GETTING_STARTED, 280}, {ID_HELP_EQUIPMENT, 281}, {ID_HELP_COMMUNICATION, 282},
};
// HELPMENU text of the first language of the language list; the others follow.
constexpr int kFirstLanguageText = 352;

// Loads the icon at the size stored in the resource and measures its bitmap. If loading or
// GetIconInfo fails, the default-constructed size is returned.
CSize iconSize(UINT nIconId)
{
    CSize size;
    HICON hIcon = static_cast<HICON>(
        LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIconId), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    ICONINFO info = {};
    if (hIcon && GetIconInfo(hIcon, &info))
    {
        BITMAP bitmap = {};
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
        // A monochrome icon has no colour bitmap; its mask holds the AND and XOR images one above
        // the other. A 32 by 64 mask therefore means a 32 by 32 icon.
        size = CSize(bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2);
        // GetIconInfo creates copies of both bitmaps that belong to the caller, so they are
        // deleted here apart from the icon itself.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    if (hIcon)
        DestroyIcon(hIcon);
    return size;
}

// Whether any slot holds a connected instrument.
bool anyInstrumentConnected()
{
    CConfigData& config = VxGetShellApp()->m_ConfigData;
    for (UINT nSlot = 0; nSlot < 4; ++nSlot)
    {
        EquipmentParam entry;
        // A slot counts only when it can be read, is enabled and has an equipment object; that
        // pointer must be tested before its connection flag is read.
        if (config.GetEquipmentParam(nSlot, entry) && entry.m_bEnable && entry.m_pEquipment &&
            entry.m_pEquipment->m_bConnect)
            return true;
    }
    return false;
}
}

// Works on numbers alone and touches no window. In a pane 100 wide, a control 54 wide gets x =
// (100 - 54) / 2 = 23.
AssistantRects LayoutAssistant(const CRect& rcClient, const std::array<CSize, ASSIST_LAYOUT_COUNT>& sizes)
{
    AssistantRects rects;
    auto place = [&](int i, int y) {
        const int x = rcClient.left + (rcClient.Width() - sizes[i].cx) / 2;
        rects[i] = CRect(CPoint(x, y), sizes[i]);
    };
    // With a first icon 54 high, the chain puts it at y = 7 and the next control at 7 + 54 + 7 =
    // 68.
    int y = rcClient.top + kGap;
    for (int i = 0; i < kTopChainCount; ++i)
    {
        place(i, y);
        y += sizes[i].cy + kGap;
    }
    // Help goes first because File is placed from Help's top edge. In a pane 600 high with Help 31
    // and File 54 high, Help's top is 562 and File's is 501.
    place(kLayoutHelp, rcClient.bottom - kGap - sizes[kLayoutHelp].cy);
    place(kLayoutFile, rects[kLayoutHelp].top - kGap - sizes[kLayoutFile].cy);
    return rects;
}

BEGIN_MESSAGE_MAP(CFormViewAssistant, CDialog)
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
    ON_WM_PAINT()
    ON_STN_CLICKED(IDC_ASSIST_CONNECT, &CFormViewAssistant::OnClickedConnect)
    ON_STN_CLICKED(IDC_ASSIST_SETTING, &CFormViewAssistant::OnClickedSetting)
    ON_STN_CLICKED(IDC_ASSIST_MEASURE, &CFormViewAssistant::OnClickedMeasure)
    ON_STN_CLICKED(IDC_ASSIST_FILE, &CFormViewAssistant::OnClickedFile)
    ON_STN_CLICKED(IDC_ASSIST_EXIT, &CFormViewAssistant::OnClickedExit)
    ON_COMMAND(ID_HELP_ABOUT, &CFormViewAssistant::OnHelpAbout)
    ON_STN_CLICKED(IDC_ASSIST_HELP, &CFormViewAssistant::OnStnClickedAssistHelp)
    ON_COMMAND(ID_HELP_USERS_MANUAL, &CFormViewAssistant::OnHelpUser)
    ON_COMMAND(ID_HELP_ALTERATIONS, &CFormViewAssistant::OnHelpAlt)
    ON_COMMAND(ID_HELP_GETTING_STARTED, &CFormViewAssistant::OnHelpStart)
    ON_COMMAND(ID_HELP_EQUIPMENT, &CFormViewAssistant::OnHelpFunction)
    ON_COMMAND(ID_HELP_COMMUNICATION, &CFormViewAssistant::OnHelpComm)
    ON_COMMAND(ID_HELP_LANGUAGE_EDITOR, &CFormViewAssistant::OnLanguageEditor)
    ON_COMMAND_RANGE(ID_LANGUAGE_BASE, kLastLanguageCommand, &CFormViewAssistant::OnSelectLanguage)
END_MESSAGE_MAP()

BOOL CFormViewAssistant::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_wndConnect.SubclassDlgItem(IDC_ASSIST_CONNECT, this);
    m_wndSetting.SubclassDlgItem(IDC_ASSIST_SETTING, this);
    m_wndMeasure.SubclassDlgItem(IDC_ASSIST_MEASURE, this);
    m_wndFile.SubclassDlgItem(IDC_ASSIST_FILE, this);
    m_wndHelp.SubclassDlgItem(IDC_ASSIST_HELP, this);
    m_wndExit.SubclassDlgItem(IDC_ASSIST_EXIT, this);
    // Fills the text maps that the tool loop below reads; TRUE because the tool tip window does
    // not exist yet.
    updateTexts(TRUE);
    for (const StepIconRow& row : kStepIconRows)
    {
        StaticImageInfo info;
        info.nIconID = static_cast<int>(row.m_nEnabledIcon);
        stepIcon(row.m_nStep)->SetImageInfo(info);
    }
    // The images set above are the enabled ones; this greys the steps that need an instrument
    // while none is connected.
    updateStepIcons(FALSE);

    m_wndToolTip.Create(this);
    m_wndToolTip.Activate(TRUE);
    // A tip disappears after three seconds if the pointer stays still.
    m_wndToolTip.SetDelayTime(TTDT_AUTOPOP, kToolTipDelayMs);
    // Setting a maximum width also lets long texts wrap onto several lines.
    m_wndToolTip.SetMaxTipWidth(kToolTipWidth);
    for (const auto& [nControl, strText] : m_mapToolTipText)
    {
        if (CWnd* pControl = GetDlgItem(static_cast<int>(nControl)))
            m_wndToolTip.AddTool(pControl, strText);
    }

    m_sizeStepIcon = iconSize(IDI_CONNECT);
    m_sizeHelpIcon = iconSize(IDI_HELP);
    m_sizeArrow = iconSize(IDI_STEP_ARROW);
    m_wndHelp.m_pOwner = this;
    m_wndHelp.m_bDemo = false;
    return TRUE;
}

BOOL CFormViewAssistant::PreTranslateMessage(MSG* pMsg)
{
    // Messages can pass through here before OnInitDialog has created the tool tip window.
    if (m_wndToolTip.GetSafeHwnd())
        m_wndToolTip.RelayEvent(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

// Rebuilds both maps from empty, so a text missing in the new language leaves no entry from the
// old one.
void CFormViewAssistant::updateTexts(BOOL bInit)
{
    CConfigData& config = VxGetShellApp()->m_ConfigData;
    m_mapToolTipText.clear();
    for (const TextRow& row : kToolTipTexts)
    {
        CString strText = config.GetLanguageText(eLanguageGroup_Assist, row.m_nTextId);
        if (!strText.IsEmpty())
            m_mapToolTipText.emplace(static_cast<UINT>(row.m_nKey), strText);
    }
    m_mapHelpMenuText.clear();
    for (const TextRow& row : kHelpMenuTexts)
    {
        CString strText = config.GetLanguageText(eLanguageGroup_HelpMenu, row.m_nTextId);
        if (!strText.IsEmpty())
            m_mapHelpMenuText.emplace(row.m_nKey, strText);
    }
    // Counts positions in the language map, not language numbers. The third language takes text
    // 352 + 2 = 354, and an empty text still uses up its position, so later languages keep their
    // numbers.
    int nEntry = 0;
    for (const auto& [nNumber, language] : config.m_mapLanguage)
    {
        CString strText = config.GetLanguageText(eLanguageGroup_HelpMenu, kFirstLanguageText + nEntry++);
        if (!strText.IsEmpty())
            m_mapHelpMenuText.emplace(language.m_nCommandId, strText);
    }
    m_wndHelp.m_mapText = m_mapHelpMenuText;
    if (bInit)
        return;
    for (const auto& [nControl, strText] : m_mapToolTipText)
    {
        CWnd* pControl = GetDlgItem(static_cast<int>(nControl));
        if (pControl && m_wndToolTip.GetSafeHwnd())
            m_wndToolTip.UpdateTipText(strText, pControl);
    }
    // An open language editor shows translated texts of its own and has to follow the change.
    if (m_pLanguageEditor && m_pLanguageEditor->GetSafeHwnd())
        m_pLanguageEditor->setTexts(true);
}

CStaticIcon* CFormViewAssistant::stepIcon(int nStep)
{
    switch (nStep)
    {
    case eAssistStep_Connect:
        return &m_wndConnect;
    case eAssistStep_Setting:
        return &m_wndSetting;
    case eAssistStep_Measure:
        return &m_wndMeasure;
    case eAssistStep_File:
        return &m_wndFile;
    case eAssistStep_Exit:
        return &m_wndExit;
    default:
        return nullptr;
    }
}

// Recomputes the bit and icon of each step in kStepIconRows. With an instrument connected and no
// lock, m_nEnabledSteps becomes 0x3F; with the lock it becomes 0x14, that is Measure (bit 2) and
// the untouched Help bit 4.
void CFormViewAssistant::updateStepIcons(BOOL bLock)
{
    const bool bConnected = anyInstrumentConnected();
    for (const StepIconRow& row : kStepIconRows)
    {
        const UINT nBit = 1u << row.m_nStep;
        bool bEnabled = true;
        // Measure is exempt from the lock only. It still falls through to the instrument test and
        // is greyed when nothing is connected.
        if (bLock && row.m_nStep != eAssistStep_Measure)
            bEnabled = false;
        else if (row.m_bNeedsInstrument)
            bEnabled = bConnected;
        m_nEnabledSteps = bEnabled ? (m_nEnabledSteps | nBit) : (m_nEnabledSteps & ~nBit);
        // The bit above is set even when the icon has no window yet, so changeStep can rely on it
        // regardless.
        if (CStaticIcon* pIcon = stepIcon(row.m_nStep); pIcon && pIcon->GetSafeHwnd())
            pIcon->SetIcon(bEnabled ? row.m_nEnabledIcon : row.m_nDisabledIcon);
    }
    if (GetSafeHwnd())
        Invalidate();
}

void CFormViewAssistant::changeStep(int nStep)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    CMainFrame* pFrame = pApp->GetMainFrame();
    // The range tests come before the shift, which would be undefined for a negative step number.
    if (!pFrame || pFrame->m_bBusy || nStep == pApp->m_nAssistStep || nStep < 0 || nStep > eAssistStep_Exit ||
        !(m_nEnabledSteps & (1u << nStep)))
        return;
    // The layout has to be saved while the measurement views are still in place. This happens
    // before the veto, so a refused change has stored it too.
    if (pApp->m_nAssistStep == eAssistStep_Measure)
        pApp->StoreMeasureLayout(pApp->m_nMeasureEquipment);
    // Nothing about the current step has changed yet, so a veto can simply return.
    if (!pFrame->queryStepChange())
        return;

    m_nStep = nStep;
    pApp->m_nAssistStep = nStep;
    // Besides refreshing the icons, this invalidates the pane, which moves the highlight to the
    // new step.
    updateStepIcons(FALSE);
    pApp->openStepView(nStep, -1);
    pApp->CloseOtherGraphView(nStep);
    switch (nStep)
    {
    case eAssistStep_Setting:
        // Stopping first makes the new thread report to the Setting view instead of its previous
        // target.
        pApp->StopAutoRangeThread();
        pApp->StartAutoRangeThread(pApp->GetView(eAssistStep_Setting, 0, 0));
        break;
    case eAssistStep_Measure:
        // The toolbars are rebuilt before the stored layout is applied, and here the auto-range
        // thread gets the frame as its target.
        pFrame->DestroyToolBars();
        pFrame->CreateToolBars();
        pApp->ApplyMeasureLayout(pApp->m_nMeasureEquipment);
        pApp->StopAutoRangeThread();
        pApp->StartAutoRangeThread(pFrame);
        break;
    default:
        pApp->StopAutoRangeThread();
        break;
    }
}

void CFormViewAssistant::OnClickedConnect()
{
    changeStep(eAssistStep_Connect);
}

void CFormViewAssistant::OnClickedSetting()
{
    changeStep(eAssistStep_Setting);
}

void CFormViewAssistant::OnClickedMeasure()
{
    changeStep(eAssistStep_Measure);
}

void CFormViewAssistant::OnClickedFile()
{
    changeStep(eAssistStep_File);
}

void CFormViewAssistant::OnClickedExit()
{
    changeStep(eAssistStep_Exit);
}

void CFormViewAssistant::OnHelpAbout()
{
    // The application's About box, through the frame's command routing.
    if (CWnd* pFrame = VxGetShellApp()->GetMainFrame())
        pFrame->SendMessage(WM_COMMAND, ID_APP_ABOUT);
}

void CFormViewAssistant::OnSelectLanguage(UINT nId)
{
    CVoltaryxApp* pApp = VxGetShellApp();
    CConfigData& config = pApp->m_ConfigData;
    // Undoes the command numbering: 29003 gives language 3.
    const int nLanguage = static_cast<int>(nId) - ID_LANGUAGE_BASE;
    auto it = config.m_mapLanguage.find(nLanguage);
    if (it == config.m_mapLanguage.end())
        return;
    config.m_nLanguageSelected = nLanguage;
    config.m_strLanguageFile = it->second.m_strFile;
    // The file must be loaded before the texts are updated, since updateTexts reads them from the
    // configuration.
    config.LoadLanguageFile(config.m_strLanguageFile, FALSE);
    pApp->UpdateLanguageText(FALSE);
}

// Help

void CFormViewAssistant::openManual(int nManual, int nPage, LPCWSTR pszMethod)
{
    // nManual indexes the configuration's file list without a check, so callers pass one of the
    // kManual constants.
    CVoltaryxApp* pApp = VxGetShellApp();
    const CConfigData& config = pApp->m_ConfigData;
    if (config.m_strManualFile[nManual].IsEmpty())
    {
        WriteLog(eLogLevel_Error, L"Error", L"", L"CFormViewAssistant", pszMethod, L"File Not Found");
        return;
    }
    // Path and file name are joined as they are; no separator is put between them.
    pApp->OpenHelp(config.m_strManualPath + config.m_strManualFile[nManual], nPage);
}

int HelpPageOfStep(const CConfigData& config, int nStep)
{
    // The configuration's user's-manual page of each step, in step order; the Help step has none.
    const int kPageOfStep[] = {0, 1, 2, 3, -1, 4};
    // The range is tested before the table is read. Exit, step 5, gives index 4; Help, step 4,
    // gives -1 and so page 1, as does step 6.
    if (nStep < 0 || nStep >= static_cast<int>(std::size(kPageOfStep)) || kPageOfStep[nStep] < 0)
        return 1;
    return config.m_nManualPage[kPageOfStep[nStep]];
}

void CFormViewAssistant::openManualAtStep(LPCWSTR pszMethod)
{
    openManual(kManualUsers, HelpPageOfStep(VxGetShellApp()->m_ConfigData, m_nStep), pszMethod);
}

void CFormViewAssistant::OnStnClickedAssistHelp()
{
    openManualAtStep(L"OnStnClickedAssistHelp");
}

void CFormViewAssistant::OnHelpUserf1()
{
    openManualAtStep(L"OnHelpUserf1");
}

void CFormViewAssistant::OnHelpUser()
{
    openManual(kManualUsers, -1, L"OnHelpUser");
}

void CFormViewAssistant::OnHelpAlt()
{
    openManual(kManualAlterations, -1, L"OnHelpAlt");
}

void CFormViewAssistant::OnHelpStart()
{
    openManual(kManualGettingStarted, -1, L"OnHelpStart");
}

void CFormViewAssistant::OnHelpFunction()
{
    openManual(kManualEquipment, -1, L"OnHelpFunction");
}

void CFormViewAssistant::OnHelpComm()
{
    openManual(kManualCommunication, -1, L"OnHelpComm");
}

void CFormViewAssistant::OnLanguageEditor()
{
    // The new editor is constructed before the assignment destroys the previous one. Keeping it in
    // the member lets updateTexts reach it later.
    m_pLanguageEditor = std::make_unique<CLanguageEditorEx>(this);
    m_pLanguageEditor->Create();
    m_pLanguageEditor->ShowWindow(SW_SHOW);
}

// Layout and drawing

void CFormViewAssistant::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has attached the icons, and a size of zero leaves
    // nothing to arrange.
    if (!m_wndConnect.GetSafeHwnd() || cx <= 0 || cy <= 0)
        return;
    std::array<CSize, ASSIST_LAYOUT_COUNT> sizes;
    for (int i = 0; i < ASSIST_LAYOUT_COUNT; ++i)
    {
        CRect rc;
        // Only the size is used, so screen coordinates do no harm. All nine ids must exist in the
        // dialog.
        GetDlgItem(static_cast<int>(kLayoutControls[i]))->GetWindowRect(&rc);
        sizes[i] = rc.Size();
    }
    const AssistantRects rects = LayoutAssistant(CRect(0, 0, cx, cy), sizes);
    for (int i = 0; i < ASSIST_LAYOUT_COUNT; ++i)
        GetDlgItem(static_cast<int>(kLayoutControls[i]))->MoveWindow(&rects[i]);
    // The panel and the highlight are drawn around the controls' positions, so moving these calls
    // for a full repaint.
    Invalidate();
}

HBRUSH CFormViewAssistant::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The brushes are created once and kept as members because Windows paints with the returned
    // handle after this method has ended.
    if (!m_brDark.GetSafeHandle())
        m_brDark.CreateSolidBrush(kDarkColor);
    if (!m_brLight.GetSafeHandle())
        m_brLight.CreateSolidBrush(kPanelColor);
    if (nCtlColor != CTLCOLOR_STATIC)
        return m_brDark;
    pDC->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(kDarkColor);
    // Without a window the id is 0, which selects the dark brush.
    const UINT nId = pWnd ? static_cast<UINT>(pWnd->GetDlgCtrlID()) : 0;
    return nId == IDC_ASSIST_FILE || nId == IDC_ASSIST_HELP ? m_brLight : m_brDark;
}

void CFormViewAssistant::OnPaint()
{
    // Must be constructed even when nothing is drawn: it validates the update region, without
    // which WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    // The picture is composed in memory and copied in one go, so the background fill does not
    // flicker.
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, rcClient.Width(), rcClient.Height());
    CBitmap* pOldBitmap = memory.SelectObject(&bitmap);
    drawPane(&memory, rcClient);
    dc.BitBlt(0, 0, rcClient.Width(), rcClient.Height(), &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory DC and must not be selected in it at that time.
    memory.SelectObject(pOldBitmap);
}

// Paints from back to front: background, panel, then highlight, which must cover the panel when
// File is the current step.
void CFormViewAssistant::drawPane(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(&rcClient, kDarkColor);

    if (m_wndFile.GetSafeHwnd())
    {
        // The panel follows File's actual position: with File's top at 501 it starts at 491 and
        // reaches the bottom edge.
        CRect rcFile;
        m_wndFile.GetWindowRect(&rcFile);
        ScreenToClient(&rcFile);
        const CRect rcPanel(rcClient.left + kPanelInset, rcFile.top - kPanelGap, rcClient.right - kPanelInset,
                            rcClient.bottom);
        CBrush brPanel(kPanelColor);
        CBrush* pOldBrush = pDC->SelectObject(&brPanel);
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        // Three outlines make a raised panel: light above and left, shade below and right.
        struct Outline
        {
            COLORREF m_clr;
            CRect m_rc;
        };
        const Outline outlines[] = {
            {kPanelLight, CRect(rcPanel.left - 1, rcPanel.top - 1, rcPanel.right, rcPanel.bottom)},
            {kPanelShade, CRect(rcPanel.left, rcPanel.top, rcPanel.right + 1, rcPanel.bottom + 1)},
            {kPanelColor, rcPanel},
        };
        // Each RoundRect is also filled, so it covers the one before it except for a one-pixel
        // rim. The order of the table therefore matters.
        for (const Outline& outline : outlines)
        {
            CPen pen(PS_SOLID, 1, outline.m_clr);
            CPen* pOldPen = pDC->SelectObject(&pen);
            pDC->RoundRect(&outline.m_rc, CPoint(kPanelCorner, kPanelCorner));
            // The pen is destroyed at the end of each pass and has to be out of the DC by then.
            pDC->SelectObject(pOldPen);
        }
        pDC->SetBkMode(nOldMode);
        pDC->SelectObject(pOldBrush);
    }

    const int nStep = VxGetShellApp()->m_nAssistStep;
    if (nStep < 0 || nStep > eAssistStep_Exit)
        return;
    CWnd* pControl = GetDlgItem(static_cast<int>(kAssistStepControl[nStep]));
    if (!pControl)
        return;
    CRect rcHighlight;
    pControl->GetWindowRect(&rcHighlight);
    ScreenToClient(&rcHighlight);
    // Only the vertical growth survives, as left and right are replaced below. An icon from 501 to
    // 555 gives a band from 499 to 557, spanning x = 5 to 97 in a pane 100 wide.
    rcHighlight.InflateRect(2, 2);
    rcHighlight.left = rcClient.left + 5;
    rcHighlight.right = rcClient.right - 3;
    pDC->FillSolidRect(&rcHighlight, kHighlightColor);
    pDC->DrawEdge(&rcHighlight, EDGE_SUNKEN, BF_RECT);
}
