// The communication group (the instrument's own Ethernet, GPIB and RS-232 settings, each present
// only with its interface option) and the wave group (the waveform observation time, present only
// with the harmonics option).
#include "drivers/vq51/EqVQ51.h"

#include "core/Constants.h"
#include "core/Keywords.h"
#include "drivers/DriverHelpers.h"
#include "drivers/WireNumber.h"

namespace {

const wchar_t kClassName[] = L"CEqVQ51::CCommunication";
const wchar_t kOptionEthernet[] = L"C7";
const wchar_t kOptionGpib[] = L"C1";
const wchar_t kOptionSerial[] = L"C2";
constexpr int kGpibAddressCount = 30;  // addresses 1..30

// Find gives the position of the code within the option string or -1, so a match at position 0
// also counts as present.
bool hasOption(CEqVQ51* pDriver, LPCWSTR pszOption)
{
    return pDriver->GetOption().Find(pszOption) >= 0;
}

// An answer may carry its header word: only the text after the first blank counts.
CString answerValue(const CString& strAnswer)
{
    const int nBlank = strAnswer.Find(L' ');
    return nBlank < 0 ? strAnswer : strAnswer.Mid(nBlank + 1);
}

// The serial settings that go with every baud rate, in the order they are sent.
struct SerialCommand
{
    LPCWSTR m_pszCommand;
    LPCWSTR m_pszFailure;
};
const SerialCommand kSerialFormat[] = {
    {L":SYST:COMM:RS232:FORM NO_8_1", L":SYST:COMM:RS232:FORM Error"},
    {L":SYST:COMM:RS232:HAND CTS_RTS", L":SYST:COMM:RS232:HAND Error"},
    {L":SYST:COMM:RS232:TERM LF", L":SYST:COMM:RS232:TERM Error"},
};

} // namespace

// QueryAddress and SetAddress use an Address value directly as the subscript, so the rows must
// stay in the order of that enumeration. Each row pairs the field with the command header; the
// query form is made by appending "?".
const CEqVQ51::CCommunication::AddressRow CEqVQ51::CCommunication::kAddresses[eAddressCount] = {
    {&CCommunication::m_nIpAddress, L":SYST:COMM:ETH:IPAD"},
    {&CCommunication::m_nNetMask, L":SYST:COMM:ETH:NETM"},
    {&CCommunication::m_nGateway, L":SYST:COMM:ETH:GAT"},
};

// Each query checks its own option, so all of them can be called whatever interfaces are fitted. A
// group whose option is absent ends up with 0 in its fields. Loading is not purely a read: the
// GPIB and baud rate queries may write a setting to the instrument.
int CEqVQ51::CCommunication::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return RunLogged(kClassName, L"Load", [&] {
        QueryDhcp(pDriver, nDeviceId);
        for (int i = 0; i < eAddressCount; ++i) QueryAddress(pDriver, nDeviceId, static_cast<Address>(i));
        QueryGpibAddress(pDriver, nDeviceId);
        return QueryBaudrate(pDriver, nDeviceId);
    });
}

int CEqVQ51::CCommunication::QueryDhcp(CEqVQ51* pDriver, int nDeviceId)
{
    // Cleared before the option check, so an instrument without Ethernet reports 0 and not a value
    // left from an earlier load.
    m_nDhcp = 0;
    if (!hasOption(pDriver, kOptionEthernet)) return 0;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":SYST:COMM:ETH:DHCP?", strAnswer, L":SYST:COMM:ETH:DHCP? Error");
    ParseWireInteger(answerValue(strAnswer), m_nDhcp);
    return 0;
}

int CEqVQ51::CCommunication::SetDhcp(CEqVQ51* pDriver, int nDeviceId)
{
    if (!hasOption(pDriver, kOptionEthernet)) return 0;
    // The field is used as a subscript into the two on/off keywords on the next line, so its range
    // of 0 to 1 is checked first.
    CheckIndex(m_nDhcp, 2, L":SYST:COMM:ETH:DHCP Error");
    pDriver->setOrFail(nDeviceId, L":SYST:COMM:ETH:DHCP " + kOnOffKeywords[m_nDhcp], L":SYST:COMM:ETH:DHCP Error");
    return 0;
}

// Reads one of the three addresses as four comma-separated numbers and packs them into a single
// int, first number in the highest byte. SetAddress undoes the packing.
int CEqVQ51::CCommunication::QueryAddress(CEqVQ51* pDriver, int nDeviceId, Address eAddress)
{
    const AddressRow& row = kAddresses[eAddress];
    int& nField = this->*row.m_pField;
    nField = 0;
    if (!hasOption(pDriver, kOptionEthernet)) return 0;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, CString(row.m_pszHeader) + L"?", strAnswer, CString(row.m_pszHeader) + L"? Error");
    // Zero initialised because the scan leaves the field of a missing number as it was; such a
    // byte then counts as 0.
    int nBytes[4] = {};
    int* const fields[] = {&nBytes[0], &nBytes[1], &nBytes[2], &nBytes[3]};
    ScanIntegerList(answerValue(strAnswer), fields, 4);
    UINT nAddress = 0;
    // Each step moves the earlier bytes up by eight bits and adds the next one. The answer
    // 255,255,255,0 grows through 0xFF, 0xFFFF and 0xFFFFFF to 0xFFFFFF00, which is stored as the
    // int -256. The mask keeps an oversized or negative number from spilling into its neighbours.
    for (int nByte : nBytes) nAddress = (nAddress << 8) | (static_cast<UINT>(nByte) & 0xFF);
    nField = static_cast<int>(nAddress);
    return 0;
}

