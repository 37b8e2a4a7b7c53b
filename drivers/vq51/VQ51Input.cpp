// The input group: the range-configuration switch, the lists of ranges it allows and the jump
// (power-on) ranges, for voltage, current and the external current sensor.
#include "drivers/vq51/EqVQ51.h"

#include "core/Keywords.h"
#include "drivers/DriverHelpers.h"
#include "drivers/WireNumber.h"
#include "drivers/vq51/VQ51Tables.h"

namespace {

// Reads and writes the range settings of the three range kinds with one set of methods. Each
// method takes its field, command header and error text from the kKinds row of the kind, so the
// kinds differ mainly by data. The external sensor kind is skipped with result 0 when the driver
// has no sensor option. Values live in the group's fields: the queries fill them and the setters
// send them.
const wchar_t kClassName[] = L"CEqVQ51::CInput";
const wchar_t kAllRanges[] = L"ALL";

// A jump may name a fixed range of its kind only: neither the AUTO row nor a table's end row.
bool isJumpRow(CEqVQ51::CInput::RangeKind eKind, int nRow)
{
    const bool bVoltage = eKind == CEqVQ51::CInput::eVoltage;
    // The row is checked against the table of its own kind before the flags are read, because the
    // two tables have separate lengths.
    if (nRow < 0 || nRow >= (bVoltage ? kVQ51RangeVoltageRows : kVQ51RangeCurrentRows)) return false;
    const int nFlags = (bVoltage ? kVQ51RangeVoltage : kVQ51RangeCurrent)[nRow].m_nFlags;
    const bool bSensorRow = (nFlags & (RangeFlag_EX1 | RangeFlag_EX2)) != 0;
    // Sensor rows share the table with the direct current ranges, so the row must match the kind:
    // a sensor row is refused for a plain current jump, and a direct range for a sensor jump.
    return (nFlags & RangeFlag_Auto) == 0 && bSensorRow == (eKind == CEqVQ51::CInput::eExSensor);
}

} // namespace

// Indexed by RangeKind, so the rows must stay in the order of that enumeration. The member
// pointers let one method reach the list and jump field of any kind, and the final flag marks the
// kind that needs the sensor option.
const CEqVQ51::CInput::KindRow CEqVQ51::CInput::kKinds[eKindCount] = {
    {&CInput::m_VoltageConfig, &CInput::m_nVoltageJump, L":INP:VOLT:CONF", L":INP:VOLT:POJ",
     L"SetVoltageJump Index Error", false},
    {&CInput::m_CurrentConfig, &CInput::m_nCurrentJump, L":INP:CURR:CONF", L":INP:CURR:POJ",
     L"SetCurrentJump Index Error", false},
    {&CInput::m_ExSensorConfig, &CInput::m_nExSensorJump, L":INP:CURR:EXTS:CONF", L":INP:CURR:EXTS:POJ",
     L"SetExSensorJump Index Error", true},
};

int CEqVQ51::CInput::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return RunLogged(kClassName, L"Load", [&] {
        QueryRangeConfig(pDriver, nDeviceId);
        for (int i = 0; i < eKindCount; ++i) QueryConfig(pDriver, nDeviceId, static_cast<RangeKind>(i));
        for (int i = 0; i < eKindCount; ++i) QueryJump(pDriver, nDeviceId, static_cast<RangeKind>(i));
        return 0;
    });
}

int CEqVQ51::CInput::QueryRangeConfig(CEqVQ51* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":INP:RCON?", strAnswer, L":INP:RCONF? Error");
    ParseWireInteger(strAnswer, m_nRangeConfig);
    return 0;
}

int CEqVQ51::CInput::SetRangeConfig(CEqVQ51* pDriver, int nDeviceId)
{
    // The field indexes a table of two keywords, and QueryRangeConfig stores the parsed number
    // without a range check, so it is checked here before use.
    CheckIndex(m_nRangeConfig, 2, L":INP:RCON Error");
    pDriver->setOrFail(nDeviceId, L":INP:RCON " + kOnOffKeywords[m_nRangeConfig], L":INP:RCON Error");
    return 0;
}

