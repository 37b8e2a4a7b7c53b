// One instrument as a search finds it, as the Connect page lists it and as the configuration hands
// it to the connection. A value type: copied whole, texts included. A new record is all empty and 0.
#pragma once

#include <windows.h>

#include "framework/String.h"

struct EquipmentRecord
{
    bool m_bValid = false;        // selected for connection (the enable flag of a configuration entry)
    bool m_bConnect = false;      // the slot's driver is connected; false in search results
    bool m_bOpenOnly = false;     // open without identification or state changes
    int m_nEquipmentKind = 0;     // EquipmentKind
    int m_nConnectKind = 0;       // ConnectKind
    CString m_strSerial;
    CString m_strModel;           // second field of the identification answer
    CString m_strIdn;             // the whole identification answer
    CString m_strOption;          // option answer of a configured driver; empty in search results
    CString m_strOptionSummary;   // "sensor,harmonics,D/A" option names, each possibly empty
    int m_nInterfaces = 0;        // optional interfaces: 2 Ethernet, 4 GPIB, 8 RS-232
    bool m_bDhcp = false;
    DWORD m_dwIpAddress = 0;      // host byte order; 127.0.0.1 marks the simulator
    DWORD m_dwNetMask = 0;        // host byte order
    DWORD m_dwGateway = 0;        // host byte order
    int m_nGpibIndex = 0;         // GPIB address - 1
    int m_nComPortIndex = 0;      // COM port number - 1
    int m_nBaudRateIndex = 0;     // 0..3
    int m_nSimPort = 0;           // TCP port of the simulator instance
};
