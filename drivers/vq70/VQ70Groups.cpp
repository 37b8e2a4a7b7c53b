// The VQ70 setting groups but the range: what each Load asks and how the answers become indices,
// numbers and items. Per-element settings are those of element 1.
#include "drivers/vq70/EqVQ70.h"

#include <iterator>

#include "core/Keywords.h"
#include "drivers/DriverHelpers.h"
#include "drivers/WireNumber.h"
#include "drivers/vq70/VQ70Tables.h"

namespace {

constexpr int kWiringUnits = 4;  // the bits of a unit are 8 t .. 8 t + 7 of 32
constexpr int kSensorRatio = 3;
constexpr int kLetterSources = 2;  // "U" and "I" are followed by the element

// The count row of the averaging type the group read last.
KeywordTable averagingCountKeywords(CEquipment& driver)
{
    // The cast requires a CEqVQ70 driver. The type is taken from the driver's cached group, since
    // a keyword function receives only the driver.
    const int nType = static_cast<CEqVQ70&>(driver).m_Averaging.m_nType;
    // A type outside the table gets an empty keyword table, so the row index below stays within
    // bounds.
    if (nType < 0 || nType >= static_cast<int>(std::size(kVQ70AveragingCountKeywords))) return {nullptr, 0, eMatch_Exact};
    return {kVQ70AveragingCountKeywords[nType], static_cast<int>(std::size(kVQ70AveragingCountKeywords[0])), eMatch_Exact};
}

// "U1" and "I3" name their source by the letter, "EXT" and "NONE" by the whole answer.
int sourceIndex(const CString& strAnswer)
{
    // For the letter sources only the first character counts, so "I3" matches on its "I" and the
    // digit is left to the caller. An empty or unknown answer gives 0, which is also the index of
    // the first source.
    for (int i = 0; i < static_cast<int>(std::size(kVQ70SyncSourceKeywords)); ++i) {
        const bool bMatch = i < kLetterSources ? !strAnswer.IsEmpty() && strAnswer[0] == kVQ70SyncSourceKeywords[i][0]
                                               : strAnswer == kVQ70SyncSourceKeywords[i];
        if (bMatch) return i;
    }
    return 0;
}

// The result has at least one piece, even for empty text, and ParseNumericItem relies on that when
// it takes pieces[0]. Empty pieces are kept so that positions hold: "A,,B" gives "A", "" and "B".
std::vector<CString> splitAtCommas(const CString& strText)
{
    std::vector<CString> pieces;
    int nStart = 0;
    for (;;) {
        const int nComma = strText.Find(L',', nStart);
        pieces.push_back(strText.Mid(nStart, (nComma < 0 ? strText.GetLength() : nComma) - nStart));
        if (nComma < 0) return pieces;
        nStart = nComma + 1;
    }
}

// Items 1..nCount of "<header><n>?" into the list.
void queryItems(CEqVQ70* pDriver, int nDeviceId, LPCWSTR pszHeader, int nCount, std::vector<NumericItem>& items)
{
    // The list must already hold nCount entries, as nothing here makes it grow. The instrument
    // counts items from 1, so item 1 is stored at index 0.
    const CString strFailure = CString(pszHeader) + L"? Error";
    for (int i = 1; i <= nCount; ++i) {
        CString strCommand, strAnswer;
        strCommand.Format(L"%s%d?", pszHeader, i);
        pDriver->queryOrFail(nDeviceId, strCommand, strAnswer, strFailure);
        NumericItem& item = items[i - 1];
        CEqVQ70::ParseNumericItem(strAnswer, &item.m_nFunction, &item.m_nElement, &item.m_nOrder);
    }
}

} // namespace

// ---- Setup, Averaging, Filter ----

// The update rate is asked without a leading colon.
const SettingRow<CEqVQ70::CSetup> CEqVQ70::CSetup::kRows[eSettingCount] = {
    {&CSetup::m_nUpdateRate, L"RATE", KeywordsOf<kVQ70UpdateRateKeywords>},
    {&CSetup::m_nMaxHold, L":MEAS:MHOL", nullptr},
};

