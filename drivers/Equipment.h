// CEquipment: the base of every instrument driver. One object per configured instrument slot.
// It opens and closes the instrument's connection through vexlink, passes every command, answer
// and binary block through one exchange layer under g_csExchange (with retries while g_bSendRetry
// is 1), and holds the virtual interface through which the rest of the program reaches an
// instrument. The base bodies of that interface are what a model without the feature answers.
//
// Failures inside a driver operation travel as CVqException ("<command> Error"); the operation
// that owns the step logs it and returns 1 (EqConnect/EqDisconnect: -1).
#pragma once

#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/Types.h"
#include "drivers/DriverRows.h"
#include "drivers/EquipmentRecord.h"
#include "drivers/RequestRecords.h"
#include "framework/String.h"

// Retries of every exchange: 1 tries 10 times, 0 once (a device search clears it while it runs).
extern volatile BYTE g_bSendRetry;

class CEquipment
{
public:
    // Construction: closed, not connected, no identification.
    CEquipment();
    CEquipment(const CEquipment&) = delete;
    CEquipment& operator=(const CEquipment&) = delete;
    // Gives a connected instrument its saved states back and closes the connection.
    virtual ~CEquipment();

    // Identification fields (copies).
    CString GetModel() const { return m_strModel; }
    CString GetSerial() const { return m_strSerial; }
    CString GetOption() const { return m_strOption; }
    CString GetIdn() const { return m_strIdn; }
    CString GetVersion() const { return m_strVersion; }

    // Connection: 0, or -1 on any failure (logged). The record says the interface, the address
    // data, the expected model and whether to open only (no identification, nothing sent).
    int EqConnect(EquipmentRecord record);
    // Unless bKeepCommState, restores the states read at connect; then remote off and close.
    // Never throws.
    static int EqDisconnect(CEquipment* pDriver, bool bKeepCommState);

    // Exchange layer: 0 = success, 1 = failure (logged). Query, QueryEx, Set and GetBin hold
    // g_csExchange for the whole exchange; the other three run only inside them.
    static int Query(CEquipment* pDriver, int nDeviceId, CString strCommand, CString& strAnswer);
    static int QueryEx(CEquipment* pDriver, int nDeviceId, CString strCommand, CString& strAnswer,
                       DWORD* pdwElapsedMs);
    static int Set(CEquipment* pDriver, int nDeviceId, CString strCommand);
    // The last VxlSend result (0 = sent).
    static int SendData(CEquipment* pDriver, int nDeviceId, CString strCommand, int nLength);
    // 0; a failure after every attempt is thrown. The line terminator is removed.
    int ReceiveAsciiData(int nDeviceId, CString& strAnswer);
    // Sends the query on m_nDeviceId and reads one definite-length block of big-endian floats
    // into values, which the caller sizes for the expected block. After a failed attempt values
    // holds as many 0.0 as it held on entry.
    static int GetBin(CEquipment* pDriver, CString strCommand, std::vector<float>& values, int nMaxBytes);
    static int ReceiveBin(CEquipment* pDriver, std::vector<float>& values, int nMaxBytes);
    // Exchanges of the models' group operations: a failure throws the given text.
    void queryOrFail(int nDeviceId, const CString& strCommand, CString& strAnswer, const CString& strFailure);
    void setOrFail(int nDeviceId, const CString& strCommand, const CString& strFailure);

    // Model identification: needs no driver. The EquipmentKind of a model text, or -1.
    static int GetEquipmentKind(CString strModel);

    // The configured instruments as a whole. Connect opens, identifies and loads every enabled
    // slot (mode 1 also restores the settings stored at the last disconnection), placing each
    // slot's progress bar on hProgressParent; false when any slot failed, and then every slot is
    // closed again. DisconnectAll stores each connected instrument's settings in the program ini
    // and closes it. ExchangeCommParam reads or writes the interface settings of the record's
    // instrument through a temporary driver; true exactly when that instrument could be opened.
    static bool Connect(int nMode, ConnectKind kind, HWND hProgressParent);
    static bool DisconnectAll();
    static bool ExchangeCommParam(EquipmentRecord& record, bool bRead);

    // Instrument search through pProbe (only its connection and common commands are used).
    // True when the search ran, also with nothing found; result holds at most nMax records.
    static bool SearchEquipment(CEquipment* pProbe, std::vector<EquipmentRecord>& result, ConnectKind kind,
                                bool bReadComm, unsigned nMax);
    // The GPIB addresses and COM ports whose instrument answers "*IDN?": 0 when any answered.
    static int VxlSearchDevicesGPIB(int* pnCount, char list[][64], CEquipment* pProbe);
    static int VxlSearchDevicesRS232(int* pnCount, char list[][64], CEquipment* pProbe);
    // Appends the simulator's instruments on its loopback ports while result holds fewer than nMax.
    static void VxlSearchDevicesSimulator(CEquipment* pProbe, std::vector<EquipmentRecord>& result, unsigned nMax,
                                          CString strFirstModel, CString strFirstOptions);
    // An element with the same model, IPv4 address and serial.
    static bool IsInList(const std::vector<EquipmentRecord>& list, EquipmentRecord record);

