// Connecting and releasing the configured instruments as a whole, and the short connection that
// reads or writes one instrument's interface settings.
#include <memory>

#include "core/Comm.h"
#include "core/Log.h"
#include "core/VqException.h"
#include "drivers/Equipment.h"
#include "framework/Exceptions.h"
#include "core/AppServices.h"

namespace {

const wchar_t kClassName[] = L"CEquipment";
constexpr UINT kSlotCount = 4;
constexpr UINT kProgressFirstId = 100;
constexpr int kRestoreMode = 1;

enum ConnectResult
{
    eConnectResult_None = 0,
    eConnectResult_Open = 1,
    eConnectResult_Failed = 2,
};

void logLine(LogLevel level, LPCWSTR pszDetail, LPCWSTR pszMethod, LPCWSTR pszKind)
{
    WriteLog(level, pszDetail, L"", kClassName, pszMethod, pszKind);
}

// Runs a step; an exception out of it is logged (its text, or nothing for a foreign one) and
// gives false.
template <class Step>
bool guarded(LPCWSTR pszMethod, Step step)
{
    try {
        step();
        return true;
    } catch (const CVqException& e) {
        logLine(eLogLevel_Error, e.m_strMessage, pszMethod, L"Exception");
    } catch (CException* e) {
        e->Delete();
        logLine(eLogLevel_Error, L"", pszMethod, L"Exception");
    } catch (...) {
        logLine(eLogLevel_Error, L"", pszMethod, L"Exception");
    }
    return false;
}

// The progress bar of the slot being loaded, published to the model drivers while it lives.
class LoadProgress
{
public:
    LoadProgress(CAppServices& app, UINT nSlot, HWND hParent)
        : m_app(app), m_pProgress(app.CreateLoadProgress(app.m_rcLoadProgress[nSlot], hParent, kProgressFirstId + nSlot))
    {
        if (!m_pProgress) return;
        m_pProgress->SetRange(1, 100);
        m_pProgress->SetPos(1);
        m_pProgress->SetStep(2);
        m_app.m_pLoadProgress = m_pProgress.get();
    }
    ~LoadProgress() { m_app.m_pLoadProgress = nullptr; }
    LoadProgress(const LoadProgress&) = delete;
    LoadProgress& operator=(const LoadProgress&) = delete;

    void Finish()
    {
        if (m_pProgress) m_pProgress->SetPos(100);
    }

private:
    CAppServices& m_app;
    std::unique_ptr<CLoadProgress> m_pProgress;
};

// Opens the slot's instrument and loads it; false when it failed. A failure after the open throws.
bool openAndLoad(CAppServices& app, UINT nSlot, CEquipment* pDriver, EquipmentRecord record, int nMode,
                 HWND hProgressParent)
{
    record.m_bOpenOnly = false;
    if (pDriver->EqConnect(record) != 0) {
        pDriver->m_nConnectResult = eConnectResult_Failed;
        return false;
    }

    LoadProgress progress(app, nSlot, hProgressParent);
    pDriver->m_nConnectResult = eConnectResult_Open;
    pDriver->Initialize(1);
    pDriver->Load();
    pDriver->InitializeSetting();

    CConfigData& config = app.GetConfigData();
    bool bLoaded = true;
    if (nMode == kRestoreMode) {
        if (!config.FileToEquipment(static_cast<int>(nSlot), static_cast<int>(nSlot), config.m_strIniPath, false)) {
            CEquipment::EqDisconnect(pDriver, false);
            pDriver->m_nConnectResult = eConnectResult_Failed;
            bLoaded = false;
        }
    } else {
        config.m_mapNumericItemEquipment.clear();
        config.m_mapTrendChannelEquipment.clear();
    }
    progress.Finish();
    return bLoaded;
}

// Closes every open slot without storing anything.
void releaseAll(CConfigData& config)
{
    for (UINT nSlot = 0; nSlot < kSlotCount; ++nSlot) {
        EquipmentParam param;
        if (!config.GetEquipmentParam(nSlot, param)) break;
        if (param.m_pEquipment && param.m_pEquipment->m_nDeviceId >= 0)
            CEquipment::EqDisconnect(param.m_pEquipment, false);
    }
}

} // namespace

bool CEquipment::Connect(int nMode, ConnectKind kind, HWND hProgressParent)
{
    CAppServices* pApp = VxGetApp();
    if (!pApp) return false;
    CConfigData& config = pApp->GetConfigData();

    bool bOk = true;
    for (UINT nSlot = 0; nSlot < kSlotCount; ++nSlot) {
        EquipmentRecord record;
        if (!config.GetEquipmentRecord(nSlot, &record)) continue;
        record.m_nConnectKind = kind;
        if (!config.SetEquipmentParam(nSlot, &record, true)) {
            bOk = false;
            break;
        }
        EquipmentParam param;
        if (!config.GetEquipmentParam(nSlot, param)) {
            logLine(eLogLevel_Error, L"GetEquipmentParam", L"Connect", L"Error");
            bOk = false;
            break;
        }
        CEquipment* pDriver = param.m_pEquipment;
        if (!pDriver) {
            logLine(eLogLevel_Error, L"GetEquipmentParam", L"Connect", L"Error null");
            // An instrument the user chose that cannot be opened is a failed connection.
            if (record.m_bValid) bOk = false;
            continue;
        }
        pDriver->m_nConnectResult = eConnectResult_None;
        if (!record.m_bValid) continue;

        bool bLoaded = false;
        if (!guarded(L"Connect", [&] { bLoaded = openAndLoad(*pApp, nSlot, pDriver, record, nMode, hProgressParent); })) {
            bOk = false;
            break;
        }
        bOk = bLoaded && bOk;
    }

    // The instruments that did open are closed again, keeping their statuses. Their settings
    // were never the user's to keep, so nothing is written into the program ini.
    if (!bOk) releaseAll(config);
    return bOk;
}

bool CEquipment::DisconnectAll()
{
    CAppServices* pApp = VxGetApp();
    if (!pApp) return true;
    CConfigData& config = pApp->GetConfigData();

    for (UINT nSlot = 0; nSlot < kSlotCount; ++nSlot) {
        EquipmentParam param;
        EquipmentRecord record;
        if (!config.GetEquipmentParam(nSlot, param) || !config.GetEquipmentRecord(nSlot, &record)) return true;
        CEquipment* pDriver = param.m_pEquipment;
        if (!record.m_bValid || !pDriver || !pDriver->m_bConnect) continue;
        config.EquipmentToFile(static_cast<int>(nSlot), config.m_strIniPath);
        pDriver->Save();
        EqDisconnect(pDriver, false);
    }
    return true;
}

bool CEquipment::ExchangeCommParam(EquipmentRecord& record, bool bRead)
{
    EquipmentParam temporary;
    if (!CConfigData::MakeEquipmentParam(&temporary, &record)) return false;
    std::unique_ptr<CEquipment> pDriver(temporary.m_pEquipment);
    std::unique_ptr<CCommBase> pComm(temporary.m_pComm);

    bool bOpened = false;
    const bool bDone = guarded(L"ExchangeCommParam", [&] {
        bOpened = pDriver->EqConnect(record) == 0;
        if (!bOpened) return;
        if (bRead)
            pDriver->GetCommParam(&record);
        else
            pDriver->SetCommParam(&record);
    });
    // The instrument keeps the communication states it has now.
    if (pDriver->m_nDeviceId >= 0) EqDisconnect(pDriver.get(), true);
    return bOpened && bDone;
}