// Type has to stay ahead of count: averagingCountKeywords picks the count row by the type cached
// at that moment, and an older type would give an index into the wrong row.
const SettingRow<CEqVQ70::CAveraging> CEqVQ70::CAveraging::kRows[eSettingCount] = {
    {&CAveraging::m_nState, L":MEAS:AVER:STAT", nullptr},
    {&CAveraging::m_nType, L":MEAS:AVER:TYPE", KeywordsOf<kAveragingTypeKeywords>},
    {&CAveraging::m_nCount, L":MEAS:AVER:COUN", averagingCountKeywords},
};

const SettingRow<CEqVQ70::CFilter> CEqVQ70::CFilter::kRows[eSettingCount] = {
    {&CFilter::m_nLineFilter, L":INP:FILT:LINE:ELEM1", KeywordsOf<kVQ70LineFilterKeywords>},
    {&CFilter::m_nFreqFilter, L":INP:FILT:FREQ:ELEM1", nullptr},
};

// A query that throws ends the load there, so the fields after it keep their earlier values.
int CEqVQ70::CSetup::Load(CEqVQ70* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ70::CSetup", L"Load", [&] {
        m_nInputMode = 0;
        QueryWiring(pDriver, nDeviceId);
        QuerySettingRow(*this, pDriver, nDeviceId, kRows[eUpdateRate]);
        QuerySyncSource(pDriver, nDeviceId);
        m_nMathArith = m_nMathCfactor = m_nMath = m_nMathAverage = 0;
        QuerySettingRow(*this, pDriver, nDeviceId, kRows[eMaxHold]);
        return 0;
    });
}

int CEqVQ70::CSetup::QueryWiring(CEqVQ70* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":INP:WIR?", strAnswer, L":INP:WIR? Error");
    // Cleared only once the answer is in, so a failed query keeps the previous wiring. It must be
    // cleared, because the loop below only adds bits.
    m_nWiring = 0;
    // A unit beyond the fourth has no bits of its own: it is left out.
    const std::vector<CString> units = splitAtCommas(strAnswer);
    for (int t = 0; t < static_cast<int>(units.size()) && t < kWiringUnits; ++t) {
        // If unit 0 is keyword 2 and unit 1 is keyword 0, the bits are 1 << 2 and 1 << 8, together
        // 0x104. An unknown unit leaves its byte 0 without moving the units after it. A keyword
        // index above 7 would run into the byte of the next unit.
        const int k = FindKeyword(kWiringKeywords, static_cast<int>(std::size(kWiringKeywords)), units[t], -1);
        if (k >= 0) m_nWiring |= 1 << (8 * t + k);
    }
    return 0;
}

int CEqVQ70::CSetup::QuerySyncSource(CEqVQ70* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":INP:SYNC:ELEM1?", strAnswer, L":INP:SYNC:ELEM1? Error");
    // Only the kind of source is kept; the element number in an answer such as "I3" is dropped
    // here.
    m_nSyncSource = sourceIndex(strAnswer);
    return 0;
}

// The count is looked up in the row of the type just read.
int CEqVQ70::CAveraging::Load(CEqVQ70* pDriver, int nDeviceId)
{
    return LoadSettingRows(*this, pDriver, nDeviceId, kRows, L"CEqVQ70::CAveraging");
}

int CEqVQ70::CFilter::Load(CEqVQ70* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ70::CFilter", L"Load", [&] {
        QuerySettingRow(*this, pDriver, nDeviceId, kRows[eLineFilter]);
        // The keyword index tells the cut-off frequencies apart, but the cache holds only off or
        // on, so an index of 2 becomes 1.
        if (m_nLineFilter > 1) m_nLineFilter = 1;
        QuerySettingRow(*this, pDriver, nDeviceId, kRows[eFreqFilter]);
        return 0;
    });
}

// ---- Scaling, Display, Memory ----