    // The driver interface, in its fixed slot order.
    virtual int Initialize(int nResetItems);
    virtual int SetCommParam(EquipmentRecord* pRecord);
    virtual int GetCommParam(EquipmentRecord* pRecord);
    virtual int InitializeSetting();
    virtual int ResetTrendParam(int nTrace, int nFunction, int nElementPosition, int nOrder);
    virtual int TrendToNumeric(int nSlot);
    virtual int Load();
    virtual int Save();

    virtual int GetElementCount();
    virtual bool HasElement(int nElement);
    virtual int GetMaxHarmonicOrder();
    virtual int GetDisplayCount();
    virtual int GetFileCount();
    virtual int GetDAChannelCount();
    virtual bool HasHarmonics();
    virtual bool HasDAOutput();
    virtual bool HasExternalSensor();

    virtual int GetSetup(SetupParam& param);
    virtual int GetAveraging(AveragingParam& param);
    virtual int GetFilter(FilterParam& param);
    virtual int GetScaling(ScalingParam& param);
    virtual int GetDisplay(DisplayParam& param, int nItemSet);
    virtual int GetMemory(MemoryParam& param);
    virtual int GetHarmonics(HarmonicsParam& param);
    virtual int GetDAOutput(DAOutputParam& param);
    virtual int GetUtility(UtilityParam& param);
    virtual int GetRange(RangeParam& param);
    virtual int GetNumeric(NumericParam& param);
    virtual int GetIntegrate(IntegrateParam& param);
    virtual int GetInput(InputParam& param);
    virtual int GetCommunicate(CommunicateParam& param);
    virtual int GetWave(WaveParam& param);

    virtual int SetSetup(SetupParam& param);
    virtual int SetAveraging(AveragingParam& param);
    virtual int SetFilter(FilterParam& param);
    virtual int SetScaling(ScalingParam& param);
    virtual int SetDisplay(DisplayParam& param, int nItemSet);
    virtual int SetMemory(MemoryParam& param);
    virtual int SetHarmonics(HarmonicsParam& param);
    virtual int SetDAOutput(DAOutputParam& param);
    virtual int SetUtility(UtilityParam& param);
    virtual int SetRange(RangeParam& param);
    virtual int SetNumeric(NumericParam& param);
    virtual int SetIntegrate(IntegrateParam& param);
    virtual int SetInput(InputParam& param);
    virtual int SetCommunicate(CommunicateParam& param);
    virtual int SetWave(WaveParam& param);

    virtual int SetHold(int nHold);
    virtual int SetNumericFormat(int nFormat);        // index into kDataFormatKeywords
    virtual int QueryWaveHold(int* pnHold);
    virtual int SetWaveHold(int nHold);
    virtual int SetWaveFormat(int nFormat);           // index into kDataFormatKeywords
    virtual int SetWaveByteOrder();
    virtual int SetWaveStartEndPoint();
    virtual int SetWaveTrace(int nTrace);
    virtual int QueryNumListVal(std::vector<float>& values, int nListItem, int nUnused);
    virtual int QueryNumVal(std::vector<float>& values);
    virtual int QueryWaveVal(std::vector<float>& values);
    virtual int QueryNumPrime(std::vector<float>& values, int nCount, int nGroupMask, int nSlot);
    virtual void SetNumListNum();
    virtual int UpdateRangeFromData(const std::vector<float>& values, int nSlot);

    // Common commands. The first group throws its failure; QueryStatusError and the ones after
    // it log their failure and return 1.
    virtual int QueryIdentify(CString* pstrIdn);
    virtual int QueryOption(CString* pstrOption);
    virtual int ResetCommandType(CString& strIdn);
    virtual int QueryCommHeader(int* pnHeader);
    virtual int SetCommHeader(int nHeader);
    virtual int QueryCommVerbose(int* pnVerbose);
    virtual int SetCommVerbose(int nVerbose);
    virtual int QueryCommOverlap(int* pnOverlap);
    virtual int SetCommOverlap(int nOverlap);
    virtual int QueryStatusError(CString* pstrError);
    virtual int QuerStatusEESR(int* pnRegister, DWORD* pdwElapsedMs);
    virtual int SetStatusClear();
    virtual int SetInitialize();
    virtual int SetCommWait(int nMask);
    // Waits until the instrument reports a new reading (bit 0 of the extended event register)
    // or *pbStop turns true.
    virtual int SetCommWait(int* pnRegister, const std::atomic<bool>* pbStop, DWORD* pdwElapsedMs);

