/*
 * Opens and closes the link to an instrument and carries the traffic over it. Text queries go
 * through exchangeText, which sends with SendData and reads with ReceiveAsciiData; Set only sends,
 * and GetBin reads blocks of floats through ReceiveBin. Query, Set and GetBin hold one lock shared
 * by all drivers, because commands and answers pass through a buffer in the driver and an answer
 * belongs to the command before it. EqConnect must succeed first: it sets the device id and saves
 * the communication states that EqDisconnect restores. Failures inside the exchanges end as log
 * entries and nonzero results.
 */
#include "drivers/Equipment.h"

#include <mmsystem.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "core/Log.h"
#include "core/SharedLocks.h"
#include "core/VqException.h"
#include "core/AppServices.h"
#include "core/PrivateMessages.h"
#include "vexlink/vexlink.h"

// Read at the start of each exchange: 1 allows ten attempts, any other value a single one.
volatile BYTE g_bSendRetry = 1;

std::string SimulatorAddress(int nPort)
{
    // The settings are formatted straight into the one text that is wiped: no copy of the
    // password is left behind.
    CAppServices* pApp = VxGetApp();
    const CConfigData* pConfig = pApp ? &pApp->GetConfigData() : nullptr;
    CString strAddress;
    strAddress.Format(L"127.0.0.1:%d,%s,%s", nPort, pConfig ? pConfig->m_strSimUser.GetString() : L"",
                      pConfig ? pConfig->m_strSimPassword.GetString() : L"");
    // The returned text still carries the login, so wiping it is up to the caller; EqConnect does
    // so right after opening.
    std::string address = ToAnsi(strAddress);
    SecureZeroMemory(strAddress.GetBuffer(), strAddress.GetLength() * sizeof(wchar_t));
    return address;
}

namespace {

const wchar_t kClassName[] = L"CEquipment";
// Includes the closing null, so the longest command that can be sent has 8191 characters.
constexpr int kBufferChars = 8192;
constexpr int kRetryAttempts = 10;
constexpr DWORD kRetryPauseMs = 5;
constexpr DWORD kLoopbackAddress = 0x7F000001;  // the simulator's address
// The short timeout applies while the link is being opened; EqConnect raises it to the longer one
// before its first query.
constexpr int kOpenTimeout = 30;
constexpr int kExchangeTimeout = 300;
// A block may exceed what the caller takes (the excess is dropped), but not by more than this:
// a peer must not make the program allocate whatever it announces.
constexpr int kBlockSlackBytes = 64 * 1024;

void logLine(LogLevel level, LPCWSTR pszDetail, LPCWSTR pszPrefix, LPCWSTR pszMethod, LPCWSTR pszKind)
{
    WriteLog(level, pszDetail, pszPrefix, kClassName, pszMethod, pszKind);
}

CString retryKind(int nAttempt)
{
    CString strKind;
    strKind.Format(L"VxlSend Retry(%d)", nAttempt);
    return strKind;
}

int retryAttempts()
{
    return g_bSendRetry == 1 ? kRetryAttempts : 1;
}

// Tells the main window that an exchange failed after all its attempts.
void postRetry(int nAttempts)
{
    const CAppServices* pApp = VxGetApp();
    // The message is posted, not sent, so a thread that still holds the exchange lock does not
    // wait for the window. Without an application or a main window nothing happens.
    if (pApp && pApp->m_hMainWnd) PostMessageW(pApp->m_hMainWnd, eMessage_ThreadRetry, 0, nAttempts);
}

// Wire code and address text of a record. The simulator's address carries its login, so the
// caller never logs the text and wipes it after use.
int connectionAddress(const EquipmentRecord& record, std::string& address)
{
    CAppServices* pApp = VxGetApp();
    CString strAddress;
    switch (record.m_nConnectKind) {
    case eConnectKind_Usb: {
        char buffer[256] = {};
        // The encoder writes into a local buffer and is told its size; a failure throws before any
        // address is used.
        if (VxlEncodeSerialNumber(buffer, sizeof buffer, ToAnsi(record.m_strSerial).c_str()) != 0)
            throw CVqException(L"Connect : USB-TMC Error");
        address = buffer;
        return VXL_WIRE_USBTMC;
    }
    case eConnectKind_Ether: {
        const DWORD ip = record.m_dwIpAddress;
        // The loopback address selects the simulator with port and login; every other address
        // takes the plain network wire.
        if (ip == kLoopbackAddress) {
            address = SimulatorAddress(record.m_nSimPort);
            return VXL_WIRE_ETHER_LOGIN;
        }
        // The address is stored with its first part in the top byte, as in kLoopbackAddress, where
        // 0x7F stands for the leading 127.
        strAddress.Format(L"%d.%d.%d.%d", (ip >> 24) & 0xFF, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF, ip & 0xFF);
        address = ToAnsi(strAddress);
        return VXL_WIRE_ETHER;
    }
    case eConnectKind_Gpib:
        // The record counts from 0 and the library from 1: index 0 is sent as "1".
        strAddress.Format(L"%d", record.m_nGpibIndex + 1);
        address = ToAnsi(strAddress);
        return VXL_WIRE_GPIB;
    case eConnectKind_Rs232: {
        const int nBaudIndex = pApp ? pApp->m_nBaudIndex : 0;
        // Indexes 0 to 3 become codes 3 to 6, and anything else falls back to 3: index 2 gives 5,
        // index 7 gives 3. With port index 0 and baud index 1 the address is "1,4,0,2".
        const int nBaudCode = nBaudIndex >= 0 && nBaudIndex <= 3 ? nBaudIndex + 3 : 3;
        strAddress.Format(L"%d,%d,0,2", record.m_nComPortIndex + 1, nBaudCode);
        address = ToAnsi(strAddress);
        return VXL_WIRE_RS232;
    }
    default:
        throw CVqException(L"Connect : Communication Kind Error");
    }
}

} // namespace

