// Setup, Averaging, Filter and Scaling groups: keyword and switch rows, the averaging pair and the
// scaling values per element.
#include "core/Keywords.h"
#include "drivers/DriverHelpers.h"
#include "drivers/WireNumber.h"
#include "drivers/vq14/EqVQ14.h"

namespace {

// Kind 3 is the one kind with its own command header, and it is used only when the driver reports
// an external sensor. Lower kinds take their header word from kVQ14ScalingKindKeywords.
constexpr int kSensorKind = 3;

} // namespace

// Rows in the order Load reads them: the MATH average before its crest factor.
const SettingRow<CEqVQ14::CSetup> CEqVQ14::CSetup::kRows[eSettingCount] = {
    {&CSetup::m_nMode, L":CONF:MODE", KeywordsOf<kMeasureModeKeywords>},
    {&CSetup::m_nWiring, L":CONF:WIR", KeywordsOf<kWiringKeywords>},
    {&CSetup::m_nUpdateRate, L":SAMP:RATE", KeywordsOf<kVQ14UpdateRateKeywords>, L":SAMP:RATE %sS"},
    {&CSetup::m_nSyncSource, L":CONF:SYNC", KeywordsOf<kSyncSourceKeywords>},
    {&CSetup::m_nMathArith, L":MATH:ARIT", KeywordsOf<kVQ14MathArithmeticKeywords>},
    {&CSetup::m_nMathAverage, L":MATH:AVER", KeywordsOf<kVQ14MathAverageKeywords>},
    {&CSetup::m_nMathCFactor, L":MATH:CFAC", KeywordsOf<kVQ14MathCrestFactorKeywords>},
    {&CSetup::m_nMathType, L":MATH:TYPE", KeywordsOf<kVQ14MathTypeKeywords>},
    {&CSetup::m_nMaxHold, L":CONF:MHOL:STAT", SwitchKeywords},
};

// Both filters are plain switches. Query and Set pick a row with kRows[eSetting], so the rows must
// stay in the order of the Setting enumerators.
const SettingRow<CEqVQ14::CFilter> CEqVQ14::CFilter::kRows[eSettingCount] = {
    {&CFilter::m_nLineFilter, L":CONF:LFIL", SwitchKeywords},
    {&CFilter::m_nFreqFilter, L":CONF:FILT", SwitchKeywords},
};

int CEqVQ14::CSetup::Load(CEqVQ14* pDriver, int nDeviceId)
{
    return LoadSettingRows(*this, pDriver, nDeviceId, kRows, L"CEqVQ14::CSetup");
}

// eSetting subscripts kRows with no check here, so it must name a real setting. eSettingCount
// itself would read past the table.
int CEqVQ14::CSetup::Query(CEqVQ14* pDriver, int nDeviceId, Setting eSetting)
{
    return QuerySettingRow(*this, pDriver, nDeviceId, kRows[eSetting]);
}

// The row names the field to send, so the caller stores the new index in that member before
// calling Set.
int CEqVQ14::CSetup::Set(CEqVQ14* pDriver, int nDeviceId, Setting eSetting)
{
    return SendSettingRow(*this, pDriver, nDeviceId, kRows[eSetting]);
}

int CEqVQ14::CFilter::Load(CEqVQ14* pDriver, int nDeviceId)
{
    return LoadSettingRows(*this, pDriver, nDeviceId, kRows, L"CEqVQ14::CFilter");
}

int CEqVQ14::CFilter::Query(CEqVQ14* pDriver, int nDeviceId, Setting eSetting)
{
    return QuerySettingRow(*this, pDriver, nDeviceId, kRows[eSetting]);
}

int CEqVQ14::CFilter::Set(CEqVQ14* pDriver, int nDeviceId, Setting eSetting)
{
    return SendSettingRow(*this, pDriver, nDeviceId, kRows[eSetting]);
}

// Both queries share one lambda, so an exception from the state query also skips the type query,
// and type and count then keep their earlier values.
int CEqVQ14::CAveraging::Load(CEqVQ14* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ14::CAveraging", L"Load", [&] {
        QueryState(pDriver, nDeviceId);
        QueryType(pDriver, nDeviceId);
        return 0;
    });
}

int CEqVQ14::CAveraging::QueryState(CEqVQ14* pDriver, int nDeviceId)
{
    return QuerySetting(pDriver, nDeviceId, L":CONF:AVER:STAT", SwitchKeywords, m_nState);
}

int CEqVQ14::CAveraging::SetState(CEqVQ14* pDriver, int nDeviceId)
{
    return SendSetting(pDriver, nDeviceId, L":CONF:AVER:STAT", SwitchKeywords, m_nState);
}

