// Memory and Harmonics groups: the memory group sends what it holds and reads nothing.
#include <algorithm>
#include <iterator>

#include "core/Keywords.h"
#include "drivers/WireNumber.h"
#include "drivers/vq51/VQ51Group.h"
#include "drivers/vq51/VQ51Tables.h"

namespace {

// Keeps the harmonic order, PLL source and THD formula in step with the instrument, while the
// memory group has nothing to load. Each query stores the answer in the group's fields; each
// setter sends those fields. The order and PLL setters then query again and throw if the
// instrument reports something else. A model without harmonics returns 0 from these methods with
// nothing sent.
constexpr int kPllSources = 2;  // rows "U" and "I" of the harmonic display table
constexpr int kPllElements = 3;
const LPCWSTR kPllAnswers[] = {L"U1", L"I1", L"U2", L"I2", L"U3", L"I3"};

} // namespace

// The panel settings are only written: nothing is read from the instrument.
int CEqVQ51::CMemory::Load(CEqVQ51*, int)
{
    return 0;
}

// The first query that throws ends the load: RunLogged logs it and returns 1, and the later
// settings keep their old values.
int CEqVQ51::CHarmonics::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ51::CHarmonics", L"Load", [&] {
        QueryOrder(pDriver, nDeviceId);
        QueryPllSource(pDriver, nDeviceId);
        QueryThd(pDriver, nDeviceId);
        return 0;
    });
}

int CEqVQ51::CHarmonics::QueryOrder(CEqVQ51* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":HARM:ORD?", strAnswer, L":HARM:ORD? Error");
    m_nOrder = 0;
    // "lowest,highest": only a complete pair counts.
    int nLowest = 0, nHighest = 0;
    int* const fields[] = {&nLowest, &nHighest};
    // The order is stored as the highest order less one, so "1,50" gives 49 and SetOrder sends 50
    // again. An incomplete answer leaves 0.
    if (ScanIntegerList(strAnswer, fields, 2) == 2) m_nOrder = nHighest - 1;
    return 0;
}

int CEqVQ51::CHarmonics::SetOrder(CEqVQ51* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    // The request is kept aside because the query below overwrites m_nOrder. After a mismatch the
    // field holds what the instrument reported, not the request.
    const int nRequested = m_nOrder;
    CString strCommand;
    strCommand.Format(L":HARM:ORD 1,%d", nRequested + 1);
    pDriver->setOrFail(nDeviceId, strCommand, L":HARM:ORD Error");
    QueryOrder(pDriver, nDeviceId);
    if (m_nOrder != nRequested) throw CVqException(L"Setting Error");
    return 0;
}

int CEqVQ51::CHarmonics::QueryPllSource(CEqVQ51* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":HARM:PLLS?", strAnswer, L":HARM:PLLS? Error");
    // The answer is checked against the full list before the fields are touched, so an unknown one
    // throws and leaves the previous source and element in place.
    if (std::find(std::begin(kPllAnswers), std::end(kPllAnswers), strAnswer) == std::end(kPllAnswers))
        throw CVqException(L":HARM:PLLS? Error");
    m_nPllSource = 0;
    m_nPllElement = 0;
    const CString strSource = strAnswer.Left(1);
    for (int i = 0; i < static_cast<int>(std::size(kVQ51HarmDisplayItemTable)); ++i) {
        if (strSource == kVQ51HarmDisplayItemTable[i].m_pszKeyword) {
            m_nPllSource = i;
            break;
        }
    }
    int nElement = 0;
    ParseWireInteger(strAnswer.Mid(1), nElement);
    // Elements count from 0 in the field and from 1 on the wire: "I2" stores 1.
    m_nPllElement = nElement - 1;
    return 0;
}

int CEqVQ51::CHarmonics::SetPllSource(CEqVQ51* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    const int nSource = m_nPllSource;
    const int nElement = m_nPllElement;
    // Both indexes are checked before the keyword table is read, since only its first two rows are
    // PLL sources.
    if (nSource < 0 || nSource >= kPllSources || nElement < 0 || nElement >= kPllElements)
        throw CVqException(L":HARM:PLLS Error");
    CString strCommand;
    strCommand.Format(L":HARM:PLLS %s%d", kVQ51HarmDisplayItemTable[nSource].m_pszKeyword, nElement + 1);
    pDriver->setOrFail(nDeviceId, strCommand, L":HARM:PLLS Error");
    QueryPllSource(pDriver, nDeviceId);
    if (m_nPllSource != nSource || m_nPllElement != nElement) throw CVqException(L"Setting Error");
    return 0;
}

int CEqVQ51::CHarmonics::QueryThd(CEqVQ51* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    return QuerySetting(pDriver, nDeviceId, L":HARM:THD", KeywordsOf<kThdFormulaKeywords>, m_nThd);
}

int CEqVQ51::CHarmonics::SetThd(CEqVQ51* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    return SetSetting(pDriver, nDeviceId, L":HARM:THD", KeywordsOf<kThdFormulaKeywords>, m_nThd);
}
