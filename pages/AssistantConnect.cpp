/*
 * Runs the connection page, where the user picks an interface, searches for instruments, and ticks
 * and orders those to be used. A search fills m_vecEquipment, from which updateEquipmentList
 * rebuilds the list control and the connection graph; the tick handler writes the user's choice
 * back into the same records. The lists of the two conditions, new connection and same condition
 * as before, are kept outside the page and survive its closing. The first opening loads the
 * equipment table and searches from a timer, later ones show the saved list. Handlers depend on
 * UpdateData keeping the radio buttons and members in step.
 */
#include "pages/AssistantConnect.h"

#include <algorithm>
#include <utility>

#include "core/Log.h"
#include "core/PrivateMessages.h"
#include "core/Types.h"
#include "display/CommSettDlg.h"
#include "display/DialogText.h"
#include "display/SelectBaudrate.h"
#include "drivers/Equipment.h"
#include "framework/DataExchange.h"
#include "pages/ConnectMessageBox.h"
#include "pages/PageParts.h"
#include "resources/controls/ControlsResource.h"
#include "resources/pages/PagesResource.h"
#include "shell/VoltaryxApp.h"

namespace
{

const wchar_t kClassName[] = L"CAssistantConnect";
constexpr UINT_PTR kSearchTimer = 1;
constexpr UINT kSearchDelayMs = 10;
// The list takes no more instruments than the four slots of the equipment table.
constexpr unsigned kListMax = 4;
// A larger limit for looking up known serial numbers, since the wanted instruments may come after
// others in the results.
constexpr unsigned kVerifyMax = 100;
// The loopback address, in host order. An instrument found there is shown by its serial number
// alone.
constexpr DWORD kSimulatorAddress = 0x7F000001;
constexpr int kColumnSerial = 1;
constexpr int kColumnStatus = 2;
constexpr COLORREF kPageColor = RGB(248, 204, 139);

// State of the program's lifetime: the list of each condition, and whether the next opening is
// the first (which loads the equipment table and searches).
std::vector<EquipmentRecord> g_vecNewConnection;
std::vector<EquipmentRecord> g_vecSameCondition;
bool g_bConnectFirstOpen = true;

// {control, text}: 1023 also keeps the offline text, 0 is the online text only, and each 1018
// row is the next column title.
const DialogTextRow kTexts[] = {
    {IDC_CAPTION_CONDITION, eLanguageGroup_Connect, 26},
    {IDC_CAPTION_EQUIPMENT, eLanguageGroup_Connect, 29},
    {IDC_CAPTION_CONNECTION, eLanguageGroup_Connect, 32},
    {IDC_RADIO_NEW_CONNECTION, eLanguageGroup_Connect, 27},
    {IDC_RADIO_SAME_CONDITION, eLanguageGroup_Connect, 28},
    {IDC_BUTTON_SEARCH, eLanguageGroup_Connect, 30},
    {IDC_BUTTON_COMM_SETTING, eLanguageGroup_Connect, 31},
    {IDC_BUTTON_ONLINE, eLanguageGroup_Connect, 33},
    {0, eLanguageGroup_Connect, 34},
    {IDC_LIST_EQUIPMENT, eLanguageGroup_Connect, 36},
    {IDC_LIST_EQUIPMENT, eLanguageGroup_Connect, 35},
    {IDC_LIST_EQUIPMENT, eLanguageGroup_Connect, 37},
};

// Enabled while offline in the New Connection condition.
const int kFreeControls[] = {IDC_BUTTON_COMM_SETTING, IDC_BUTTON_SEARCH, IDC_RADIO_USBTMC, IDC_RADIO_ETHER,
                             IDC_RADIO_GPIB, IDC_RADIO_RS232, IDC_LIST_EQUIPMENT, IDC_BUTTON_UP, IDC_BUTTON_DOWN};

// A temporary driver for a search: only its connection and common commands are used.
bool search(std::vector<EquipmentRecord>& results, int nInterface, unsigned nMax)
{
    // The callers judge a search by the records it delivers, not by this return value.
    CEquipment probe;
    return CEquipment::SearchEquipment(&probe, results, static_cast<ConnectKind>(nInterface), false, nMax);
}

} // namespace

