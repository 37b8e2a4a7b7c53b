// Data output and measured values: hold, transfer formats, waveform trace, and the numeric, list
// and waveform blocks. The blocks come most significant byte first, as the instrument sends them.
#include "drivers/vq70/EqVQ70.h"

#include "core/Constants.h"
#include "core/Keywords.h"
#include "drivers/DriverHelpers.h"

namespace {

const wchar_t kClassName[] = L"CEqVQ70";
// The three block readers log under this name, the setters under kClassName.
const wchar_t kBlockClassName[] = L"CEquipment";
constexpr int kListValues = 53;  // Total, DC, orders 1..50, and one more
constexpr int kWaveValues = 1003;

} // namespace

int CEqVQ70::SetHold(int nHold)
{
    return RunLogged(kClassName, L"SetHold", [&] {
        sendNumber(L":HOLD", nHold);
        return 0;
    });
}

int CEqVQ70::SetNumericFormat(int nFormat)
{
    return RunLogged(kClassName, L"SetNumericFormat", [&] {
        sendKeyword(L":NUM:FORM", kDataFormatKeywords, 2, nFormat);
        return 0;
    });
}

int CEqVQ70::SetWaveHold(int nHold)
{
    return RunLogged(kClassName, L"SetWaveHold", [&] {
        sendNumber(L":WAV:HOLD", nHold);
        return 0;
    });
}

int CEqVQ70::SetWaveFormat(int nFormat)
{
    return RunLogged(kClassName, L"SetWaveFormat", [&] {
        sendKeyword(L":WAV:FORM", kDataFormatKeywords, 2, nFormat);
        return 0;
    });
}

int CEqVQ70::SetWaveTrace(int nTrace)
{
    return RunLogged(kClassName, L"SetWaveTrace", [&] {
        // nTrace is a position in kWaveTraceNames, not the trace's name.
        sendKeyword(L":WAV:TRAC", kWaveTraceNames, 6, nTrace);
        return 0;
    });
}

int CEqVQ70::QueryNumListVal(std::vector<float>& values, int nListItem, int nCount)
{
    return RunLogged(kBlockClassName, L"QueryNumListVal", [&] {
        // The list length is stored in m_Numeric and sent before the query, and it stays in the
        // cache afterwards.
        m_Numeric.m_nListNum = nCount;
        m_Numeric.SetListNum(this, m_nDeviceId);
        CString strQuery;
        // Items count from 0 here and from 1 on the wire, so nListItem 0 asks ":NUM:LIST:VAL? 1".
        strQuery.Format(L":NUM:LIST:VAL? %d", nListItem + 1);
        return readBlock(strQuery, kListValues, values, L":NUM:LIST:VAL? Error");
    });
}

int CEqVQ70::QueryNumVal(std::vector<float>& values)
{
    return RunLogged(kBlockClassName, L"QueryNumVal", [&] {
        // m_nNormNum is one less than the number of values expected: 9 makes readBlock ask for 10.
        // The cached number is used without asking the instrument, so it has to agree with the
        // item count set there.
        return readBlock(L":NUM:NORM:VAL?", m_Numeric.m_nNormNum + 1, values, L":NUM:NORM:VAL? Error");
    });
}

int CEqVQ70::QueryWaveVal(std::vector<float>& values)
{
    return RunLogged(kBlockClassName, L"QueryWaveVal", [&] {
        // The query names neither trace nor format; both are chosen beforehand through
        // SetWaveTrace and SetWaveFormat.
        return readBlock(L":WAV:SEND?", kWaveValues, values, L":WAV:SEND? Error");
    });
}
