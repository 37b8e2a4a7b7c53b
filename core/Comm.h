// Connection parameters of one instrument slot: which model over which interface, and the
// interface's address data. A slot's object is always deleted through a CCommBase pointer.
#pragma once

#include <windows.h>

class CCommBase
{
public:
    // Construction
    CCommBase(int nSlot, int nEqID, int nKind) : m_nSlot(nSlot), m_nEqID(nEqID), m_nKind(nKind) {}
    virtual ~CCommBase() = default;

    // Attributes
    virtual int GetEqID();
    virtual int SetEqID(int nEqID);
    virtual int GetKind();
    virtual int SetKind(int nKind);

    int m_nSlot;  // instrument slot it was made for
    int m_nEqID;  // EquipmentKind
    int m_nKind;  // ConnectKind
};

// eConnectKind_Usb: the instrument's serial number is its address.
class CCommUsb : public CCommBase
{
public:
    using CCommBase::CCommBase;
};

class CCommEther : public CCommBase
{
public:
    using CCommBase::CCommBase;

    BYTE m_bDhcp = 0;
    DWORD m_dwIpAddress = 0;  // host byte order; 127.0.0.1 is the simulator
    int m_nSimPort = 0;
};

class CCommGpib : public CCommBase
{
public:
    using CCommBase::CCommBase;

    int m_nGpibIndex = 0;  // address - 1
};

class CCommRs232 : public CCommBase
{
public:
    using CCommBase::CCommBase;

    int m_nComPortIndex = 0;  // port number - 1
    int m_nBaudRateIndex = 0;
};