// Appends the place where the instrument was found to its serial number: GPIB index 4 shows as
// "[5]" and port index 2 as "[COM3]", because both indexes count from 0. USB instruments show the
// bare serial number.
CString ConnectSerialText(const EquipmentRecord& record, int nInterface)
{
    CString strAddress;
    switch (nInterface)
    {
    case eConnectKind_Ether:
        if (record.m_dwIpAddress != kSimulatorAddress)
        {
            // The most significant byte is the first number of the dotted form.
            const DWORD a = record.m_dwIpAddress;
            strAddress.Format(L"%d.%d.%d.%d", (a >> 24) & 0xFF, (a >> 16) & 0xFF, (a >> 8) & 0xFF, a & 0xFF);
        }
        break;
    case eConnectKind_Gpib:
        strAddress.Format(L"%d", record.m_nGpibIndex + 1);
        break;
    case eConnectKind_Rs232:
        strAddress.Format(L"COM%d", record.m_nComPortIndex + 1);
        break;
    default:
        break;
    }
    if (strAddress.IsEmpty())
        return record.m_strSerial;
    CString strText;
    strText.Format(L"%s[%s]", record.m_strSerial.GetString(), strAddress.GetString());
    return strText;
}

// Returns the number of the message that refuses a tick, or 0 to allow it. Unticking and rows
// outside the list are allowed at once. It must run before the row's own m_bValid is changed,
// because the ticked records are the reference for the new one.
UINT ConnectCheckRefusal(int nSearchOption, const std::vector<EquipmentRecord>& records, int nRow, bool bChecked)
{
    if (!bChecked || nRow < 0 || nRow >= static_cast<int>(records.size()))
        return 0;
    const EquipmentRecord& row = records[static_cast<size_t>(nRow)];
    if (nSearchOption == 0)
    {
        // Option 0 allows a single ticked instrument, so another ticked row refuses this one.
        for (size_t i = 0; i < records.size(); ++i)
        {
            if (static_cast<int>(i) != nRow && records[i].m_bValid)
                return 511;
        }
        return 0;
    }
    if (nSearchOption < 1 || nSearchOption > 3)
        return 0;
    // The first ticked record is the pattern for the others; without one, the new tick sets it.
    // Under option 1, with model A ticked, ticking a row of model B gives 512.
    const auto first = std::find_if(records.begin(), records.end(), [](const EquipmentRecord& r) { return r.m_bValid; });
    if (first == records.end())
        return 0;
    // Option 2 compares the option summary alone; options 1 and 3 need the same model and the same
    // summary. An empty reference value refuses nothing.
    if (nSearchOption == 2)
        return !first->m_strOptionSummary.IsEmpty() && row.m_strOptionSummary != first->m_strOptionSummary ? 512 : 0;
    if (first->m_strModel.IsEmpty())
        return 0;
    return row.m_strModel != first->m_strModel || row.m_strOptionSummary != first->m_strOptionSummary ? 512 : 0;
}

// The page's lists outlive the page, so they have to be dropped here for the next opening to load
// the table and search again.
void ResetConnectPageState()
{
    g_vecNewConnection.clear();
    g_vecSameCondition.clear();
    g_bConnectFirstOpen = true;
}

const std::vector<EquipmentRecord>& ConnectNewConnectionList()
{
    return g_vecNewConnection;
}

const std::vector<EquipmentRecord>& ConnectSameConditionList()
{
    return g_vecSameCondition;
}