int CEqVQ51::CInput::QueryConfig(CEqVQ51* pDriver, int nDeviceId, RangeKind eKind)
{
    const KindRow& row = kKinds[eKind];
    if (row.m_bExSensor && !pDriver->HasExternalSensor()) return 0;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, CString(row.m_pszConfigHeader) + L"?", strAnswer,
                         CString(row.m_pszConfigHeader) + L"? Error");
    std::vector<CString>& list = this->*row.m_pConfig;
    // Cleared only once the query has succeeded, so a failed query keeps the old list. An empty
    // list stands for all ranges, which is how SetConfig sends it back.
    list.clear();
    if (strAnswer == kAllRanges) return 0;
    // "150,300" gives two entries in the order received. A comma at the very end adds no empty
    // entry, because the loop stops when nothing is left.
    for (CString strRest = strAnswer; !strRest.IsEmpty();) {
        const int nComma = strRest.Find(L',');
        if (nComma < 0) {
            list.push_back(strRest);
            break;
        }
        list.push_back(strRest.Left(nComma));
        strRest = strRest.Mid(nComma + 1);
    }
    return 0;
}

int CEqVQ51::CInput::SetConfig(CEqVQ51* pDriver, int nDeviceId, RangeKind eKind)
{
    const KindRow& row = kKinds[eKind];
    if (row.m_bExSensor && !pDriver->HasExternalSensor()) return 0;
    const std::vector<CString>& list = this->*row.m_pConfig;
    CString strArgument = list.empty() ? CString(kAllRanges) : CString();
    for (size_t i = 0; i < list.size(); ++i) strArgument += (i == 0 ? L"" : L",") + list[i];
    pDriver->setOrFail(nDeviceId, CString(row.m_pszConfigHeader) + L" " + strArgument,
                       CString(row.m_pszConfigHeader) + L" Error");
    return 0;
}

int CEqVQ51::CInput::QueryJump(CEqVQ51* pDriver, int nDeviceId, RangeKind eKind)
{
    const KindRow& row = kKinds[eKind];
    if (row.m_bExSensor && !pDriver->HasExternalSensor()) return 0;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, CString(row.m_pszJumpHeader) + L"?", strAnswer, CString(row.m_pszJumpHeader) + L"? Error");
    int& nJump = this->*row.m_pJump;
    // The value -1 means that no jump is set, and SetJump sends it as OFF. Other answers are
    // turned into a row of the range table.
    if (strAnswer == L"0" || strAnswer == L"OFF") {
        nJump = -1;
    } else if (eKind == eVoltage) {
        nJump = pDriver->GetVoltageRangeIndex(strAnswer);
    } else {
        int nExternal = 0;
        nJump = pDriver->GetCurrentRangeIndex(strAnswer, &nExternal, row.m_bExSensor ? 1 : 0);
    }
    return 0;
}

int CEqVQ51::CInput::SetJump(CEqVQ51* pDriver, int nDeviceId, RangeKind eKind)
{
    const KindRow& row = kKinds[eKind];
    if (row.m_bExSensor && !pDriver->HasExternalSensor()) return 0;
    const int nJump = this->*row.m_pJump;
    // An index that is not a fixed range of this kind throws before the table is read or a command
    // is sent.
    if (nJump != -1 && !isJumpRow(eKind, nJump)) throw CVqException(row.m_pszJumpIndexError);
    const CString strArgument =
        nJump == -1 ? CString(L"OFF")
                    : CString((eKind == eVoltage ? kVQ51RangeVoltage : kVQ51RangeCurrent)[nJump].m_pszValue);
    pDriver->setOrFail(nDeviceId, CString(row.m_pszJumpHeader) + L" " + strArgument, CString(row.m_pszJumpHeader) + L" Error");
    return 0;
}
