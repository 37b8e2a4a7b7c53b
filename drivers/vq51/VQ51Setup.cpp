// Setup, Averaging and Filter groups: every setting is one keyword or number under one header.
#include "drivers/vq51/VQ51Group.h"

// Rows in the order Load reads them.
const CEqVQ51::SettingRow<CEqVQ51::CSetup> CEqVQ51::CSetup::kRows[eSettingCount] = {
    {&CSetup::m_nInputMode, L":INP:MODE", eVocab_InputMode},
    {&CSetup::m_nWiring, L":INP:WIR", eVocab_Wiring},
    {&CSetup::m_nUpdateRate, L":RATE", eVocab_UpdateRate},
    {&CSetup::m_nSyncSource, L":INP:SYNC", eVocab_SyncSource},
    {&CSetup::m_nMaxHold, L":MEAS:MHOL", eVocab_OnOff},
    {&CSetup::m_nMath, L":MATH", eVocab_Math},
};

const CEqVQ51::SettingRow<CEqVQ51::CAveraging> CEqVQ51::CAveraging::kRows[eSettingCount] = {
    {&CAveraging::m_nState, L":MEAS:AVER:STAT", eVocab_OnOff},
    {&CAveraging::m_nType, L":MEAS:AVER:TYPE", eVocab_AveragingType},
    {&CAveraging::m_nCount, L":MEAS:AVER:COUN", eVocab_AveragingCount},
};

const CEqVQ51::SettingRow<CEqVQ51::CFilter> CEqVQ51::CFilter::kRows[eSettingCount] = {
    {&CFilter::m_nLineFilter, L":INP:FILT:LINE", eVocab_OnOff},
    {&CFilter::m_nFreqFilter, L":INP:FILT:FREQ", eVocab_OnOff},
};

int CEqVQ51::CSetup::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return LoadSettingRows(*this, pDriver, nDeviceId, kRows, L"CEqVQ51::CSetup");
}

int CEqVQ51::CSetup::Query(CEqVQ51* pDriver, int nDeviceId, Setting eSetting)
{
    return QuerySettingRow(*this, pDriver, nDeviceId, kRows[eSetting]);
}

int CEqVQ51::CSetup::Set(CEqVQ51* pDriver, int nDeviceId, Setting eSetting)
{
    return SetSettingRow(*this, pDriver, nDeviceId, kRows[eSetting]);
}

int CEqVQ51::CAveraging::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return LoadSettingRows(*this, pDriver, nDeviceId, kRows, L"CEqVQ51::CAveraging");
}

int CEqVQ51::CAveraging::Query(CEqVQ51* pDriver, int nDeviceId, Setting eSetting)
{
    return QuerySettingRow(*this, pDriver, nDeviceId, kRows[eSetting]);
}

int CEqVQ51::CAveraging::Set(CEqVQ51* pDriver, int nDeviceId, Setting eSetting)
{
    return SetSettingRow(*this, pDriver, nDeviceId, kRows[eSetting]);
}

int CEqVQ51::CFilter::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return LoadSettingRows(*this, pDriver, nDeviceId, kRows, L"CEqVQ51::CFilter");
}

int CEqVQ51::CFilter::Query(CEqVQ51* pDriver, int nDeviceId, Setting eSetting)
{
    return QuerySettingRow(*this, pDriver, nDeviceId, kRows[eSetting]);
}

int CEqVQ51::CFilter::Set(CEqVQ51* pDriver, int nDeviceId, Setting eSetting)
{
    return SetSettingRow(*this, pDriver, nDeviceId, kRows[eSetting]);
}