// A device id of -1 means "not connected"; closeConnection and EqDisconnect test for it before
// they touch the library.
CEquipment::CEquipment()
    : m_nTerm(2), m_bConnect(0), m_nDeviceId(-1), m_nConnectResult(0), m_nSavedOverlap(0), m_nSavedHeader(0),
      m_nSavedVerbose(0), m_nSavedEese(0), m_nSavedFilt1(0), m_nSavedFilt2(0),
      m_nTrendItemTop(-1), m_nModelCode(0), m_nElementCount(0), m_nMaxOrder(0),
      m_nDisplayCount(0), m_nFileCount(0), m_nDAChannelCount(0), m_nSensorOption(0), m_bHarmonicsOption(false),
      m_bComparatorOption(false), m_bQuiet(0), m_nSavedStates(0)
{
    m_szBuffer[0] = L'\0';
}

CEquipment::~CEquipment()
{
    // A driver that is destroyed while connected still gives the instrument its saved states back.
    // EqDisconnect handles failed commands itself and, without a connection, makes no library
    // call.
    EqDisconnect(this, false);
}

// May be called repeatedly: after the first call the id is -1 and the library is left alone. It
// restores no states, it only forgets that they were saved.
void CEquipment::closeConnection()
{
    if (m_nDeviceId >= 0) {
        VxlSetRen(m_nDeviceId, 0);
        VxlFinish(m_nDeviceId);
    }
    m_nDeviceId = -1;
    m_nSavedStates = 0;
}

