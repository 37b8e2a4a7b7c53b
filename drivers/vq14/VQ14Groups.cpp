// Memory, Harmonics, D/A output and Utility groups.
#include "core/Keywords.h"
#include "drivers/vq14/VQ14Group.h"
#include "drivers/vq14/VQ14Tables.h"

namespace {

constexpr int kPllSources = 2;  // rows "V" and "A" of the harmonic function table
constexpr int kPresetNone = 2;

// Either the comparator option or at least one D/A channel is enough. When neither is there, the
// methods that would talk to the instrument return 0 and leave their cached fields alone.
bool hasDAOutput(CEqVQ14* pDriver)
{
    return pDriver->m_bComparatorOption || pDriver->GetDAChannelCount() != 0;
}

// "keyword,number": the keyword and the number after the comma (0 when there is none).
void splitKeywordNumber(const CString& strAnswer, CString& strKeyword, int& nNumber)
{
    const int nComma = strAnswer.Find(L',');
    // Only the first comma splits: "V,2" gives "V" and 2, while "OFF" gives "OFF" and 0. Callers
    // store the number less 1, so an answer without a number ends up as element -1.
    strKeyword = nComma < 0 ? strAnswer : strAnswer.Left(nComma);
    nNumber = 0;
    if (nComma >= 0) ParseWireInteger(strAnswer.Mid(nComma + 1), nNumber);
}

// "h,m,s" of a query into three fields.
void queryTime(CEqVQ14* pDriver, int nDeviceId, LPCWSTR pszHeader, int& nHour, int& nMinute, int& nSecond)
{
    // One header yields both texts: ":AOUT:IRT" becomes the query ":AOUT:IRT?" and the failure
    // text ":AOUT:IRT? Error".
    const CString strQuery = CString(pszHeader) + L"?";
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, strQuery, strAnswer, strQuery + L" Error");
    // The order of the pointers is the order of the numbers in the answer, so "1,30,0" stands for
    // hour 1, minute 30 and second 0.
    int* const fields[] = {&nHour, &nMinute, &nSecond};
    ScanIntegerList(strAnswer, fields, 3);
}

} // namespace

// ---- Memory ----

int CEqVQ14::CMemory::Load(CEqVQ14* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ14::CMemory", L"Load", [&] {
        QueryStoreState(pDriver, nDeviceId);
        QueryStoreInterval(pDriver, nDeviceId);
        return 0;
    });
}

int CEqVQ14::CMemory::QueryStoreState(CEqVQ14* pDriver, int nDeviceId)
{
    return QuerySetting(pDriver, nDeviceId, L":STOR:STAT", SwitchKeywords, m_nStoreState);
}

// ---- Harmonics ----

int CEqVQ14::CHarmonics::Load(CEqVQ14* pDriver, int nDeviceId)
{
    // Each query tests HasHarmonics itself, so on an instrument without harmonics this runs
    // through without sending anything and the cached values stay.
    return RunLogged(L"CEqVQ14::CHarmonics", L"Load", [&] {
        QueryElement(pDriver, nDeviceId);
        QueryDisplayOrder(pDriver, nDeviceId);
        QueryPllSource(pDriver, nDeviceId);
        QueryThd(pDriver, nDeviceId);
        return 0;
    });
}

int CEqVQ14::CHarmonics::QueryElement(CEqVQ14* pDriver, int nDeviceId)
{
    if (pDriver->HasHarmonics()) m_nElement = QueryFromOne(pDriver, nDeviceId, L":HARM:ELEM?", L":HARM:ELEM? Error");
    return 0;
}

int CEqVQ14::CHarmonics::SetElement(CEqVQ14* pDriver, int nDeviceId)
{
    if (pDriver->HasHarmonics()) SendFromOne(pDriver, nDeviceId, L":HARM:ELEM", m_nElement, L":HARM:ELEM Error");
    return 0;
}

// Reads the same instrument setting as CDisplay::QueryHarmOrder but keeps it in a field of its
// own. Setting the order through one group does not update the copy in the other; that takes a new
// query.
int CEqVQ14::CHarmonics::QueryDisplayOrder(CEqVQ14* pDriver, int nDeviceId)
{
    if (pDriver->HasHarmonics())
        m_nDisplayOrder = QueryFromOne(pDriver, nDeviceId, L":HARM:DISP:ORD?", L":HARM:DISP:ORD? Error");
    return 0;
}