// One answer carries both the type and the count, split at the first comma. With the comma at
// position 3, Left(3) is the type and Mid(4) the count.
int CEqVQ14::CAveraging::QueryType(CEqVQ14* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":CONF:AVER:TYPE?", strAnswer, L":CONF:AVER:TYPE? Error");
    const int nComma = strAnswer.Find(L',');
    m_nType = FindKeyword(kAveragingTypeKeywords, 2, nComma < 0 ? strAnswer : strAnswer.Left(nComma));
    // Without a comma the whole answer was taken as the type, and the count is looked up with an
    // empty text.
    m_nCount = FindKeyword(kAveragingCountKeywords, 4, nComma < 0 ? CString() : strAnswer.Mid(nComma + 1));
    return 0;
}

int CEqVQ14::CAveraging::SetType(CEqVQ14* pDriver, int nDeviceId)
{
    // Both indexes are checked before they subscript the keyword arrays below. The limits 2 and 4
    // are the ones QueryType searches with and must change together with them.
    CheckIndex(m_nType, 2, L":CONF:AVER:TYPE Error");
    CheckIndex(m_nCount, 4, L":CONF:AVER:TYPE Error");
    CString strCommand;
    // Type and count travel in a single command, so changing one also sends the cached value of
    // the other. Both fields must be current before the call.
    strCommand.Format(L":CONF:AVER:TYPE %s,%s", kAveragingTypeKeywords[m_nType].GetString(),
                      kAveragingCountKeywords[m_nCount].GetString());
    pDriver->setOrFail(nDeviceId, strCommand, L":CONF:AVER:TYPE Error");
    return 0;
}

// Reads the switch first, then every kind of each element. The loop stops at the smaller of the
// model's element count and eElementCount, because scalingCommand throws for an element beyond the
// latter.
int CEqVQ14::CScaling::Load(CEqVQ14* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ14::CScaling", L"Load", [&] {
        QueryState(pDriver, nDeviceId);
        // The element count is asked again before each element: a derived model may raise it.
        for (int e = 0; e < pDriver->GetElementCount() && e < eElementCount; ++e)
            for (int k = 0; k < eKindCount; ++k) QueryValue(pDriver, nDeviceId, e, k);
        return 0;
    });
}

int CEqVQ14::CScaling::QueryState(CEqVQ14* pDriver, int nDeviceId)
{
    return QuerySetting(pDriver, nDeviceId, L":CONF:SCAL:STAT", SwitchKeywords, m_nState);
}

int CEqVQ14::CScaling::SetState(CEqVQ14* pDriver, int nDeviceId)
{
    return SendSetting(pDriver, nDeviceId, L":CONF:SCAL:STAT", SwitchKeywords, m_nState);
}

namespace {

// The command of a scaling value of an element; nothing when it is the sensor's and the model
// has no sensor.
bool scalingCommand(CEqVQ14* pDriver, int nElement, int nKind, LPCWSTR pszFailure, CString& strCommand)
{
    // The check covers both callers too: they subscript m_dValue with the same two indexes only
    // after this function has returned true. pszFailure lets a query and a set report different
    // texts.
    if (nElement < 0 || nElement >= CScalingGroup::eElementCount || nKind < 0 || nKind >= CScalingGroup::eKindCount)
        throw CVqException(pszFailure);
    // False is not a failure. The callers return 0 without sending anything, which lets Load walk
    // over all kinds on a model without a sensor.
    if (nKind == kSensorKind && !pDriver->HasExternalSensor()) return false;
    // Elements count from 0 here and from 1 in the command, so element 0 of the sensor kind gives
    // ":CONF:CURR:ESC:ELEM1".
    if (nKind == kSensorKind)
        strCommand.Format(L":CONF:CURR:ESC:ELEM%d", nElement + 1);
    else
        strCommand.Format(L":CONF:SCAL:%s:ELEM%d", kVQ14ScalingKindKeywords[nKind].GetString(), nElement + 1);
    return true;
}

} // namespace

int CEqVQ14::CScaling::QueryValue(CEqVQ14* pDriver, int nDeviceId, int nElement, int nKind)
{
    CString strCommand;
    if (!scalingCommand(pDriver, nElement, nKind, L":CONF:SCAL:xxx? Error", strCommand)) return 0;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, strCommand + L"?", strAnswer, L":CONF:SCAL:xxx? Error");
    ParseWireReal(strAnswer, m_dValue[nElement][nKind]);
    return 0;
}

// Sends what is cached in m_dValue, so the new value has to be stored there first. The setting is
// not read back here.
int CEqVQ14::CScaling::SetValue(CEqVQ14* pDriver, int nDeviceId, int nElement, int nKind)
{
    CString strCommand;
    if (!scalingCommand(pDriver, nElement, nKind, L":CONF:SCAL:xxx Error", strCommand)) return 0;
    CString strValue;
    // The leading space separates the header from its argument. %e writes six digits after the
    // point, so 1.5 becomes " 1.500000e+00" and digits beyond the seventh significant one are
    // rounded away.
    strValue.Format(L" %e", m_dValue[nElement][nKind]);
    pDriver->setOrFail(nDeviceId, strCommand + strValue, L":CONF:SCAL:xxx Error");
    return 0;
}