BEGIN_MESSAGE_MAP(CAssistantConnect, CFormView)
    ON_WM_CTLCOLOR()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_RADIO_NEW_CONNECTION, &CAssistantConnect::OnBnClickedRadioNewConnection)
    ON_BN_CLICKED(IDC_RADIO_SAME_CONDITION, &CAssistantConnect::OnBnClickedRadioSameCondition)
    ON_BN_CLICKED(IDC_RADIO_USBTMC, &CAssistantConnect::OnBnClickedRadioInterface)
    ON_BN_CLICKED(IDC_RADIO_ETHER, &CAssistantConnect::OnBnClickedRadioInterface)
    ON_BN_CLICKED(IDC_RADIO_GPIB, &CAssistantConnect::OnBnClickedRadioInterface)
    ON_BN_CLICKED(IDC_RADIO_RS232, &CAssistantConnect::OnBnClickedRadioInterface)
    ON_BN_CLICKED(IDC_BUTTON_SEARCH, &CAssistantConnect::OnBnClickedButtonSearch)
    ON_BN_CLICKED(IDC_BUTTON_COMM_SETTING, &CAssistantConnect::OnBnClickedButtonCommSetting)
    ON_BN_CLICKED(IDC_BUTTON_UP, &CAssistantConnect::OnBnClickedButtonUp)
    ON_BN_CLICKED(IDC_BUTTON_DOWN, &CAssistantConnect::OnBnClickedButtonDown)
    ON_BN_CLICKED(IDC_BUTTON_ONLINE, &CAssistantConnect::OnBnClickedButtonOnline)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LIST_EQUIPMENT, &CAssistantConnect::OnLvnItemchangedListEquipment)
END_MESSAGE_MAP()

CAssistantConnect::CAssistantConnect() : CFormView(IDD_ASSISTANT_CONNECT) {}

CAssistantConnect::~CAssistantConnect() = default;

void CAssistantConnect::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_RADIO_NEW_CONNECTION, m_nCondition);
    // The index of the pressed button is used directly as a ConnectKind, in the search and
    // elsewhere, so the order of the radio buttons must match that enumeration.
    DDX_Radio(pDX, IDC_RADIO_USBTMC, m_nInterface);
    DDX_Control(pDX, IDC_LIST_EQUIPMENT, m_listEquipment);
    DDX_Control(pDX, IDC_BUTTON_UP, m_btnUp);
    DDX_Control(pDX, IDC_BUTTON_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_CAPTION_CONDITION, m_capCondition);
    DDX_Control(pDX, IDC_CAPTION_EQUIPMENT, m_capEquipment);
    DDX_Control(pDX, IDC_CAPTION_CONNECTION, m_capConnection);
    DDX_Control(pDX, IDC_GROUP_CONDITION, m_grpCondition);
    DDX_Control(pDX, IDC_GROUP_EQUIPMENT, m_grpEquipment);
    DDX_Control(pDX, IDC_GROUP_CONNECTION, m_grpConnection);
    DDX_Control(pDX, IDC_BUTTON_ONLINE, m_btnOnline);
}

void CAssistantConnect::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    initializeText();
    // After a communication error the saved list is not reused: this opening counts as the first
    // and searches again.
    if (app().m_bCommError)
    {
        app().m_bCommError = 0;
        g_bConnectFirstOpen = true;
    }
    SetScaleToFitSize(GetTotalSize());

    FillPageGroups({&m_grpCondition, &m_grpEquipment, &m_grpConnection});
    m_btnUp.SetIcon(IDI_ARROW_UP);
    m_btnDown.SetIcon(IDI_ARROW_DOWN);

    CRect rcGraph;
    // The placeholder in the dialog template supplies the position for the graph, which is created
    // under the same control ID.
    if (CWnd* pPlace = GetDlgItem(IDC_CONNECT_GRAPH))
    {
        pPlace->GetWindowRect(&rcGraph);
        ScreenToClient(&rcGraph);
    }
    m_ConnectGraph.Create(WS_VISIBLE, rcGraph, this, IDC_CONNECT_GRAPH);

    const DWORD dwStyle = m_listEquipment.GetExtendedStyle() & ~static_cast<DWORD>(LVS_EX_SUBITEMIMAGES);
    m_listEquipment.SetExtendedStyle(dwStyle | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT |
                                     LVS_EX_DOUBLEBUFFER);
    for (size_t i = 0; i < m_vecColumnTitle.size(); ++i)
        m_listEquipment.InsertColumn(static_cast<int>(i), m_vecColumnTitle[i], LVCFMT_LEFT, 10);
    m_listEquipment.AutoFitColumns(-1);
    m_listEquipment.m_pNotifyWnd = nullptr;
    m_listEquipment.m_nFitMode = 1;

    m_nCondition = app().m_nConnectMode;
    // Until an interface was chosen, the first one.
    const int nKind = app().m_nConnectKind;
    m_nInterface = nKind >= eConnectKind_Usb && nKind <= eConnectKind_Rs232 ? nKind : eConnectKind_Usb;
    // The members must reach the controls before the calls below, which read the controls back
    // with UpdateData(TRUE) and would otherwise overwrite what was just set.
    UpdateData(FALSE);
    loadEquipment();
    if (g_bConnectFirstOpen)
    {
        // The search can take a while and may open dialogs, so it is left to OnTimer, once the
        // page is up.
        SetTimer(kSearchTimer, kSearchDelayMs);
        enableControl();
        return;
    }
    // On later openings the saved list of the chosen condition replaces what loadEquipment has
    // just read.
    m_vecEquipment = savedList();
    updateEquipmentList(true);
    enableControl();
}