int CEquipment::EqConnect(EquipmentRecord record)
{
    // The old id is dropped without being closed, so a connected driver has to go through
    // EqDisconnect before it connects again.
    m_nDeviceId = -1;
    m_nSavedStates = 0;
    try {
        std::string address;
        const int nWire = connectionAddress(record, address);
        const int nOpen = VxlInitialize(nWire, address.c_str(), &m_nDeviceId);
        // Wiped before the result is examined, so the login is gone from this text on the failing
        // path as well.
        SecureZeroMemory(address.data(), address.size());
        if (nOpen != 0 || m_nDeviceId < 0) throw CVqException(L"Connect : VxlInitialize Error");
        if (VxlSetTerm(m_nDeviceId, VXL_TERM_LF, 1) != 0) throw CVqException(L"Connect : VxlSetTerm Error");
        if (VxlSetTimeout(m_nDeviceId, kOpenTimeout) != 0) throw CVqException(L"Connect : VxlSetTimeout Error");

        const CAppServices* pApp = VxGetApp();
        // An open-only connection ends here: no identification, the short timeout stays, and no
        // saved state is marked, so a later EqDisconnect changes nothing on the instrument.
        if (record.m_bOpenOnly || (pApp && pApp->m_bCommSetting == 1)) {
            m_bConnect = 1;
            return 0;
        }
        if (VxlSetTimeout(m_nDeviceId, kExchangeTimeout) != 0) throw CVqException(L"Connect : VxlSetTimeout Error");

        CString strError, strIdn, strMaker, strModel, strSerial, strVersion;
        // A failure here is only logged, whereas QueryIdentify on the next line throws and ends
        // the connection attempt.
        QueryStatusError(&strError);
        QueryIdentify(&strIdn);
        SplitIdn(strIdn, &strMaker, &strModel, &strSerial, &strVersion);
        // The instrument that answers must be of the kind the record names; otherwise the
        // connection is closed again before any setting is changed.
        if (GetEquipmentKind(strModel) != record.m_nEquipmentKind) throw CVqException(L"Connect : Equipment Error");
        if (strVersion.Find(L"EM") >= 0) {
            if (CAppServices* pShell = VxGetApp())
                pShell->ShowMessageText(pShell->GetConfigData().GetLanguageText(eLanguageGroup_Message, 348),
                                        MB_ICONWARNING | MB_OK);
            throw CVqException(L"Connect : Emulate Mode Error");
        }

        QueryCommHeader(&m_nSavedHeader);
        // Each bit is set only after its query returned, since a failed query throws past this
        // line. EqDisconnect then restores nothing that was never read.
        m_nSavedStates |= eSaved_Header;
        QueryCommVerbose(&m_nSavedVerbose);
        m_nSavedStates |= eSaved_Verbose;
        QueryCommOverlap(&m_nSavedOverlap);
        m_nSavedStates |= eSaved_Overlap;

        // This must come after the three queries, or the program's own values would be saved and
        // later restored as the instrument's. With headers off, answers arrive as bare values,
        // which the exact keyword comparison in QuerySetting relies on.
        SetCommOverlap(96);
        SetCommHeader(0);
        SetCommVerbose(0);
        if (VxlSetRen(m_nDeviceId, 1) != 0) throw CVqException(L"Connect : VxlSetRen Error");
        m_bConnect = 1;
        return 0;
    } catch (const CVqException& e) {
        // The link is released on every failure after opening, so a result of -1 never leaves an
        // open device behind.
        closeConnection();
        logLine(eLogLevel_Error, e.m_strMessage, L"", L"EqConnect", L"Exception");
    } catch (...) {
        closeConnection();
        logLine(eLogLevel_Error, L"", L"", L"EqConnect", L"Exception");
    }
    return -1;
}

int CEquipment::EqDisconnect(CEquipment* pDriver, bool bKeepCommState)
{
    int nResult = 0;
    try {
        if (pDriver->m_nDeviceId >= 0) {
            if (!bKeepCommState) {
                // Only states that were really read go back. If one of these commands fails, its
                // exception skips the rest and the link is closed below.
                const UINT nRead = pDriver->m_nSavedStates;
                if (nRead & eSaved_Overlap) pDriver->SetCommOverlap(pDriver->m_nSavedOverlap);
                if (nRead & eSaved_Header) pDriver->SetCommHeader(pDriver->m_nSavedHeader);
                if (nRead & eSaved_Verbose) pDriver->SetCommVerbose(pDriver->m_nSavedVerbose);
            }
            VxlSetRen(pDriver->m_nDeviceId, 0);
            if (VxlFinish(pDriver->m_nDeviceId) != 0) throw CVqException(L"Connect : VxlFinish Error");
            // Marks the link as closed, so the final closeConnection does not finish it a second
            // time.
            pDriver->m_nDeviceId = -1;
        }
        logLine(eLogLevel_Debug, L"", L"", L"EqDisconnect", L"Normal");
    } catch (const CVqException& e) {
        logLine(eLogLevel_Error, e.m_strMessage, L"", L"EqDisconnect", L"Exception");
        nResult = -1;
    } catch (...) {
        logLine(eLogLevel_Error, L"", L"", L"EqDisconnect", L"Exception");
        nResult = -1;
    }
    // After a failure the connection is closed once more, whatever the library answers.
    pDriver->closeConnection();
    // Cleared in every case: even when the result is -1 the driver counts as disconnected.
    pDriver->m_bConnect = 0;
    return nResult;
}

