// Setup, Averaging and Filter groups: every setting is one keyword or number under one header.
#include <iterator>
#include <vector>

#include "core/Keywords.h"
#include "drivers/DriverHelpers.h"
#include "drivers/vq51/EqVQ51.h"
#include "drivers/vq51/VQ51Tables.h"

namespace {

// Describes each setting of the three groups as a table row: the member that holds it, its command
// header and the source of its keywords. Load, Query and Set only pass these rows to shared
// helpers, so a setting is changed in its row and not in the methods. Keyword sources are
// functions of the driver because wirings depend on the element count and update rates on the
// model code.
constexpr int kUpdateRatesFirstEdition = 6;
constexpr int kUpdateRatesNEdition = 9;

// The wirings of the element count; an instrument with another count offers none.
KeywordTable wiringKeywords(CEquipment& driver)
{
    const int nElements = driver.GetElementCount();
    // Keeps nElements - 1 inside the wiring table.
    if (nElements < 1 || nElements > 3) return {nullptr, 0, eMatch_Exact};
    // Every row of the two-dimensional array has the same length, so the size of row 0 serves for
    // all of them.
    return {kVQ51WiringKeywords[nElements - 1], static_cast<int>(std::size(kVQ51WiringKeywords[0])), eMatch_Exact};
}

// The newer editions add three rates.
KeywordTable updateRateKeywords(CEquipment& driver)
{
    // Both editions share the start of one table, so indexes 0 to 5 mean the same rate on each; 6
    // to 8 exist only from model code 4 up.
    return {kVQ51UpdateRateKeywords, driver.m_nModelCode >= 4 ? kUpdateRatesNEdition : kUpdateRatesFirstEdition,
            eMatch_Exact};
}

// A MATH answer may name its operands too.
KeywordTable mathKeywords(CEquipment&)
{
    // Built once, on the first call, and not changed afterwards, so the pointer returned below
    // stays valid. The words keep the order of kVQ51MathTable, which makes a keyword index a row
    // of that table.
    static const std::vector<CString> words = [] {
        std::vector<CString> list;
        for (const MathRow& row : kVQ51MathTable) list.push_back(row.m_pszKeyword);
        return list;
    }();
    return {words.data(), static_cast<int>(words.size()), eMatch_LastContained};
}

} // namespace

// Rows in the order Load reads them.
const SettingRow<CEqVQ51::CSetup> CEqVQ51::CSetup::kRows[eSettingCount] = {
    {&CSetup::m_nInputMode, L":INP:MODE", KeywordsOf<kMeasureModeKeywords>},
    {&CSetup::m_nWiring, L":INP:WIR", wiringKeywords},
    {&CSetup::m_nUpdateRate, L":RATE", updateRateKeywords},
    {&CSetup::m_nSyncSource, L":INP:SYNC", KeywordsOf<kSyncSourceKeywords>},
    {&CSetup::m_nMaxHold, L":MEAS:MHOL", SwitchKeywords},
    {&CSetup::m_nMath, L":MATH", mathKeywords},
};

// Query and Set use the Setting value as the row number, so the rows must stay in the order of
// that enum. The same holds for the other two groups.
const SettingRow<CEqVQ51::CAveraging> CEqVQ51::CAveraging::kRows[eSettingCount] = {
    {&CAveraging::m_nState, L":MEAS:AVER:STAT", SwitchKeywords},
    {&CAveraging::m_nType, L":MEAS:AVER:TYPE", KeywordsOf<kAveragingTypeKeywords>},
    {&CAveraging::m_nCount, L":MEAS:AVER:COUN", KeywordsOf<kAveragingCountKeywords>},
};

const SettingRow<CEqVQ51::CFilter> CEqVQ51::CFilter::kRows[eSettingCount] = {
    {&CFilter::m_nLineFilter, L":INP:FILT:LINE", SwitchKeywords},
    {&CFilter::m_nFreqFilter, L":INP:FILT:FREQ", SwitchKeywords},
};

int CEqVQ51::CSetup::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return LoadSettingRows(*this, pDriver, nDeviceId, kRows, L"CEqVQ51::CSetup");
}

// eSetting is used as an index without a check and must be below eSettingCount.
int CEqVQ51::CSetup::Query(CEqVQ51* pDriver, int nDeviceId, Setting eSetting)
{
    return QuerySettingRow(*this, pDriver, nDeviceId, kRows[eSetting]);
}

// No value is passed in: the caller stores the new one in the group's member before calling.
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