std::vector<EquipmentRecord>& CAssistantConnect::savedList()
{
    return m_nCondition == 0 ? g_vecNewConnection : g_vecSameCondition;
}

CVoltaryxApp& CAssistantConnect::app()
{
    return *VxGetShellApp();
}

CConfigData& CAssistantConnect::config()
{
    return app().m_ConfigData;
}

std::vector<EquipmentRecord>& CAssistantConnect::sameConditionList()
{
    return g_vecSameCondition;
}

// Copies the equipment table into the page's list, stopping at the first empty slot, so entries
// behind a gap are not taken. On the first opening it also builds the same-condition list.
void CAssistantConnect::loadEquipment()
{
    m_vecEquipment.clear();
    if (g_bConnectFirstOpen)
        g_vecSameCondition.clear();
    for (UINT nSlot = 0; nSlot < 4; ++nSlot)
    {
        EquipmentRecord record;
        if (!config().GetEquipmentRecord(nSlot, &record))
            break;
        m_vecEquipment.push_back(record);
        if (g_bConnectFirstOpen)
        {
            // The record went into the page's list before this, so only the same-condition copy
            // loses its connected flag.
            record.m_bConnect = false;
            g_vecSameCondition.push_back(record);
        }
    }
}

void CAssistantConnect::initializeText()
{
    // Default titles, in place before the texts of the current language are loaded; a change of
    // language runs this method again.
    m_vecColumnTitle = {L"Model", L"Serial", L"Status"};
    // A static paints a new text at once; the captions show theirs only beside their pictures.
    for (CStaticIcon* pCaption : {&m_capCondition, &m_capEquipment, &m_capConnection})
    {
        if (pCaption->GetSafeHwnd())
            pCaption->SetRedraw(FALSE);
    }
    // The two texts of the online button are kept in members, as which of them is shown depends on
    // the connection state.
    SetPageTexts(*this, kTexts, IDC_LIST_EQUIPMENT, m_vecColumnTitle, [this](UINT nControl, const CString& strText) {
        if (nControl == IDC_BUTTON_ONLINE)
            m_strStartOnline = strText;
        else if (nControl == 0)
            m_strStopOnline = strText;
        else
            return false;
        return true;
    });
    showOnlineText();
    for (CStaticIcon* pCaption : {&m_capCondition, &m_capEquipment, &m_capConnection})
    {
        if (pCaption->GetSafeHwnd())
            SetCaptionPicture(*pCaption, IDI_CAPTION_CONNECT);
    }
}

void CAssistantConnect::showOnlineText()
{
    SetDlgItemText(IDC_BUTTON_ONLINE, m_bOnline ? m_strStopOnline : m_strStartOnline);
}

void CAssistantConnect::setRowText(int nRow, const EquipmentRecord& record)
{
    m_listEquipment.SetItemText(nRow, kColumnSerial, ConnectSerialText(record, m_nInterface));
}