int CEquipment::SendData(CEquipment* pDriver, int nDeviceId, CString strCommand, int nLength)
{
    // The length is limited to the text and to at least 0: asking for 50 characters of a
    // 5-character command sends 5, and a negative length sends an empty one.
    const int nChars = std::max(std::min(nLength, strCommand.GetLength()), 0);
    // A command goes through the driver's buffer; one that does not fit is refused whole, never
    // cut short and sent.
    if (nChars > kBufferChars - 1) {
        CString strDetail;
        strDetail.Format(L"SendData : Command Length Error (%d)", nChars);
        logLine(eLogLevel_Error, strDetail, pDriver->m_strSerial, L"SendData", L"Error");
        return VXL_ERR_PARAM;
    }
    std::memcpy(pDriver->m_szBuffer, strCommand.GetString(), nChars * sizeof(wchar_t));
    pDriver->m_szBuffer[nChars] = L'\0';
    // The quiet flag suppresses only this routine entry; retries and errors are still logged.
    if (!pDriver->m_bQuiet) logLine(eLogLevel_Information, pDriver->m_szBuffer, pDriver->m_strSerial, L"SendData", L"VxlSend");

    const std::string command = ToAnsi(pDriver->m_szBuffer);
    const int nAttempts = retryAttempts();
    int nResult = 0;
    // Counting starts at 1, so the first failure is logged as "VxlSend Retry(1)". The pause
    // follows each failed attempt, which adds about 50 ms over ten of them.
    for (int nAttempt = 1; nAttempt <= nAttempts; ++nAttempt) {
        nResult = VxlSend(nDeviceId, command.c_str());
        if (nResult == 0) break;
        logLine(eLogLevel_Debug, L"", pDriver->m_strSerial, L"SendData", retryKind(nAttempt));
        Sleep(kRetryPauseMs);
    }
    if (nResult != 0) {
        CString strDetail;
        strDetail.Format(L"VxlGetLastError(%d)[%d]", VxlGetLastError(nDeviceId), nDeviceId);
        logLine(eLogLevel_Debug, strDetail, pDriver->m_strSerial, L"SendData", L"Error");
        postRetry(nAttempts);
    }
    // The result is the library's own code or VXL_ERR_PARAM; callers should compare it with 0
    // only.
    return nResult;
}

// Reports failure by throwing, so it belongs inside a try block such as the one in exchangeText.
// It uses the same buffer as SendData and so overwrites the command just sent.
int CEquipment::ReceiveAsciiData(int nDeviceId, CString& strAnswer)
{
    m_szBuffer[0] = L'\0';
    std::string received(kBufferChars, '\0');
    const int nAttempts = retryAttempts();
    int nResult = 0;
    int nCount = 0;
    for (int nAttempt = 1; nAttempt <= nAttempts; ++nAttempt) {
        nCount = 0;
        nResult = VxlReceive(nDeviceId, received.data(), kBufferChars, &nCount);
        if (nResult == 0) break;
        logLine(eLogLevel_Information, L"", m_strSerial, L"ReceiveAsciiData", retryKind(nAttempt));
        Sleep(kRetryPauseMs);
    }
    if (nResult != 0) {
        postRetry(nAttempts);
        throw CVqException(L"ReceiveAsciiData : VxlReceive Error");
    }

    // The count comes from the library and is limited to the buffer before it is used as a length.
    // The wide text is limited again below, to leave room for the closing null.
    const CString strWide = FromAnsi(received.data(), std::clamp(nCount, 0, kBufferChars));
    int nChars = std::min(strWide.GetLength(), kBufferChars - 1);
    std::memcpy(m_szBuffer, strWide.GetString(), nChars * sizeof(wchar_t));
    // The last character is dropped whatever it is: "1" with a line feed becomes "1", and an empty
    // answer stays empty.
    if (nChars > 0) --nChars;  // the line terminator
    m_szBuffer[nChars] = L'\0';

    strAnswer = m_szBuffer;
    if (!m_bQuiet) logLine(eLogLevel_Information, strAnswer, m_strSerial, L"ReceiveAsciiData", L"VxlReceive");
    return 0;
}