int CEqVQ14::CHarmonics::SetDisplayOrder(CEqVQ14* pDriver, int nDeviceId)
{
    if (pDriver->HasHarmonics())
        SendFromOne(pDriver, nDeviceId, L":HARM:DISP:ORD", m_nDisplayOrder, L":HARM:DISP:ORD Error");
    return 0;
}

int CEqVQ14::CHarmonics::QueryPllSource(CEqVQ14* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":HARM:SYNC?", strAnswer, L":HARM:SYNC? Error");
    CString strSource;
    int nElement = 0;
    splitKeywordNumber(strAnswer, strSource, nElement);
    // Row 0 stands when the keyword is not in the table.
    m_nPllSource = 0;
    // This is a plain table row with no mask applied, unlike the positions from
    // findDisplayItemIndex, because SetPllSource uses it to index the table directly.
    for (int i = 0; i < static_cast<int>(std::size(kVQ14HarmFunctionTable)); ++i) {
        if (strSource == kVQ14HarmFunctionTable[i].m_pszKeyword) {
            m_nPllSource = i;
            break;
        }
    }
    // With "V" in row 0 and "A" in row 1, an answer of "A,2" is cached as source 1 and element 1.
    m_nPllElement = nElement - 1;
    return 0;
}

int CEqVQ14::CHarmonics::SetPllSource(CEqVQ14* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    // The limit is kPllSources and not the size of the table, because only the leading rows are
    // accepted as a source. Both checks come before the table is read and the command is built, so
    // a bad index is refused unsent.
    CheckIndex(m_nPllSource, kPllSources, L":HARM:SYNC Error");
    // The cached element counts from 0: with three elements 0..2 pass and go out as 1..3.
    CheckIndex(m_nPllElement, pDriver->GetElementCount(), L":HARM:SYNC Error");
    CString strCommand;
    strCommand.Format(L":HARM:SYNC %s,%d", kVQ14HarmFunctionTable[m_nPllSource].m_pszKeyword, m_nPllElement + 1);
    pDriver->setOrFail(nDeviceId, strCommand, L":HARM:SYNC Error");
    return 0;
}

int CEqVQ14::CHarmonics::QueryThd(CEqVQ14* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    // The formulas come from the same keyword list that GetThdList offers, so reordering that list
    // affects the query, the command and the user's choices alike.
    return QuerySetting(pDriver, nDeviceId, L":HARM:THD", KeywordsOf<kVQ14ThdFormulaKeywords>, m_nThd);
}

int CEqVQ14::CHarmonics::SetThd(CEqVQ14* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    return SendSetting(pDriver, nDeviceId, L":HARM:THD", KeywordsOf<kVQ14ThdFormulaKeywords>, m_nThd);
}

// ---- D/A output ----

int CEqVQ14::CDAOutput::Load(CEqVQ14* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ14::CDAOutput", L"Load", [&] {
        QueryPreset(pDriver, nDeviceId);
        QueryRatedTime(pDriver, nDeviceId);
        // Both limits are needed: the first skips channels the instrument does not have, the
        // second keeps c within what QueryChannel accepts. With the comparator option but a
        // channel count of 0, the rated time is still read and no channel is.
        for (int c = 0; c < pDriver->GetDAChannelCount() && c < eChannelCount; ++c) QueryChannel(pDriver, nDeviceId, c);
        return 0;
    });
}

// This model has no preset command: the preset reads as "none read".
int CEqVQ14::CDAOutput::QueryPreset(CEqVQ14*, int)
{
    m_nPreset = kPresetNone;
    return 0;
}

int CEqVQ14::CDAOutput::QueryRatedTime(CEqVQ14* pDriver, int nDeviceId)
{
    if (!hasDAOutput(pDriver)) return 0;
    queryTime(pDriver, nDeviceId, L":AOUT:IRT", m_nHour, m_nMinute, m_nSecond);
    return 0;
}