// Rebuilds the list control and the graph from m_vecEquipment. It reads the radio buttons first,
// may change the interface to that of the records, and writes it back at the end.
void CAssistantConnect::updateEquipmentList(bool bAutoFit)
{
    UpdateData(TRUE);
    app().m_nConnectKind = m_nInterface;
    m_listEquipment.DeleteAllItems();

    m_bOnline = 0;
    // The first opening starts offline without asking the table. Clearing the flag here makes
    // later calls take the connection state from the table.
    if (g_bConnectFirstOpen)
    {
        g_bConnectFirstOpen = false;
    }
    else
    {
        for (UINT nSlot = 0; nSlot < 4; ++nSlot)
        {
            EquipmentRecord record;
            if (!config().GetEquipmentRecord(nSlot, &record))
                break;
            if (record.m_bConnect)
            {
                m_bOnline = 1;
                // A connected instrument decides the interface shown; with several, the last one
                // found counts.
                m_nInterface = record.m_nConnectKind;
            }
        }
    }
    showOnlineText();
    m_ConnectGraph.ResetRecord(-1);

    for (size_t i = 0; i < m_vecEquipment.size(); ++i)
    {
        const int nRow = static_cast<int>(i);
        // A copy: a refused tick below changes the list's record.
        const EquipmentRecord record = m_vecEquipment[i];
        // In the same-condition mode the row number is also the table slot. The entry is enabled
        // again, and interface and baud rate come from the record, so the last record sets what
        // remains.
        if (m_nCondition == 1)
        {
            auto it = config().m_mapEquipment.find(static_cast<UINT>(i));
            if (it != config().m_mapEquipment.end())
                it->second.m_bEnable = 1;
            m_nInterface = record.m_nConnectKind;
            app().m_nBaudIndex = record.m_nBaudRateIndex;
        }
        // Must come before the row is filled: SetCheck raises LVN_ITEMCHANGED, whose handler reads
        // the radio buttons back and would undo the interface set above.
        UpdateData(FALSE);
        m_listEquipment.InsertItem(nRow, record.m_strModel);
        m_listEquipment.SetItemData(nRow, 0);
        setRowText(nRow, record);
        m_listEquipment.SetCheck(nRow, record.m_bValid);
        // Read again after SetCheck, because a refused tick has cleared m_bValid in the list's
        // record and the graph has to show that result.
        EquipmentRecord shown = m_vecEquipment[i];
        shown.m_nConnectKind = m_nInterface;
        m_ConnectGraph.SetRecord(nRow, shown);
    }
    UpdateData(FALSE);
    if (bAutoFit)
        m_listEquipment.AutoFitColumns(-1);
}

// Offline, the new-connection mode frees the search controls and the list; the same-condition mode
// locks them, and online everything but the online button is locked. That button is always enabled
// here, so a caller that wants it disabled must do so afterwards.
void CAssistantConnect::enableControl()
{
    UpdateData(TRUE);
    const bool bOffline = m_bOnline == 0;
    const bool bFree = bOffline && m_nCondition == 0;
    if (CWnd* p = GetDlgItem(IDC_RADIO_NEW_CONNECTION))
        p->EnableWindow(bOffline);
    if (CWnd* p = GetDlgItem(IDC_RADIO_SAME_CONDITION))
        p->EnableWindow(bOffline && !app().m_bNoLastEquipment);
    for (int nId : kFreeControls)
    {
        if (CWnd* p = GetDlgItem(nId))
            p->EnableWindow(bFree);
    }
    if (CWnd* p = GetDlgItem(IDC_BUTTON_ONLINE))
        p->EnableWindow(TRUE);
}

bool CAssistantConnect::isEquipmentChecked() const
{
    const int nCount = m_listEquipment.GetItemCount();
    for (int i = 0; i < nCount; ++i)
    {
        if (m_listEquipment.GetCheck(i))
            return true;
    }
    return false;
}

void CAssistantConnect::updateConnectGraph()
{
    UpdateData(TRUE);
    for (size_t i = 0; i < m_vecEquipment.size(); ++i)
    {
        EquipmentRecord shown = m_vecEquipment[i];
        shown.m_nConnectKind = m_nInterface;
        m_ConnectGraph.SetRecord(static_cast<int>(i), shown);
    }
}