int CEquipment::exchangeText(CEquipment* pDriver, int nDeviceId, const CString& strCommand, CString& strAnswer,
                             DWORD* pdwElapsedMs, LPCWSTR pszMethod)
{
    // Held from sending to receiving, so no other thread can put a command in between and take
    // this answer.
    CSingleLock lock(&g_csExchange, TRUE);
    int nResult = 1;
    strAnswer.Empty();
    if (pdwElapsedMs) *pdwElapsedMs = 0;
    try {
        const DWORD dwStart = timeGetTime();
        if (SendData(pDriver, nDeviceId, strCommand, strCommand.GetLength()) != 0) {
            CString strError;
            strError.Format(L"%s : SendData Error", pszMethod);
            throw CVqException(strError);
        }
        nResult = pDriver->ReceiveAsciiData(nDeviceId, strAnswer);
        // Set only after a complete exchange; after a failure the caller finds the 0 from above.
        if (pdwElapsedMs) *pdwElapsedMs = timeGetTime() - dwStart;
    } catch (const CVqException& e) {
        logLine(eLogLevel_Error, e.m_strMessage, pDriver->m_strSerial, pszMethod, L"Exception");
        nResult = 1;
    } catch (...) {
        logLine(eLogLevel_Error, L"", pDriver->m_strSerial, pszMethod, L"Exception");
        nResult = 1;
    }
    // The quiet flag covers one text exchange and is cleared after failures too, so a caller has
    // to set it again before each query that should stay out of the log. Set and GetBin leave it
    // alone.
    pDriver->m_bQuiet = 0;
    return nResult;
}

int CEquipment::Query(CEquipment* pDriver, int nDeviceId, CString strCommand, CString& strAnswer)
{
    return exchangeText(pDriver, nDeviceId, strCommand, strAnswer, nullptr, L"Query");
}

int CEquipment::QueryEx(CEquipment* pDriver, int nDeviceId, CString strCommand, CString& strAnswer,
                        DWORD* pdwElapsedMs)
{
    DWORD dwElapsed = 0;
    const int nResult = exchangeText(pDriver, nDeviceId, strCommand, strAnswer, &dwElapsed, L"QueryEx");
    if (pdwElapsedMs) *pdwElapsedMs = dwElapsed;
    return nResult;
}

int CEquipment::Set(CEquipment* pDriver, int nDeviceId, CString strCommand)
{
    // No answer is read, so the lock covers the sending alone.
    CSingleLock lock(&g_csExchange, TRUE);
    if (SendData(pDriver, nDeviceId, strCommand, strCommand.GetLength()) == 0) return 0;
    logLine(eLogLevel_Error, L"Set : SendData Error", pDriver->m_strSerial, L"Set", L"Exception");
    return 1;
}

int CEquipment::GetBin(CEquipment* pDriver, CString strCommand, std::vector<float>& values, int nMaxBytes)
{
    CSingleLock lock(&g_csExchange, TRUE);
    // Remembered because each failed attempt rebuilds the vector with this many zeros, which keeps
    // values of a half-converted block out of the result.
    const size_t nExpected = values.size();
    const int nAttempts = retryAttempts();
    for (int nAttempt = 1; nAttempt <= nAttempts; ++nAttempt) {
        // Each attempt sends the command again, since the rest of a broken block cannot be
        // resumed. SendData retries on its own inside this loop: with retries on, a dead link is
        // tried up to 10 times 10 times.
        if (SendData(pDriver, pDriver->m_nDeviceId, strCommand, strCommand.GetLength()) == 0 &&
            ReceiveBin(pDriver, values, nMaxBytes) == 0)
            return 0;
        values.assign(nExpected, 0.0f);
        logLine(eLogLevel_Debug, L"", pDriver->m_strSerial, L"GetBin", retryKind(nAttempt));
        Sleep(kRetryPauseMs);
    }
    postRetry(nAttempts);
    logLine(eLogLevel_Error, L"GetBin : GetBin Error", pDriver->m_strSerial, L"GetBin", L"Exception");
    return 1;
}