int CEqVQ14::CDAOutput::SetRatedTime(CEqVQ14* pDriver, int nDeviceId)
{
    if (!hasDAOutput(pDriver)) return 0;
    CString strCommand;
    // The fields go out in the order queryTime reads them: 1, 30 and 0 make ":AOUT:IRT 1,30,0".
    strCommand.Format(L":AOUT:IRT %d,%d,%d", m_nHour, m_nMinute, m_nSecond);
    pDriver->setOrFail(nDeviceId, strCommand, L":AOUT:IRT Error");
    return 0;
}

int CEqVQ14::CDAOutput::QueryChannel(CEqVQ14* pDriver, int nDeviceId, int nChannel)
{
    if (!hasDAOutput(pDriver)) return 0;
    CheckIndex(nChannel, eChannelCount, L":AOUT:CHANx? Error");
    CString strCommand, strAnswer;
    strCommand.Format(L":AOUT:CHAN%d?", nChannel + 1);
    pDriver->queryOrFail(nDeviceId, strCommand, strAnswer, L":AOUT:CHANx? Error");
    Channel& channel = m_Channel[nChannel];
    channel.m_nChannel = nChannel;
    // "OFF" has to be caught before the lookup, because findDisplayItemIndex returns 0 for a
    // keyword it does not find and the channel would then appear to output the first D/A item. An
    // item of -1 is the form that SetChannel turns back into OFF.
    if (strAnswer == L"OFF") {
        channel.m_nItem = -1;
        channel.m_nElement = -1;
        return 0;
    }
    CString strKeyword;
    int nElement = 0;
    splitKeywordNumber(strAnswer, strKeyword, nElement);
    // The harmonic argument is fixed at 0, so D/A items are positions in the plain function table
    // under kVQ14DAMask whatever the display's harmonic state is. SetChannel must use the same
    // pair to get the keyword back.
    channel.m_nItem = findDisplayItemIndex(strKeyword, 0, kVQ14DAMask);
    channel.m_nElement = nElement - 1;
    return 0;
}

int CEqVQ14::CDAOutput::SetChannel(CEqVQ14* pDriver, int nDeviceId, int nChannel)
{
    if (!hasDAOutput(pDriver)) return 0;
    CheckIndex(nChannel, eChannelCount, L":AOUT:CHANx Error");
    const Channel& channel = m_Channel[nChannel];
    CString strCommand;
    // Any negative item means off, and the cached element is then not looked at.
    if (channel.m_nItem < 0) {
        strCommand.Format(L":AOUT:CHAN%d OFF", nChannel + 1);
    } else {
        // An item past the D/A rows has no keyword: refused, never sent empty.
        const CString strKeyword = getDisplayItemKeyword(kVQ14DAMask, channel.m_nItem, 0);
        if (strKeyword.IsEmpty()) throw CVqException(L":AOUT:CHANx Error");
        strCommand.Format(L":AOUT:CHAN%d %s,%d", channel.m_nChannel + 1, strKeyword.GetString(), channel.m_nElement + 1);
    }
    pDriver->setOrFail(nDeviceId, strCommand, L":AOUT:CHANx Error");
    return 0;
}

// ---- Utility ----

int CEqVQ14::CUtility::Load(CEqVQ14* pDriver, int nDeviceId)
{
    // Range queries depend on this value: while the cached factor is neither 3 nor 6, findRow in
    // the range group matches no row and gives 0. The crest factor therefore has to be loaded
    // before the ranges.
    return RunLogged(L"CEqVQ14::CUtility", L"Load", [&] { return QueryCrestFactor(pDriver, nDeviceId); });
}

int CEqVQ14::CUtility::QueryCrestFactor(CEqVQ14* pDriver, int nDeviceId)
{
    // No keyword list is passed because the field holds the factor itself and not an index;
    // crestBits and crestColumn compare it with 3 and 6.
    return QuerySetting(pDriver, nDeviceId, L":CONF:CFAC", nullptr, m_nCrestFactor);
}

// The factor also decides which rows the range queries and range lists consider, so changing it
// changes what a range answer can match.
int CEqVQ14::CUtility::SetCrestFactor(CEqVQ14* pDriver, int nDeviceId)
{
    CString strCommand;
    strCommand.Format(L":CONF:CFAC %d", m_nCrestFactor);
    pDriver->setOrFail(nDeviceId, strCommand, L":CONF:CFAC Error");
    return 0;
}