void CAssistantConnect::swapEquipment(int nFrom, int nTo)
{
    // Catches a missing selection (-1) as well as moves past either end, so the button handlers
    // need not check for everything.
    if (nFrom < 0 || nTo < 0 || nFrom >= static_cast<int>(m_vecEquipment.size()) ||
        nTo >= static_cast<int>(m_vecEquipment.size()))
        return;
    std::swap(m_vecEquipment[static_cast<size_t>(nFrom)], m_vecEquipment[static_cast<size_t>(nTo)]);
    updateEquipmentList(false);
    m_listEquipment.EnsureVisible(nTo, FALSE);
    m_listEquipment.ShowWindow(SW_HIDE);
    m_listEquipment.ShowWindow(SW_SHOW);
    // The rebuild deleted the rows and with them the selection. Selecting the moved row again lets
    // repeated clicks carry the same instrument further.
    m_listEquipment.SetItemState(nTo, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listEquipment.SetFocus();
}

void CAssistantConnect::OnBnClickedButtonUp()
{
    const int nRow = m_listEquipment.GetNextItem(-1, LVNI_SELECTED);
    // Excludes both the first row and no selection, which is -1.
    if (nRow > 0)
        swapEquipment(nRow, nRow - 1);
}

void CAssistantConnect::OnBnClickedButtonDown()
{
    const int nRow = m_listEquipment.GetNextItem(-1, LVNI_SELECTED);
    // With nothing selected, -1 can pass this test; swapEquipment then rejects it.
    if (nRow < m_listEquipment.GetItemCount() - 1)
        swapEquipment(nRow, nRow + 1);
}

void CAssistantConnect::OnLvnItemchangedListEquipment(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const NMLISTVIEW* pChange = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    UpdateData(TRUE);
    const int nRow = pChange->iItem;
    if (nRow < 0 || nRow >= static_cast<int>(m_vecEquipment.size()))
        return;
    // Only a change of the tick: both the old and the new state image are set.
    if ((pChange->uOldState & LVIS_STATEIMAGEMASK) == 0 || (pChange->uNewState & LVIS_STATEIMAGEMASK) == 0)
        return;
    const bool bChecked = m_listEquipment.GetCheck(nRow) != FALSE;
    EquipmentRecord& record = m_vecEquipment[static_cast<size_t>(nRow)];
    // Asked before the new tick is stored, so that the row is compared with the records ticked
    // until now.
    const UINT nRefusal = ConnectCheckRefusal(config().m_nSearchOption, m_vecEquipment, nRow, bChecked);
    if (nRefusal != 0)
    {
        // SetCheck re-enters this handler for the removed tick. That inner call is an untick,
        // which is not refused, and it also refreshes the graph. The message follows once list and
        // record agree.
        record.m_bValid = false;
        m_listEquipment.SetCheck(nRow, FALSE);
        app().ShowMessage(nRefusal, MB_ICONHAND);
        return;
    }
    record.m_bValid = bChecked;
    updateConnectGraph();
}

void CAssistantConnect::OnBnClickedRadioNewConnection()
{
    app().m_nConnectMode = 0;
    // The timer handler runs the search and saves its result as the new-connection list.
    SetTimer(kSearchTimer, kSearchDelayMs);
    enableControl();
    GetDlgItem(IDC_BUTTON_ONLINE)->EnableWindow(TRUE);
}

void CAssistantConnect::OnBnClickedRadioSameCondition()
{
    m_vecEquipment = g_vecSameCondition;
    app().m_nConnectMode = 1;
    // Runs before the list is rebuilt, so that the serial column already shows the addresses found
    // now.
    updateEtherAddress();
    updateEquipmentList(true);
    enableControl();
    // Has to follow updateEquipmentList, which sets the interface this check searches on, and
    // enableControl, which would enable the online button again after a failed check.
    if (!checkEquipmentList())
    {
        app().ShowMessage(516, MB_ICONHAND);
        GetDlgItem(IDC_BUTTON_ONLINE)->EnableWindow(FALSE);
    }
    else
    {
        GetDlgItem(IDC_BUTTON_ONLINE)->EnableWindow(TRUE);
    }
}

void CAssistantConnect::OnBnClickedRadioInterface()
{
    // Remembers the old choice before UpdateData overwrites it, so that cancelling the baud rate
    // dialog can put it back.
    m_nPrevInterface = m_nInterface;
    UpdateData(TRUE);
    enableControl();
    if (m_nCondition == 0)
        OnBnClickedButtonSearch();
}

void CAssistantConnect::OnBnClickedButtonSearch()
{
    if (m_nInterface == eConnectKind_Rs232)
    {
        CSelectBaudrate baudrate;
        if (baudrate.DoModal() != IDOK)
        {
            // No search without a baud rate: the radio button returns to the previous interface
            // and the present list stays.
            m_nInterface = m_nPrevInterface;
            UpdateData(FALSE);
            return;
        }
        app().m_nBaudIndex = baudrate.m_nBaudRate;
    }
    searchEquipment(true);
    m_nPrevInterface = m_nInterface;
}

// Replaces the equipment table and the list by the results of a new search on the chosen
// interface. bOffer allows the hint about the communication settings after a USB search.
void CAssistantConnect::searchEquipment(bool bOffer)
{
    CWaitCursor wait;
    UpdateData(TRUE);
    config().ClearEquipmentParam();
    m_vecEquipment.clear();
    std::vector<EquipmentRecord> results;
    search(results, m_nInterface, kListMax);
    m_vecEquipment = results;
    updateEquipmentList(true);
    // For USB, the absence of a device has a message of its own; other empty searches get the
    // general one.
    if (results.empty())
        app().ShowMessage(m_nInterface == eConnectKind_Usb && !IsZQTUSBDevicePresent() ? 517 : 500, MB_ICONHAND);
    else if (m_nInterface == eConnectKind_Usb && bOffer)
        showConnectMessage();
    m_listEquipment.EnableWindow(FALSE);
    m_listEquipment.EnableWindow(TRUE);
    // The hint above may have led through the settings dialog to a second search, so the graph is
    // drawn from the list as it is now.
    updateConnectGraph();
}

void CAssistantConnect::showConnectMessage()
{
    // Shown in the new-connection mode only, until bit 0 is set. OK sets the bit and so suppresses
    // the hint later; the settings dialog opens after either answer.
    if (m_nCondition != 0 || (config().m_bConnectMsg & 1) != 0)
        return;
    CConnectMessageBox note;
    if (note.DoModal() == IDOK)
        config().m_bConnectMsg |= 1;
    OnBnClickedButtonCommSetting();
}

// An instrument's network address can differ from the saved one, so it is looked up again by
// serial number. Records not found keep their old address. The kind of the first record stands for
// the whole list.
void CAssistantConnect::updateEtherAddress()
{
    if (!m_vecEquipment.empty() && m_vecEquipment.front().m_nConnectKind != eConnectKind_Ether)
        return;
    CWaitCursor wait;
    std::vector<EquipmentRecord> results;
    search(results, eConnectKind_Ether, kVerifyMax);
    for (EquipmentRecord& record : m_vecEquipment)
    {
        const auto it = std::find_if(results.begin(), results.end(),
                                     [&](const EquipmentRecord& r) { return r.m_strSerial == record.m_strSerial; });
        if (it != results.end())
            record.m_dwIpAddress = it->m_dwIpAddress;
    }
}

// True when every listed serial number is found on the current interface; one missing instrument
// fails the whole list. A new connection needs no check, as its list comes from a search.
bool CAssistantConnect::checkEquipmentList()
{
    CWaitCursor wait;
    UpdateData(TRUE);
    if (m_nCondition == 0)
        return true;
    std::vector<EquipmentRecord> results;
    search(results, m_nInterface, kVerifyMax);
    for (const EquipmentRecord& record : m_vecEquipment)
    {
        const auto it = std::find_if(results.begin(), results.end(),
                                     [&](const EquipmentRecord& r) { return r.m_strSerial == record.m_strSerial; });
        if (it == results.end())
            return false;
    }
    return true;
}

void CAssistantConnect::OnBnClickedButtonCommSetting()
{
    CCommSettDlg dialog(this);
    if (dialog.DoModal() == IDCANCEL)
        return;
    // The dialog's OK has rewritten the equipment table: its settings go into the instruments.
    CWaitCursor wait;
    // Set while the settings are being written; each return below has to clear it again.
    app().m_bCommSetting = 1;
    m_vecEquipment.clear();
    bool bWriteFailed = false;
    for (UINT nSlot = 0; nSlot < 4; ++nSlot)
    {
        EquipmentRecord record;
        if (!config().GetEquipmentRecord(nSlot, &record))
            break;
        // A failed write does not keep the other instruments from getting their settings; the user
        // is told once, after the loop.
        if (!CEquipment::ExchangeCommParam(record, false))
        {
            WriteLog(eLogLevel_Error, L"ExchangeCommParam", L"", kClassName, L"OnBnClickedButtonCommSetting", L"Error");
            bWriteFailed = true;
        }
        record.m_bValid = true;
        m_vecEquipment.push_back(record);
    }
    if (bWriteFailed)
        app().ShowMessage(509, MB_ICONHAND);
    if (m_nInterface == eConnectKind_Rs232)
    {
        CSelectBaudrate baudrate;
        if (baudrate.DoModal() != IDOK)
        {
            m_nInterface = m_nPrevInterface;
            UpdateData(FALSE);
            app().m_bCommSetting = 0;
            return;
        }
        app().m_nBaudIndex = baudrate.m_nBaudRate;
    }
    app().m_bCommSetting = 0;
    // Searches again with the new settings. Passing false matters: the hint opens this dialog
    // itself, and offering it again would lead round in a circle.
    searchEquipment(false);
}

void CAssistantConnect::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kSearchTimer)
    {
        CFormView::OnTimer(nIDEvent);
        return;
    }
    // In demo mode the search waits for the simulator to announce itself.
    if (config().m_bDemo && app().m_hSimulatorWnd == nullptr)
        return;
    // Stopped before the search, because the dialogs it may open run their own message loops, in
    // which a live timer would start the search a second time.
    KillTimer(kSearchTimer);
    OnBnClickedButtonSearch();
    g_vecNewConnection = m_vecEquipment;
}