    // Vocabulary lists: each appends to its lists.
    virtual void GetWiringList(std::vector<CString>& list);
    virtual void GetUpdateRateList(std::vector<CString>& list);
    virtual void GetSyncSourceList(std::vector<CString>& list);
    virtual void GetMathList(std::vector<MathRow>& rows, int* pnCurrent);
    virtual void GetAveragingTypeList(std::vector<CString>& list);
    virtual void GetAveragingCountList(std::vector<CString>& list);
    virtual void GetFunctionList(std::vector<ItemRow>& rows, int nCategoryMask);
    virtual void GetBarItemList(std::vector<CString>& names, std::vector<CString>& units);
    virtual void GetBarScaleDefault(std::vector<BarScaleRow>& rows);
    virtual void GetDisplayItemList(std::vector<CString>& names, std::vector<CString>& units, int nDisplay,
                                    int nMask);
    virtual void GetElementList(std::vector<CString>& list, int nWithSum);
    virtual int GetElementListIndex(int nElement);
    virtual int GetListIndexElement(int nPosition);
    virtual void GetOrderList(std::vector<CString>& list, int nWithTotal);
    virtual int GetOrderIndex(CString strOrder);
    virtual void GetFileList(std::vector<CString>& list);
    virtual void GetTraceList(std::vector<CString>& list);
    virtual void GetThdList(std::vector<CString>& list);
    virtual void GetVoltageRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows);
    virtual void GetCurrentRangeList(std::vector<RangeEntry>& entries, std::vector<int>& rows, int nExternal);

    // Identification text: maker, model, serial, version; whatever follows a fourth "," is dropped.
    virtual void SplitIdn(CString strIdn, CString* pstrMaker, CString* pstrModel, CString* pstrSerial,
                          CString* pstrVersion);
    // The option codes found anywhere in the text ("EX2" over "EX1", "DA12" over "DA4").
    virtual void ParseOption(CString strOption, CString* pstrSensor, CString* pstrHarmonics, CString* pstrDAOutput);
    virtual CString FormatValue(float fValue, int nRow, ValueFormatItem item, int nKindMask);
    virtual void GetWaveObserveRange(int* pnMinimum, int* pnMaximum);

    wchar_t m_szBuffer[8192];  // the last command sent, then the last answer received
    int m_nTerm;
    BYTE m_bConnect;
    int m_nDeviceId;           // -1 while no connection is open
    int m_nConnectResult;      // index into kConnectStatusTexts
    CString m_strIdn;
    CString m_strMaker;
    CString m_strModel;
    CString m_strSerial;       // also the prefix of the exchange layer's log lines
    CString m_strVersion;
    CString m_strOption;
    int m_nSavedOverlap;
    int m_nSavedHeader;
    int m_nSavedVerbose;
    // The status settings the instrument had before setupStatusReporting; nothing writes them back.
    int m_nSavedEese;
    int m_nSavedFilt1;         // index into kStatusFilterKeywords
    int m_nSavedFilt2;
    int m_nTrendItemTop;       // numeric item number of the first trend item; -1 until set
    int m_nModelCode;
    int m_nElementCount;
    int m_nMaxOrder;
    int m_nDisplayCount;
    int m_nFileCount;
    int m_nDAChannelCount;
    int m_nSensorOption;
    bool m_bHarmonicsOption;
    bool m_bComparatorOption;
    BYTE m_bQuiet;             // set before an exchange whose lines must not be logged

protected:
    // Keeps the instrument's status settings, makes a new reading raise bit 0 of the extended
    // event register (on the falling edge of the update), turns the error texts on, and empties
    // the error queue and the event registers. A failed exchange throws "<header> Error".
    void setupStatusReporting();
    // Data commands on the driver's connection: "<header> <number>", or "<header> <keyword>" of
    // keyword nIndex of a table (an index outside it is refused); a failure throws "<header> Error".
    void sendNumber(LPCWSTR pszHeader, int nValue);
    void sendKeyword(LPCWSTR pszHeader, const CString* pKeywords, int nCount, int nIndex);
    // Fills values with nCount floats of the block the query returns; a failure empties them and
    // throws the text.
    int readBlock(const CString& strQuery, int nCount, std::vector<float>& values, LPCWSTR pszFailure);
    // Query or Set on the driver's own connection; a failure throws "<command header> Error".
    void queryOrThrow(const CString& strCommand, CString& strAnswer);
    void setOrThrow(const CString& strCommand);

private:
    // Which of the saved communication states were read from the instrument: only those are
    // written back at disconnect.
    enum SavedState : UINT
    {
        eSaved_Header = 0x1,
        eSaved_Verbose = 0x2,
        eSaved_Overlap = 0x4,
    };
    UINT m_nSavedStates;

    void closeConnection();
    int queryCommState(LPCWSTR pszCommand, int* pnValue);
    int setCommSwitch(LPCWSTR pszHeader, int nValue);
    static int exchangeText(CEquipment* pDriver, int nDeviceId, const CString& strCommand, CString& strAnswer,
                            DWORD* pdwElapsedMs, LPCWSTR pszMethod);
};

// The wire-4 address of the simulator's instrument on the port, with the login of the settings.
// The caller never logs it and wipes it after use.
std::string SimulatorAddress(int nPort);
