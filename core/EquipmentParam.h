// The configuration entry of one instrument slot (0..3). The entry stored in the equipment table
// owns its connection and driver objects; every copy handed out shares the pointers and never
// deletes them.
#pragma once

#include <windows.h>

#include "framework/String.h"

class CCommBase;
class CEquipment;

struct EquipmentParam
{
    BYTE m_bEnable = 0;           // 1: part of the stored configuration
    int m_nEquipmentKind = 0;     // EquipmentKind
    int m_nConnectKind = 0;       // ConnectKind
    CString m_strSerial;
    CString m_strModel;
    CCommBase* m_pComm = nullptr;
    CEquipment* m_pEquipment = nullptr;
    BYTE m_bDhcp = 0;
    DWORD m_dwIpAddress = 0;      // host byte order (127.0.0.1 is 0x7F000001)
    DWORD m_dwNetMask = 0;        // host byte order; what the Connect page writes into the instrument
    DWORD m_dwGateway = 0;        // host byte order; likewise
    int m_nGpibIndex = 0;         // GPIB address - 1
    int m_nComPortIndex = 0;      // COM port number - 1
    int m_nBaudRateIndex = 0;
    int m_nSimPort = 0;           // TCP port of the simulator
};