int CEquipment::ReceiveBin(CEquipment* pDriver, std::vector<float>& values, int nMaxBytes)
{
    const int nId = pDriver->m_nDeviceId;
    const CString& strPrefix = pDriver->m_strSerial;
    // Remembers whether the library itself reported the failure; only then is its last error worth
    // logging, not after a length check made here.
    bool bLibraryFailed = false;
    try {
        int nLength = 0;
        if (VxlReceiveBlockHeader(nId, &nLength) != 0) {
            bLibraryFailed = true;
            throw CVqException(L"ReceiveBin : VxlReceiveBlockHeader Error");
        }
        // The bytes the caller can take, capped so that adding the slack below cannot overflow an
        // int. A vector of 100 values gives 400; with a limit of 200 bytes it is 200, and blocks
        // of up to 65736 bytes are accepted.
        int nTakes = static_cast<int>(std::min<size_t>(values.size(), (INT_MAX - kBlockSlackBytes) / 4)) * 4;
        if (nMaxBytes > 0) nTakes = std::min(nTakes, nMaxBytes);
        if (nLength < 1 || nLength > nTakes + kBlockSlackBytes)
            throw CVqException(L"ReceiveBin : VxlReceiveBlockHeader Length Error");

        std::vector<char> buffer;
        try {
            buffer.assign(static_cast<size_t>(nLength) + 1, '\0');  // the extra byte takes the terminator
        } catch (const std::bad_alloc&) {
            throw CVqException(L"ReceiveBin : Memory Error");
        }

        // The peer must finish the block within the bytes it announced and make progress on
        // every read; otherwise the exchange lock would be held for ever.
        int nPosition = 0;
        // One more than the announced length, for the terminator: a block of 400 bytes asks for up
        // to 401.
        int nRemaining = nLength + 1;
        int nEnd = 0;
        while (!nEnd) {
            // The announced bytes are used up but the end was not signalled, so the block is
            // refused instead of reading past the buffer.
            if (nRemaining <= 0) throw CVqException(L"ReceiveBin : VxlReceiveBlockData Error");
            int nRead = 0;
            if (VxlReceiveBlockData(nId, buffer.data() + nPosition, nRemaining, &nRead, &nEnd) != 0) {
                bLibraryFailed = true;
                throw CVqException(L"ReceiveBin : VxlReceiveBlockData Error");
            }
            CString strDetail;
            strDetail.Format(L"BufPos=%d RequestSize=%d ReadSize=%d End=%d", nPosition, nRemaining, nRead, nEnd);
            logLine(eLogLevel_Debug, strDetail, strPrefix, L"ReceiveBin", L"VxlReceiveBlockData");
            // The count is checked before it moves the position. Zero bytes are allowed only
            // together with the end mark; otherwise the loop could spin without progress.
            if (nRead < 0 || nRead > nRemaining || (nRead == 0 && !nEnd))
                throw CVqException(L"ReceiveBin : VxlReceiveBlockData Error");
            nRemaining -= nRead;
            nPosition += nRead;
        }
        // A block that ends early would pass partial data off as a reading.
        if (nPosition < nLength) throw CVqException(L"ReceiveBin : VxlReceiveBlockData Error");

        // The division drops the terminator if it was counted: 401 bytes give 100 values.
        size_t nCount = static_cast<size_t>(nPosition) / 4;
        // A limit of 0 means no limit, while a negative one converts nothing.
        if (nMaxBytes != 0) nCount = std::min(nCount, static_cast<size_t>(std::max(nMaxBytes, 0)) / 4);
        nCount = std::min(nCount, values.size());
        for (size_t i = 0; i < nCount; ++i) {
            const auto* pBytes = reinterpret_cast<const unsigned char*>(buffer.data()) + 4 * i;
            // The bytes arrive with the highest first and are put together by shifting, so the
            // byte order of the machine does not matter: 3F 80 00 00 becomes 1.0. Copying the bits
            // avoids reading an integer through a float pointer.
            const UINT32 nBits = (UINT32{pBytes[0]} << 24) | (UINT32{pBytes[1]} << 16) | (UINT32{pBytes[2]} << 8) | pBytes[3];
            std::memcpy(&values[i], &nBits, sizeof nBits);
        }
        logLine(eLogLevel_Debug, L"", strPrefix, L"ReceiveBin", L"Convert End");
        // A complete block with fewer values than expected is also a success; the values it does
        // not reach keep what the vector held before.
        return 0;
    } catch (const CVqException& e) {
        if (bLibraryFailed) {
            CString strDetail;
            strDetail.Format(L"VxlGetLastError(%d)", VxlGetLastError(nId));
            logLine(eLogLevel_Debug, strDetail, strPrefix, L"ReceiveBin", L"Error");
        }
        logLine(eLogLevel_Error, e.m_strMessage, strPrefix, L"ReceiveBin", L"Exception");
    } catch (...) {
        logLine(eLogLevel_Error, L"", strPrefix, L"ReceiveBin", L"Exception");
    }
    // Nothing is thrown to the caller: the 1 makes GetBin reset the vector and try again.
    return 1;
}