const SettingRow<CEqVQ70::CScaling> CEqVQ70::CScaling::kStateRow = {&CScaling::m_nState, L":INP:SCAL:STAT:ELEM1",
                                                                    nullptr};

int CEqVQ70::CScaling::Load(CEqVQ70* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ70::CScaling", L"Load", [&] {
        QuerySettingRow(*this, pDriver, nDeviceId, kStateRow);
        // Bounded by the fitted elements and by the size of the value array. Values of elements
        // that are not fitted are not asked for and keep what they held.
        for (int e = 0; e < pDriver->GetElementCount() && e < eElementCount; ++e)
            for (int nKind = 0; nKind < eKindCount; ++nKind) QueryValue(pDriver, nDeviceId, e, nKind);
        return 0;
    });
}

int CEqVQ70::CScaling::QueryValue(CEqVQ70* pDriver, int nDeviceId, int nElement, int nKind)
{
    // Both indices are checked before they select a keyword and a cell of m_dValue.
    CheckIndex(nElement, eElementCount, L":INP:SCAL:xxx? Error");
    CheckIndex(nKind, eKindCount, L":INP:SCAL:xxx? Error");
    CString strCommand;
    // The sensor ratio has a command of its own: kind 3 of element index 0 asks
    // ":INP:CURR:SRAT:ELEM1?". The other kinds put their keyword into the scaling command.
    if (nKind == kSensorRatio)
        strCommand.Format(L":INP:CURR:SRAT:ELEM%d?", nElement + 1);
    else
        strCommand.Format(L":INP:SCAL:%s:ELEM%d?", kScalingKindKeywords[nKind].GetString(), nElement + 1);
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, strCommand, strAnswer, L":INP:SCAL:xxx? Error");
    ParseWireReal(strAnswer, m_dValue[nElement][nKind]);
    return 0;
}

// Nothing is asked; mode 0 makes GetDisplay read the second item set.
int CEqVQ70::CDisplay::Load(CEqVQ70*, int)
{
    m_nMode = 0;
    return 0;
}

int CEqVQ70::CMemory::Load(CEqVQ70* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ70::CMemory", L"Load", [&] {
        // Set before the query, so the state reads 1 even when the interval cannot be read.
        m_nStoreState = 1;
        return QueryStoreInterval(pDriver, nDeviceId);
    });
}

// ---- Harmonics, D/A output, Utility ----

const SettingRow<CEqVQ70::CHarmonics> CEqVQ70::CHarmonics::kThdRow = {&CHarmonics::m_nThd, L":HARM:THD",
                                                                      KeywordsOf<kThdFormulaKeywords>};

int CEqVQ70::CHarmonics::Load(CEqVQ70* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ70::CHarmonics", L"Load", [&] {
        m_nElement = 0;
        // The option is found by Initialize, which therefore has to run first. Without it the load
        // still succeeds, and the order, PLL and THD fields keep their values.
        if (!pDriver->HasHarmonics()) return 0;
        QueryOrder(pDriver, nDeviceId);
        QueryPllSource(pDriver, nDeviceId);
        QuerySettingRow(*this, pDriver, nDeviceId, kThdRow);
        return 0;
    });
}

int CEqVQ70::CHarmonics::QueryOrder(CEqVQ70* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":HARM:ORD?", strAnswer, L":HARM:ORD? Error");
    // Starts from the cached order, so that if the scan does not fill it, the subtraction below
    // gives back the same m_nOrder. Orders 1 to 50 are stored as m_nLowOrder 1 and m_nOrder 49.
    int nHighest = m_nOrder + 1;
    int* const fields[] = {&m_nLowOrder, &nHighest};
    ScanIntegerList(strAnswer, fields, 2);
    m_nOrder = nHighest - 1;
    return 0;
}

