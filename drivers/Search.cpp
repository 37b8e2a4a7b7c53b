// Finding the instruments reachable over one interface, and identifying each through a probe
// driver. Every exchange of a search is tried once: g_bSendRetry is 0 while a search runs.
#include <winsock2.h>

#include <cstdlib>
#include <string>

#include "core/Log.h"
#include "core/VqException.h"
#include "drivers/Equipment.h"
#include "framework/Exceptions.h"
#include "core/AppServices.h"
#include "vexlink/vexlink.h"

namespace {

const wchar_t kClassName[] = L"CEquipment";
constexpr int kDemoSearchOption = 3;
constexpr int kOpenTimeout = 30;
// The RS-232 scan hands this smaller value to VxlSetTimeout, because each listed serial port is
// tried in turn and a silent one costs the whole wait. Once a port has answered, identifyAddress
// opens it again with kOpenTimeout.
constexpr int kSerialProbeTimeout = 10;
constexpr int kGpibFirstAddress = 1;
constexpr int kGpibLastAddress = 30;
constexpr int kSimulatorFirstPort = 50001;
constexpr int kSimulatorLastPort = 50004;
// Host byte order, first dotted number in the most significant byte, the same form that ntohl
// gives the addresses of real instruments in identifyAddress.
constexpr DWORD kLoopbackAddress = 0x7F000001;
constexpr DWORD kSimulatorNetMask = 0xFFFFFF00;
constexpr int kSimulatorInterfaces = 2;
constexpr int kSerialTextChars = 256;

using AddressList = char[][VXL_ADDRESS_SIZE];

void logLine(LogLevel level, LPCWSTR pszDetail, LPCWSTR pszMethod, LPCWSTR pszKind)
{
    WriteLog(level, pszDetail, L"", kClassName, pszMethod, pszKind);
}

// Wire of the interface search and of the addresses it lists, by ConnectKind.
const int kSearchWires[] = {VXL_WIRE_USBTMC, VXL_WIRE_ETHER, VXL_WIRE_GPIB, VXL_WIRE_RS232};

// The wait cursor for the whole search.
class WaitCursor
{
public:
    // SetCursor returns the cursor it replaces, so the destructor can put that one back on every
    // way out of the search. The system wait cursor is shared and must not be destroyed.
    WaitCursor() : m_hCursor(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(m_hCursor); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR m_hCursor;
};

// One attempt per exchange while a search runs, and retries back on whichever way it ends.
class SingleAttempts
{
public:
    SingleAttempts() { g_bSendRetry = 0; }
    // Writes 1 rather than a saved value, so an inner guard would switch retries back on before
    // the outer one ends. A copy would do the same, hence the deleted copy operations.
    ~SingleAttempts() { g_bSendRetry = 1; }
    SingleAttempts(const SingleAttempts&) = delete;
    SingleAttempts& operator=(const SingleAttempts&) = delete;
};

// A device id of -1 marks the probe as closed. Because the id is reset here, a second call does
// nothing, which lets the error handlers close the probe without knowing how far the exchange got.
void closeProbe(CEquipment* pProbe)
{
    if (pProbe->m_nDeviceId >= 0) VxlFinish(pProbe->m_nDeviceId);
    pProbe->m_nDeviceId = -1;
}

// Joins the three parsed option parts into one text, so that two instruments can be compared by a
// single string. The two commas are there even when the parts are blank, so the result is never
// empty.
CString optionSummary(CEquipment* pProbe, const CString& strOption)
{
    CString strSensor, strHarmonics, strDAOutput;
    pProbe->ParseOption(strOption, &strSensor, &strHarmonics, &strDAOutput);
    CString strSummary;
    strSummary.Format(L"%s,%s,%s", strSensor.GetString(), strHarmonics.GetString(), strDAOutput.GetString());
    return strSummary;
}

// Which records of a search are selected from the start.
bool selectedBySearchOption(const std::vector<EquipmentRecord>& result, const EquipmentRecord& record,
                            const CString& strFirstModel, const CString& strFirstOptions)
{
    CAppServices* pApp = VxGetApp();
    // Without an application object the option becomes -1 and nothing is selected. Option 0 looks
    // at the list before the record is added, so only the first record passes; callers must
    // therefore ask before push_back. Options 1 and 3 compare with the first model and options, so
    // rememberFirst has to run earlier, and the first record then matches itself.
    switch (pApp ? pApp->GetConfigData().m_nSearchOption : -1) {
    case 0:
        return result.empty();
    case 1:
    case kDemoSearchOption:
        return record.m_strModel == strFirstModel && record.m_strOptionSummary == strFirstOptions;
    case 2:
        return true;
    default:
        return false;
    }
}

// The first listed instrument names the model and options that option 1 selects.
void rememberFirst(const EquipmentRecord& record, CString& strFirstModel, CString& strFirstOptions)
{
    if (strFirstModel.IsEmpty()) strFirstModel = record.m_strModel;
    if (strFirstOptions.IsEmpty()) strFirstOptions = record.m_strOptionSummary;
}

// Opens an address with the line terminator and a timeout; false (and closed) when that fails.
bool openProbe(CEquipment* pProbe, int nWire, const char* pszAddress, int nTimeout)
{
    pProbe->m_nDeviceId = -1;
    // Both the return code and the id are tested, and the id goes back to -1 on failure, so that a
    // later closeProbe never finishes a device that was not opened.
    if (VxlInitialize(nWire, pszAddress, &pProbe->m_nDeviceId) != 0 || pProbe->m_nDeviceId < 0) {
        pProbe->m_nDeviceId = -1;
        return false;
    }
    if (VxlSetTerm(pProbe->m_nDeviceId, VXL_TERM_LF, 1) != 0) {
        closeProbe(pProbe);
        return false;
    }
    VxlSetTimeout(pProbe->m_nDeviceId, nTimeout);
    return true;
}

// The addresses of a GPIB or RS-232 probe whose instrument answers "*IDN?".
struct ProbeRun
{
    int m_nWire;
    int m_nTimeout;
    LPCWSTR m_pszMethod;
    bool m_bLogAddress;
    bool m_bRemoteOff;   // GPIB leaves remote state before closing
};

// Opens, queries and closes the addresses one after another, and packs those that answer at the
// front of the list. Returns 0 when at least one answered and 1 when none did, the convention
// SearchEquipment also expects from VxlSearchDevices.
int probeAddresses(const ProbeRun& run, const std::vector<std::string>& addresses, int* pnCount, AddressList list,
                   CEquipment* pProbe)
{
    *pnCount = 0;
    for (const std::string& address : addresses) {
        // The list has VXL_LIST_MAX rows, so the scan ends when it is full, even if addresses
        // remain.
        if (*pnCount >= VXL_LIST_MAX) break;
        if (run.m_bLogAddress) logLine(eLogLevel_Debug, FromAnsi(address.c_str()), run.m_pszMethod, L"VxlInitialize");
        if (!openProbe(pProbe, run.m_nWire, address.c_str(), run.m_nTimeout)) continue;
        try {
            CString strIdn;
            pProbe->QueryIdentify(&strIdn);
            // Reached only when QueryIdentify did not throw, so the count moves on for answering
            // addresses alone and the list has no gaps. lstrcpynA cuts a longer address to fit and
            // still terminates it.
            lstrcpynA(list[(*pnCount)++], address.c_str(), VXL_ADDRESS_SIZE);
        } catch (const CVqException&) {
            // Nothing answers at this address.
        }
        // Runs for silent addresses too, and has to come before closeProbe, which discards the
        // device id this call needs.
        if (run.m_bRemoteOff) VxlSetRen(pProbe->m_nDeviceId, 0);
        closeProbe(pProbe);
    }
    return *pnCount > 0 ? 0 : 1;
}

// Identifies the instrument at one listed address into a record; a failure throws.
EquipmentRecord identifyAddress(CEquipment* pProbe, ConnectKind kind, int nWire, const char* pszAddress,
                                const std::vector<EquipmentRecord>& result)
{
    const CString strAddress = FromAnsi(pszAddress);
    CString strDetail;
    strDetail.Format(L"VxlInitialize(%d,%s)", nWire, strAddress.GetString());
    logLine(eLogLevel_Debug, strDetail, L"SearchEquipment", L"VxlInitialize");
    pProbe->m_nDeviceId = -1;
    // Unlike openProbe, each failing step here throws its own message for the log. The device may
    // still be open at that moment; the handlers in SearchEquipment close it.
    if (VxlInitialize(nWire, pszAddress, &pProbe->m_nDeviceId) != 0 || pProbe->m_nDeviceId < 0) {
        pProbe->m_nDeviceId = -1;
        throw CVqException(L"SearchEquipment : VxlInitialize Error");
    }
    if (VxlSetTerm(pProbe->m_nDeviceId, VXL_TERM_LF, 1) != 0) throw CVqException(L"SearchEquipment : VxlSetTerm Error");
    VxlSetTimeout(pProbe->m_nDeviceId, kOpenTimeout);

    CString strIdn, strOption;
    pProbe->QueryIdentify(&strIdn);
    pProbe->QueryOption(&strOption);
    const CString strSummary = optionSummary(pProbe, strOption);
    if (pProbe->ResetCommandType(strIdn) != 0) throw CVqException(L"SearchEquipment : ResetCommandType Error");
    // The probe is closed before the answers are taken apart. When a later step throws, the
    // closeProbe in the caller's handler finds -1 and does nothing.
    closeProbe(pProbe);

    CString strMaker, strModel, strSerial, strVersion;
    pProbe->SplitIdn(strIdn, &strMaker, &strModel, &strSerial, &strVersion);
    EquipmentRecord record;
    record.m_nEquipmentKind = CEquipment::GetEquipmentKind(strModel);
    if (record.m_nEquipmentKind < 0) throw CVqException(L"SearchEquipment : GetEquipmentKind Error");
    record.m_strModel = strModel;
    record.m_strIdn = strIdn;
    record.m_strOptionSummary = strSummary;
    record.m_nConnectKind = kind;
    record.m_strSerial = strSerial;

    switch (kind) {
    case eConnectKind_Usb: {
        char szSerial[kSerialTextChars] = {};
        if (VxlDecodeSerialNumber(szSerial, kSerialTextChars, pszAddress) != 0)
            throw CVqException(L"SearchEquipment : VxlDecodeSerialNumber Error");
        // Replaces the serial number from the identification answer with the one decoded from the
        // USB address.
        record.m_strSerial = FromAnsi(szSerial);
        break;
    }
    case eConnectKind_Ether:
        // inet_addr gives network byte order, so ntohl turns it round: a first dotted number of 10
        // ends up as 0x0A in the top byte. IsInList needs this field, the model and the serial
        // number, which is why the test stands here and not earlier.
        record.m_dwIpAddress = ntohl(inet_addr(pszAddress));
        if (CEquipment::IsInList(result, record)) {
            strDetail.Format(L"Duplicate IP=%s Serial=%s", strAddress.GetString(), strSerial.GetString());
            logLine(eLogLevel_Error, strDetail, L"SearchEquipment", L"VxlSearchDevices");
            throw CVqException(L"SearchEquipment : Duplicate Equipment");
        }
        break;
    case eConnectKind_Gpib:
        // Addresses count from 1 and indexes from 0: address "7" gives index 6.
        record.m_nGpibIndex = std::atoi(pszAddress) - 1;
        break;
    default: {
        const CAppServices* pApp = VxGetApp();
        // atoi stops at the first comma, so the RS-232 address "5,4,0,2" gives port 5 and index 4.
        record.m_nComPortIndex = std::atoi(pszAddress) - 1;
        record.m_nBaudRateIndex = pApp ? pApp->m_nBaudIndex : 0;
        break;
    }
    }
    return record;
}

} // namespace

// Works in two passes: the first lists the addresses on the interface, the second identifies each
// one and appends a record. An error in the first pass returns false with an empty result; an
// error in the second is logged and costs only that address, so true does not mean that anything
// was found.
bool CEquipment::SearchEquipment(CEquipment* pProbe, std::vector<EquipmentRecord>& result, ConnectKind kind,
                                 bool bReadComm, unsigned nMax)
{
    WaitCursor waitCursor;
    logLine(eLogLevel_Debug, L"", L"SearchEquipment", L"Start");
    result.clear();
    CAppServices* pApp = VxGetApp();
    const BOOL bDemo = pApp ? pApp->GetConfigData().m_bDemo : FALSE;
    // Option 3 leaves real instruments alone: it lists simulators, and only for Ethernet with the
    // demo flag set, and returns true for the other interfaces with an empty list.
    if (pApp && pApp->GetConfigData().m_nSearchOption == kDemoSearchOption) {
        if (kind == eConnectKind_Ether && result.size() < nMax && bDemo)
            VxlSearchDevicesSimulator(pProbe, result, nMax, CString(), CString());
        return true;
    }
    // Lives until the function returns, so it also covers the simulator search at the end.
    SingleAttempts singleAttempts;

    char list[VXL_LIST_MAX][VXL_ADDRESS_SIZE] = {};
    int nCount = 0;
    int nWire = 0;
    try {
        // The kind is used as an index into kSearchWires on the next line, so an unknown one must
        // be refused first.
        if (kind < eConnectKind_Usb || kind > eConnectKind_Rs232) throw CVqException(L"SearchEquipment : VxlSearchDevices Error");
        nWire = kSearchWires[kind];
        int nSearch = 1;
        if (kind == eConnectKind_Gpib)
            nSearch = VxlSearchDevicesGPIB(&nCount, list, pProbe);
        else if (kind == eConnectKind_Rs232)
            nSearch = VxlSearchDevicesRS232(&nCount, list, pProbe);
        else
            nSearch = VxlSearchDevices(nWire, list, VXL_LIST_MAX, &nCount, nullptr);
        // The GPIB and RS-232 scans return 1 when nothing answers, so on those interfaces an empty
        // result counts as a failed search.
        if (nSearch != 0) throw CVqException(L"SearchEquipment : VxlSearchDevices Error");
    } catch (const CVqException& e) {
        closeProbe(pProbe);
        logLine(eLogLevel_Error, e.m_strMessage, L"SearchEquipment", L"Exception");
        return false;
    }
    CString strDetail;
    strDetail.Format(L"Number=%d", nCount);
    logLine(eLogLevel_Debug, strDetail, L"SearchEquipment", L"VxlSearchDevices");

    CString strFirstModel, strFirstOptions;
    for (int i = 0; i < nCount && i < VXL_LIST_MAX; ++i) {
        try {
            EquipmentRecord record = identifyAddress(pProbe, kind, nWire, list[i], result);
            // Done before rememberFirst and push_back, so an instrument whose communication
            // settings cannot be read neither enters the list nor sets the model that options 1
            // and 3 compare with.
            if (bReadComm) {
                record.m_bOpenOnly = true;
                ExchangeCommParam(record, true);
            }
            rememberFirst(record, strFirstModel, strFirstOptions);
            record.m_bValid = selectedBySearchOption(result, record, strFirstModel, strFirstOptions);
            record.m_bConnect = false;
            result.push_back(record);
        } catch (const CVqException& e) {
            closeProbe(pProbe);
            logLine(eLogLevel_Error, e.m_strMessage, L"SearchEquipment", L"Exception");
            continue;
        } catch (CException* e) {
            // MFC exceptions are thrown by pointer, and the handler that ends them has to call
            // Delete.
            e->Delete();
            closeProbe(pProbe);
            logLine(eLogLevel_Error, L"", L"SearchEquipment", L"Exception");
            continue;
        } catch (...) {
            closeProbe(pProbe);
            logLine(eLogLevel_Error, L"", L"SearchEquipment", L"Exception");
            continue;
        }
        if (result.size() >= nMax) {
            strDetail.Format(L"EqList=%d(Max:%d)", static_cast<int>(result.size()), static_cast<int>(nMax));
            logLine(eLogLevel_Debug, strDetail, L"SearchEquipment", L"Search Limit");
            break;
        }
    }

    // Simulators fill only the places left below nMax. They receive the first model and options
    // found so far, so with option 1 they are selected by comparison with the first real
    // instrument, if there was one.
    if (kind == eConnectKind_Ether && result.size() < nMax && bDemo)
        VxlSearchDevicesSimulator(pProbe, result, nMax, strFirstModel, strFirstOptions);
    logLine(eLogLevel_Debug, L"", L"SearchEquipment", L"End");
    return true;
}

int CEquipment::VxlSearchDevicesGPIB(int* pnCount, char list[][64], CEquipment* pProbe)
{
    logLine(eLogLevel_Debug, L"", L"VxlSearchDevicesGPIB", L"Start");
    std::vector<std::string> addresses;
    for (int nAddress = kGpibFirstAddress; nAddress <= kGpibLastAddress; ++nAddress)
        addresses.push_back(std::to_string(nAddress));
    return probeAddresses({VXL_WIRE_GPIB, kOpenTimeout, L"VxlSearchDevicesGPIB", false, true}, addresses, pnCount, list, pProbe);
}

int CEquipment::VxlSearchDevicesRS232(int* pnCount, char list[][64], CEquipment* pProbe)
{
    logLine(eLogLevel_Debug, L"", L"VxlSearchDevicesRS232", L"Start");
    CAppServices* pApp = VxGetApp();
    const int nBaudIndex = pApp ? pApp->m_nBaudIndex : 0;
    // Maps baud index 0..3 to code 3..6, and any other index to 3. Port 5 with index 1 becomes
    // "5,4,0,2".
    const int nBaudCode = nBaudIndex >= 0 && nBaudIndex <= 3 ? nBaudIndex + 3 : 3;
    std::vector<int> ports;
    if (pApp) pApp->GetSerialPortList(ports);
    std::vector<std::string> addresses;
    for (int nPort : ports) addresses.push_back(std::to_string(nPort) + "," + std::to_string(nBaudCode) + ",0,2");
    return probeAddresses({VXL_WIRE_RS232, kSerialProbeTimeout, L"VxlSearchDevicesRS232", true, false}, addresses, pnCount, list, pProbe);
}

// The two strings are passed by value: rememberFirst fills them when they arrive blank, and the
// caller's copies stay as they were.
void CEquipment::VxlSearchDevicesSimulator(CEquipment* pProbe, std::vector<EquipmentRecord>& result, unsigned nMax,
                                           CString strFirstModel, CString strFirstOptions)
{
    logLine(eLogLevel_Debug, L"", L"VxlSearchDevicesSimulator", L"Start");
    // The try encloses the whole loop: a port that cannot be opened is skipped, but an exception
    // during the queries ends the scan. Records already added stay in the list.
    try {
        for (int nPort = kSimulatorFirstPort; nPort <= kSimulatorLastPort && result.size() < nMax; ++nPort) {
            std::string address = SimulatorAddress(nPort);
            const bool bOpen = openProbe(pProbe, VXL_WIRE_ETHER_LOGIN, address.c_str(), kOpenTimeout);
            // Wiped before bOpen is tested, so the login address is cleared whether or not the
            // port opened. A plain memset just before destruction could be optimised away.
            SecureZeroMemory(address.data(), address.size());
            if (!bOpen) continue;

            CString strIdn, strOption;
            pProbe->QueryIdentify(&strIdn);
            pProbe->QueryOption(&strOption);
            const CString strSummary = optionSummary(pProbe, strOption);
            closeProbe(pProbe);

            CString strMaker, strModel, strSerial, strVersion;
            pProbe->SplitIdn(strIdn, &strMaker, &strModel, &strSerial, &strVersion);
            EquipmentRecord record;
            record.m_nEquipmentKind = GetEquipmentKind(strModel);
            if (record.m_nEquipmentKind < 0) continue;
            record.m_strOptionSummary = strSummary;
            record.m_strModel = strModel;
            record.m_strIdn = strIdn;
            record.m_nInterfaces = kSimulatorInterfaces;
            record.m_nConnectKind = eConnectKind_Ether;
            record.m_dwIpAddress = kLoopbackAddress;
            record.m_dwNetMask = kSimulatorNetMask;
            // Simulators share one IP address and one serial text, so the port is what tells two
            // of the same model apart. IsInList does not compare it and is not called here.
            record.m_nSimPort = nPort;
            record.m_strSerial = L"Simulator";
            rememberFirst(record, strFirstModel, strFirstOptions);
            record.m_bValid = selectedBySearchOption(result, record, strFirstModel, strFirstOptions);
            result.push_back(record);
        }
    } catch (const CVqException& e) {
        closeProbe(pProbe);
        logLine(eLogLevel_Error, e.m_strMessage, L"VxlSearchDevicesSimulator", L"Exception");
    }
}

// A duplicate must agree in model, IP address and serial number together; another model at the
// same address is still a new entry.
bool CEquipment::IsInList(const std::vector<EquipmentRecord>& list, EquipmentRecord record)
{
    for (const EquipmentRecord& entry : list)
        if (entry.m_strModel == record.m_strModel && entry.m_dwIpAddress == record.m_dwIpAddress &&
            entry.m_strSerial == record.m_strSerial)
            return true;
    return false;
}
