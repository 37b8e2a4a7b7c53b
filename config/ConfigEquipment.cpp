// The equipment table: one configuration entry per instrument slot, which owns the slot's
// connection-parameter object and driver object; the store's life, since it ends theirs.
#include <memory>

#include "core/Comm.h"
#include "core/ConfigData.h"
#include "core/EquipmentTableUse.h"
#include "core/Log.h"
#include "config/EquipmentFactory.h"
#include "drivers/Equipment.h"
#include "drivers/EquipmentRecord.h"

namespace
{
// The drivers must outlive every worker thread that holds copies of their pointers: while one
// runs, the table is not rebuilt.
bool tableInUse(LPCWSTR pszMethod)
{
    // The lock is looked at once, at the time of the call: the methods that change the table ask
    // before they delete or replace anything.
    if (!CEquipmentTableUse::InUse())
        return false;
    // Logged at the fatal level with the name of the refusing method, since ClearEquipmentParam
    // has no result that could tell its caller.
    WriteLog(eLogLevel_Fatal, L"Equipment table in use by a worker thread", L"", L"CConfigData", pszMethod, L"Error");
    return true;
}

// Everything of the record but its objects; the record's run-time fields are not taken over.
void fillFromRecord(EquipmentParam* pOut, const EquipmentRecord* pRecord)
{
    pOut->m_bEnable = pRecord->m_bValid ? 1 : 0;
    pOut->m_nEquipmentKind = pRecord->m_nEquipmentKind;
    pOut->m_nConnectKind = pRecord->m_nConnectKind;
    pOut->m_strSerial = pRecord->m_strSerial;
    pOut->m_strModel = pRecord->m_strModel;
    // Both pointers are overwritten without a delete, so the entry passed in must not own objects
    // at this point. The callers create the new ones afterwards, because the kinds they depend on
    // are filled in above.
    pOut->m_pComm = nullptr;
    pOut->m_pEquipment = nullptr;
    pOut->m_bDhcp = pRecord->m_bDhcp ? 1 : 0;
    pOut->m_dwIpAddress = pRecord->m_dwIpAddress;
    pOut->m_dwNetMask = pRecord->m_dwNetMask;
    pOut->m_dwGateway = pRecord->m_dwGateway;
    pOut->m_nGpibIndex = pRecord->m_nGpibIndex;
    pOut->m_nComPortIndex = pRecord->m_nComPortIndex;
    pOut->m_nBaudRateIndex = pRecord->m_nBaudRateIndex;
    pOut->m_nSimPort = pRecord->m_nSimPort;
}

// Connection object of the entry's interface, or null for an interface without one.
CCommBase* createComm(UINT nSlot, const EquipmentParam& param)
{
    const int nSlotNumber = static_cast<int>(nSlot);
    switch (param.m_nConnectKind)
    {
    case eConnectKind_Usb:
        return new CCommUsb(nSlotNumber, param.m_nEquipmentKind, param.m_nConnectKind);
    case eConnectKind_Ether:
    {
        auto* pComm = new CCommEther(nSlotNumber, param.m_nEquipmentKind, param.m_nConnectKind);
        pComm->m_bDhcp = param.m_bDhcp;
        pComm->m_dwIpAddress = param.m_dwIpAddress;
        pComm->m_nSimPort = param.m_nSimPort;
        return pComm;
    }
    case eConnectKind_Gpib:
    {
        auto* pComm = new CCommGpib(nSlotNumber, param.m_nEquipmentKind, param.m_nConnectKind);
        pComm->m_nGpibIndex = param.m_nGpibIndex;
        return pComm;
    }
    case eConnectKind_Rs232:
    {
        auto* pComm = new CCommRs232(nSlotNumber, param.m_nEquipmentKind, param.m_nConnectKind);
        pComm->m_nComPortIndex = param.m_nComPortIndex;
        pComm->m_nBaudRateIndex = param.m_nBaudRateIndex;
        return pComm;
    }
    default:
        // Null makes SetEquipmentParam refuse the record when it was asked to create the objects.
        return nullptr;
    }
}

// Deleting a driver closes its instrument connection.
void deleteObjects(EquipmentParam& param)
{
    // Deleting null does nothing, so entries stored without objects pass through unharmed. The
    // pointers are cleared so that a second call on the same entry cannot delete twice.
    delete param.m_pComm;
    param.m_pComm = nullptr;
    delete param.m_pEquipment;
    param.m_pEquipment = nullptr;
}
}