int CEqVQ51::CCommunication::SetAddress(CEqVQ51* pDriver, int nDeviceId, Address eAddress)
{
    if (!hasOption(pDriver, kOptionEthernet)) return 0;
    const AddressRow& row = kAddresses[eAddress];
    // Converted to unsigned before shifting: a first byte of 128 or more makes the stored int
    // negative, and a signed shift would carry the sign into the top number. With -256 the command
    // ends in 255,255,255,0.
    const UINT nAddress = static_cast<UINT>(this->*row.m_pField);
    CString strCommand;
    strCommand.Format(L"%s %u,%u,%u,%u", row.m_pszHeader, nAddress >> 24, (nAddress >> 16) & 0xFF,
                      (nAddress >> 8) & 0xFF, nAddress & 0xFF);
    pDriver->setOrFail(nDeviceId, strCommand, CString(row.m_pszHeader) + L" Error");
    return 0;
}

// Sends a command without a value and touches no field. SetDhcp and SetAddress do not issue it
// themselves, so it takes a separate call.
int CEqVQ51::CCommunication::ExecBind(CEqVQ51* pDriver, int nDeviceId)
{
    if (!hasOption(pDriver, kOptionEthernet)) return 0;
    pDriver->setOrFail(nDeviceId, L":SYST:COMM:ETH:BIND:EXEC", L":SYST:COMM:ETH:BIND:EXEC Error");
    return 0;
}

// The field is a zero-based index while the instrument counts from 1: an answer of "7" is stored
// as 6, and SetGpibAddress adds the 1 back.
int CEqVQ51::CCommunication::QueryGpibAddress(CEqVQ51* pDriver, int nDeviceId)
{
    m_nGpibAddress = 0;
    if (!hasOption(pDriver, kOptionGpib)) return 0;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":SYST:COMM:GPIB:ADDR?", strAnswer, L":SYST:COMM:GPIB:ADDR? Error");
    const CString strValue = answerValue(strAnswer);
    // An address of 0 lies outside 1 to 30 and has no index. The field was just cleared to 0, so
    // this call writes address 1 to the instrument and leaves field and instrument in agreement.
    if (strValue == L"0") return SetGpibAddress(pDriver, nDeviceId);
    int nAddress = 0;
    ParseWireInteger(strValue, nAddress);
    m_nGpibAddress = nAddress - 1;
    return 0;
}

int CEqVQ51::CCommunication::SetGpibAddress(CEqVQ51* pDriver, int nDeviceId)
{
    if (!hasOption(pDriver, kOptionGpib)) return 0;
    CheckIndex(m_nGpibAddress, kGpibAddressCount, L":SYST:COMM:GPIB:ADDR Error");
    CString strCommand;
    strCommand.Format(L":SYST:COMM:GPIB:ADDR %d", m_nGpibAddress + 1);
    pDriver->setOrFail(nDeviceId, strCommand, L":SYST:COMM:GPIB:ADDR Error");
    return 0;
}

int CEqVQ51::CCommunication::QueryBaudrate(CEqVQ51* pDriver, int nDeviceId)
{
    m_nBaudrate = 0;
    if (!hasOption(pDriver, kOptionSerial)) return 0;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":SYST:COMM:RS232:BAUD?", strAnswer, L":SYST:COMM:RS232:BAUD? Error");
    // The default of -1 separates an unlisted rate from index 0, which is a valid entry.
    const int nIndex = FindKeyword(kBaudRateTexts, 4, answerValue(strAnswer), -1);
    // The field is still 0 here, so an unlisted rate is replaced on the instrument by the first
    // entry of the table, together with the fixed serial format. A listed rate is only recorded
    // and nothing is sent.
    if (nIndex < 0) return SetBaudrate(pDriver, nDeviceId);
    m_nBaudrate = nIndex;
    return 0;
}

int CEqVQ51::CCommunication::SetBaudrate(CEqVQ51* pDriver, int nDeviceId)
{
    if (!hasOption(pDriver, kOptionSerial)) return 0;
    CheckIndex(m_nBaudrate, 4, L":SYST:COMM:RS232:BAUD Error");
    pDriver->setOrFail(nDeviceId, L":SYST:COMM:RS232:BAUD " + kBaudRateTexts[m_nBaudrate], L":SYST:COMM:RS232:BAUD Error");
    // The format, handshake and terminator are sent again with each rate change, so setting a rate
    // also overrides whatever was chosen for them on the instrument.
    for (const SerialCommand& command : kSerialFormat) pDriver->setOrFail(nDeviceId, command.m_pszCommand, command.m_pszFailure);
    return 0;
}

int CEqVQ51::CWave::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ51::CWave", L"Load", [&] { return QueryObserve(pDriver, nDeviceId); });
}

// Without the harmonics option the method returns before touching m_nObserve, which keeps its
// earlier value; the communication queries clear their fields instead.
int CEqVQ51::CWave::QueryObserve(CEqVQ51* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    WriteLog(eLogLevel_Debug, L"", L"", L"CWave", L"QueryObserve", L"Start");
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":WAV:OBS?", strAnswer, L":WAV:OBS? Error");
    WriteLog(eLogLevel_Debug, strAnswer, L"", L"CWave", L"QueryObserve", L"Value");
    ParseWireInteger(strAnswer, m_nObserve);
    WriteLog(eLogLevel_Debug, L"", L"", L"CWave", L"QueryObserve", L"End");
    return 0;
}

// m_nObserve is sent as it stands, with no range check here and no read back.
int CEqVQ51::CWave::SetObserve(CEqVQ51* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    CString strCommand;
    strCommand.Format(L":WAV:OBS %d", m_nObserve);
    pDriver->setOrFail(nDeviceId, strCommand, L":WAV:OBS Error");
    return 0;
}