int CEqVQ70::CHarmonics::QueryPllSource(CEqVQ70* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":HARM:PLLS?", strAnswer, L":HARM:PLLS? Error");
    m_nPllSource = sourceIndex(strAnswer);
    // Takes the one character after the letter, so "I3" gives element 3, counted from 1. For
    // "EXT", "NONE" or a bare letter the earlier element number stays.
    if (m_nPllSource < kLetterSources && strAnswer.GetLength() > 1) ParseWireInteger(strAnswer.Mid(1, 1), m_nPllElement);
    return 0;
}

int CEqVQ70::CDAOutput::Load(CEqVQ70*, int)
{
    m_nPreset = 0;
    return 0;
}

// With no keyword table the answer is kept as the number itself, which crestMask() compares with 3
// and 6 to choose the range rows.
const SettingRow<CEqVQ70::CUtility> CEqVQ70::CUtility::kRows[1] = {
    {&CUtility::m_nCrestFactor, L":INP:CFAC", nullptr},
};

int CEqVQ70::CUtility::Load(CEqVQ70* pDriver, int nDeviceId)
{
    return LoadSettingRows(*this, pDriver, nDeviceId, kRows, L"CEqVQ70::CUtility");
}

// ---- Numeric ----

const SettingRow<CEqVQ70::CNumeric> CEqVQ70::CNumeric::kRows[eSettingCount] = {
    {&CNumeric::m_nNormNum, L":NUM:NORM:NUM", nullptr},
    {&CNumeric::m_nListNum, L":NUM:LIST:NUM", nullptr},
};

int CEqVQ70::CNumeric::Load(CEqVQ70* pDriver, int nDeviceId)
{
    static const wchar_t kClass[] = L"CEqVQ70::CNumeric";
    return RunLogged(kClass, L"Load", [&] {
        QuerySettingRow(*this, pDriver, nDeviceId, kRows[eNormNum]);
        // The count is clamped before the items are read, because it sets both the number of
        // queries and the highest index written to m_NormItems. The list count below is treated
        // the same way.
        m_nNormNum = ClampCount(m_nNormNum, eNormalItemCount, kClass, L"QueryNormNum");
        queryItems(pDriver, nDeviceId, L":NUM:NORM:ITEM", m_nNormNum, m_NormItems);
        QuerySettingRow(*this, pDriver, nDeviceId, kRows[eListNum]);
        m_nListNum = ClampCount(m_nListNum, eListItemCount, kClass, L"QueryListNum");
        queryItems(pDriver, nDeviceId, L":NUM:LIST:ITEM", m_nListNum, m_ListItems);
        return 0;
    });
}

// The first row that matches wins, and a row qualifies when it shares at least one bit with the
// mask. A result of 0 can mean the first row or no match, so a caller cannot tell an unknown
// mnemonic from it.
int CEqVQ70::GetFunctionIndex(const CString& strMnemonic, int nCategoryMask)
{
    for (int i = 0; i < static_cast<int>(std::size(kVQ70FunctionTable)); ++i) {
        const ItemRow& row = kVQ70FunctionTable[i];
        if ((nCategoryMask == 0 || (row.m_nFlags & nCategoryMask)) && strMnemonic == row.m_pszKeyword) return i;
    }
    return 0;
}

void CEqVQ70::ParseNumericItem(const CString& strAnswer, int* pnFunction, int* pnElement, int* pnOrder)
{
    *pnFunction = *pnElement = *pnOrder = 0;
    const std::vector<CString> pieces = splitAtCommas(strAnswer);
    *pnFunction = GetFunctionIndex(pieces[0], kVQ70NormalFunction);
    int* const numbers[] = {pnElement, pnOrder};
    // A second piece of "2" gives element index 1, and a third piece of "TOT" leaves nNumber at 0
    // and gives order -1. If the third piece is absent, the order keeps the 0 set at the start.
    // Pieces after the third are ignored.
    for (size_t i = 0; i < std::size(numbers) && i + 1 < pieces.size(); ++i) {
        int nNumber = 0;
        ParseWireInteger(pieces[i + 1], nNumber);
        *numbers[i] = nNumber - 1;
    }
}