LRESULT CAssistantConnect::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case eMessage_ConnectFinished:
        connectFinished(lParam != 0);
        return 1;
    case eMessage_ChangeLanguage:
    {
        initializeText();
        m_ConnectGraph.initializeText();
        m_ConnectGraph.Invalidate(FALSE);
        ShowColumnTitles(m_listEquipment, m_vecColumnTitle);
        return 1;
    }
    // Consumed here without any action and not passed on to the base class.
    case eMessage_OpenSetupDialog:
    case eMessage_ListEditEnd:
    case eMessage_ListLabelEditEnd:
        return 1;
    default:
        return CFormView::WindowProc(message, wParam, lParam);
    }
}

HBRUSH CAssistantConnect::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return PageBackgroundBrush(m_brBack, kPageColor, nCtlColor, CFormView::OnCtlColor(pDC, pWnd, nCtlColor));
}

void CAssistantConnect::OnPaint()
{
    ValidateRect(nullptr);
}

void CAssistantConnect::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the view is being created, before OnInitialUpdate has made the
    // graph.
    if (nType == SIZE_MINIMIZED || !m_ConnectGraph.GetSafeHwnd())
        return;
    CRect rcGraph;
    m_ConnectGraph.GetWindowRect(&rcGraph);
    ScreenToClient(&rcGraph);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The upper left corner stays and the graph stretches to the client's lower right: with left
    // at 300 and a client width of 1000 it becomes 700 wide.
    m_ConnectGraph.MoveWindow(rcGraph.left, rcGraph.top, rcClient.right - rcGraph.left, rcClient.bottom - rcGraph.top);
}