CConfigData::CConfigData() = default;

CConfigData::~CConfigData()
{
    // The map holds bare pointers: destroying it alone would leave the drivers and their
    // connections open.
    ClearEquipmentParam();
}

bool CConfigData::GetEquipmentParam(UINT nSlot, EquipmentParam& out)
{
    auto it = m_mapEquipment.find(nSlot);
    if (it == m_mapEquipment.end())
        return false;
    // The copy carries the same object pointers, while the table stays their owner. They are good
    // only until the slot is replaced or the table is cleared, and the receiver must not delete
    // them.
    out = it->second;
    return true;
}

bool CConfigData::GetEquipmentRecord(UINT nSlot, EquipmentRecord* pOut)
{
    auto it = m_mapEquipment.find(nSlot);
    if (it == m_mapEquipment.end())
        return false;
    const EquipmentParam& param = it->second;
    pOut->m_bValid = param.m_bEnable != 0;
    pOut->m_nEquipmentKind = param.m_nEquipmentKind;
    pOut->m_nConnectKind = param.m_nConnectKind;
    pOut->m_strSerial = param.m_strSerial;
    pOut->m_strModel = param.m_strModel;
    if (param.m_pEquipment)
    {
        // Connection state, identity and options come from the live driver. Without one they are
        // blanked, so that a reused record does not keep the values of another slot.
        pOut->m_bConnect = param.m_pEquipment->m_bConnect != 0;
        pOut->m_strIdn = param.m_pEquipment->GetIdn();
        pOut->m_strOption = param.m_pEquipment->GetOption();
    }
    else
    {
        pOut->m_bConnect = false;
        pOut->m_strIdn.Empty();
        pOut->m_strOption.Empty();
    }
    pOut->m_bDhcp = param.m_bDhcp != 0;
    pOut->m_dwIpAddress = param.m_dwIpAddress;
    pOut->m_nGpibIndex = param.m_nGpibIndex;
    pOut->m_nComPortIndex = param.m_nComPortIndex;
    pOut->m_nBaudRateIndex = param.m_nBaudRateIndex;
    pOut->m_nSimPort = param.m_nSimPort;
    pOut->m_dwNetMask = param.m_dwNetMask;
    pOut->m_dwGateway = param.m_dwGateway;
    return true;
}

bool CConfigData::SetEquipmentParam(UINT nSlot, const EquipmentRecord* pRecord, bool bCreate)
{
    if (tableInUse(L"SetEquipmentParam"))
        return false;
    EquipmentParam param;
    fillFromRecord(&param, pRecord);
    if (bCreate)
    {
        // The driver is held by the smart pointer until the connection object exists: the return
        // for an interface without one then deletes it and leaves the old entry as it was.
        std::unique_ptr<CEquipment> pEquipment(CreateEquipment(param.m_nEquipmentKind));
        param.m_pComm = createComm(nSlot, param);
        if (!param.m_pComm)
            return false;
        param.m_pEquipment = pEquipment.release();
    }

    auto it = m_mapEquipment.find(nSlot);
    if (it != m_mapEquipment.end())
    {
        // The old objects go before the assignment, which overwrites the only pointers to them.
        // With bCreate false the new pointers are null, so the slot ends up without a driver.
        deleteObjects(it->second);
        it->second = param;
    }
    else
    {
        m_mapEquipment.emplace(nSlot, param);
    }
    return true;
}

bool CConfigData::MakeEquipmentParam(EquipmentParam* pOut, const EquipmentRecord* pRecord)
{
    // Builds an entry outside the table, so the caller owns both objects; ClearEquipmentParam does
    // not reach them. The table is not touched, hence no check for worker threads.
    fillFromRecord(pOut, pRecord);
    pOut->m_pEquipment = CreateEquipment(pOut->m_nEquipmentKind);
    if (!pOut->m_pEquipment)
        return false;
    // A USB connection object with slot 0 is made whatever interface the record names; only the
    // kind handed to it follows the record.
    pOut->m_pComm = new CCommUsb(0, pOut->m_nEquipmentKind, pOut->m_nConnectKind);
    return true;
}

void CConfigData::ClearEquipmentParam()
{
    if (tableInUse(L"ClearEquipmentParam"))
        return;
    // The objects first, since clear() drops the pointers without deleting what they point to.
    for (auto& [nSlot, param] : m_mapEquipment)
        deleteObjects(param);
    m_mapEquipment.clear();
}
