// Display group and the lookups over the display-function tables. A display area d (0..2) is
// ":DISP<d+1>" on the instrument; failure texts write its number as x.
#include <iterator>

#include "core/Keywords.h"
#include "drivers/vq14/VQ14Group.h"
#include "drivers/vq14/VQ14Tables.h"

namespace {

// Bounds each display index in this file. displayMask indexes kVQ14DisplayMasks after checking
// against this count alone, so that table needs at least this many entries.
constexpr int kDisplays = 3;

// An index outside 0..2 gives 0, which walkFunctions takes as "no filter": positions would then
// count over the whole table instead of one area's rows. QueryFunction and SetFunction therefore
// run checkDisplay first.
int displayMask(int nDisplay)
{
    return nDisplay >= 0 && nDisplay < kDisplays ? kVQ14DisplayMasks[nDisplay] : 0;
}

void checkDisplay(int nDisplay, LPCWSTR pszFailure)
{
    CheckIndex(nDisplay, kDisplays, pszFailure);
}

// The rows of a function table that a display mask selects, in table order; each is handed to
// visit with its position until visit returns true.
template <typename Visit>
void walkFunctions(int nHarmonic, int nMask, Visit visit)
{
    // Any nonzero nHarmonic picks the harmonic table. A position therefore means something only
    // together with the harmonic state and the mask it was counted with.
    const ItemRow* pBegin = nHarmonic ? std::begin(kVQ14HarmFunctionTable) : std::begin(kVQ14FunctionTable);
    const ItemRow* pEnd = nHarmonic ? std::end(kVQ14HarmFunctionTable) : std::end(kVQ14FunctionTable);
    int nPosition = 0;
    for (const ItemRow* pRow = pBegin; pRow != pEnd; ++pRow) {
        // Skipped rows do not advance nPosition, so it counts selected rows and not table rows: if
        // a mask selects table rows 0, 2 and 5, they are visited as positions 0, 1 and 2. A mask
        // of 0 selects every row.
        if (nMask != 0 && !(pRow->m_nFlags & nMask)) continue;
        if (visit(*pRow, nPosition)) return;
        ++nPosition;
    }
}

// A keyword setting of display area 1 (mode, resolution).
int queryAreaKeyword(CEqVQ14* pDriver, int nDeviceId, LPCWSTR pszNode, const CString* pWords, int nWords, int& nField)
{
    CString strCommand, strAnswer;
    // The area is fixed at 1 because mode and resolution are each cached in a single field of the
    // group, not per area.
    strCommand.Format(L":DISP%d:%s?", 1, pszNode);
    pDriver->queryOrFail(nDeviceId, strCommand, strAnswer, CString(L":DISPx:") + pszNode + L"? Error");
    nField = FindKeyword(pWords, nWords, strAnswer);
    return 0;
}

int setAreaKeyword(CEqVQ14* pDriver, int nDeviceId, LPCWSTR pszNode, const CString* pWords, int nWords, int nField)
{
    const CString strFailure = CString(L":DISPx:") + pszNode + L" Error";
    // Must come before pWords[nField] is read below, since the index is a cached field that
    // callers can set freely.
    CheckIndex(nField, nWords, strFailure);
    CString strCommand;
    strCommand.Format(L":DISP%d:%s %s", 1, pszNode, pWords[nField].GetString());
    pDriver->setOrFail(nDeviceId, strCommand, strFailure);
    return 0;
}

} // namespace

// Reverses getDisplayItemKeyword when both get the same mask and harmonic state. The first
// selected row with exactly this keyword wins. A keyword that no selected row has gives 0, the
// same result as a match on the first selected row, so callers that must tell the two apart have
// to test the keyword beforehand.
int CEqVQ14::findDisplayItemIndex(const CString& strKeyword, int nHarmonic, int nMask)
{
    int nFound = 0;
    walkFunctions(nHarmonic, nMask, [&](const ItemRow& row, int nPosition) {
        if (strKeyword != row.m_pszKeyword) return false;
        nFound = nPosition;
        return true;
    });
    return nFound;
}

// Returns an empty text when nPosition is negative or past the last selected row; SetFunction and
// CDAOutput::SetChannel rely on that to refuse a bad position. The mask comes first here but last
// in findDisplayItemIndex, and as all these arguments are int, a swap compiles silently.
CString CEqVQ14::getDisplayItemKeyword(int nMask, int nPosition, int nHarmonic)
{
    CString strKeyword;
    walkFunctions(nHarmonic, nMask, [&](const ItemRow& row, int nAt) {
        if (nAt != nPosition) return false;
        strKeyword = row.m_pszKeyword;
        return true;
    });
    return strKeyword;
}

int CEqVQ14::CDisplay::Load(CEqVQ14* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ14::CDisplay", L"Load", [&] {
        // The harmonic state has to be read before the areas: QueryFunction looks its answer up in
        // the table that m_nHarmonics picks, and QueryHarmOrder returns at once while it is 0.
        QueryHarmonics(pDriver, nDeviceId);
        for (int d = 0; d < kDisplays; ++d) {
            QueryFunction(pDriver, nDeviceId, d);
            QueryElement(pDriver, nDeviceId, d);
            QueryHarmOrder(pDriver, nDeviceId, d);
        }
        QueryMode(pDriver, nDeviceId);
        QueryResolution(pDriver, nDeviceId);
        return 0;
    });
}

int CEqVQ14::CDisplay::QueryHarmonics(CEqVQ14* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    return QuerySetting(pDriver, nDeviceId, L":HARM:STAT", SwitchKeywords, m_nHarmonics);
}

int CEqVQ14::CDisplay::SetHarmonics(CEqVQ14* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    const int nResult = SendSetting(pDriver, nDeviceId, L":HARM:STAT", SwitchKeywords, m_nHarmonics);
    // The harmonic state decides which table the cached function positions refer to, so the whole
    // group is read again after the switch. The value returned is still that of the switch
    // command, not of the reload.
    Load(pDriver, nDeviceId);
    return nResult;
}

int CEqVQ14::CDisplay::QueryFunction(CEqVQ14* pDriver, int nDeviceId, int nDisplay)
{
    checkDisplay(nDisplay, L":DISPx:FUNC? Error");
    CString strCommand, strAnswer;
    strCommand.Format(L":DISP%d:FUNC?", nDisplay + 1);
    pDriver->queryOrFail(nDeviceId, strCommand, strAnswer, L":DISPx:FUNC? Error");
    // What is stored is a position among this area's rows, not a table row. GetDisplayItemList
    // counts the same way when it is given the area and no mask of its own, so the value also
    // serves as an index into that list.
    CurrentItems()[nDisplay].m_nFunction = findDisplayItemIndex(strAnswer, m_nHarmonics, displayMask(nDisplay));
    return 0;
}

int CEqVQ14::CDisplay::SetFunction(CEqVQ14* pDriver, int nDeviceId, int nDisplay)
{
    checkDisplay(nDisplay, L":DISPx:FUNC Error");
    // A position past the area's list has no keyword: it is refused, never sent empty.
    const CString strKeyword = getDisplayItemKeyword(displayMask(nDisplay), CurrentItems()[nDisplay].m_nFunction,
                                                     m_nHarmonics);
    if (strKeyword.IsEmpty()) throw CVqException(L":DISPx:FUNC Error");
    CString strCommand;
    strCommand.Format(L":DISP%d:FUNC %s", nDisplay + 1, strKeyword.GetString());
    pDriver->setOrFail(nDeviceId, strCommand, L":DISPx:FUNC Error");
    return 0;
}

int CEqVQ14::CDisplay::QueryElement(CEqVQ14* pDriver, int nDeviceId, int nDisplay)
{
    checkDisplay(nDisplay, L":DISPx:ELEM? Error");
    CString strQuery;
    strQuery.Format(L":DISP%d:ELEM?", nDisplay + 1);
    // The answer counts from 1 and the cache from 0: an answer of "3" is stored as 2, and
    // SetElement sends it as 3 again.
    CurrentItems()[nDisplay].m_nElement = QueryFromOne(pDriver, nDeviceId, strQuery, L":DISPx:ELEM? Error");
    return 0;
}

int CEqVQ14::CDisplay::SetElement(CEqVQ14* pDriver, int nDeviceId, int nDisplay)
{
    checkDisplay(nDisplay, L":DISPx:ELEM Error");
    CString strHeader;
    strHeader.Format(L":DISP%d:ELEM", nDisplay + 1);
    SendFromOne(pDriver, nDeviceId, strHeader, CurrentItems()[nDisplay].m_nElement, L":DISPx:ELEM Error");
    return 0;
}

// The instrument has one harmonic display order: every area's harmonic item holds it.
int CEqVQ14::CDisplay::QueryHarmOrder(CEqVQ14* pDriver, int nDeviceId, int nDisplay)
{
    // With no harmonics, or with harmonic display off, nothing is sent and the cached order keeps
    // its value.
    if (!pDriver->HasHarmonics() || m_nHarmonics == 0) return 0;
    checkDisplay(nDisplay, L":HARM:DISP:ORD? Error");
    m_HarmItem[nDisplay].m_nOrder = QueryFromOne(pDriver, nDeviceId, L":HARM:DISP:ORD?", L":HARM:DISP:ORD? Error");
    return 0;
}

int CEqVQ14::CDisplay::SetHarmOrder(CEqVQ14* pDriver, int nDeviceId, int nDisplay)
{
    if (!pDriver->HasHarmonics() || m_nHarmonics == 0) return 0;
    checkDisplay(nDisplay, L":HARM:DISP:ORD Error");
    // The command carries no area number, so the order of whichever area is passed becomes the
    // order for the whole instrument. The items of the other areas are not changed here.
    SendFromOne(pDriver, nDeviceId, L":HARM:DISP:ORD", m_HarmItem[nDisplay].m_nOrder, L":HARM:DISP:ORD Error");
    return 0;
}

int CEqVQ14::CDisplay::QueryMode(CEqVQ14* pDriver, int nDeviceId)
{
    // The 3 is the length of the keyword list and is repeated in SetMode: it limits the search
    // here and the index check there, so both must change together with the list.
    return queryAreaKeyword(pDriver, nDeviceId, L"MODE", kVQ14DisplayModeKeywords, 3, m_nMode);
}

int CEqVQ14::CDisplay::SetMode(CEqVQ14* pDriver, int nDeviceId)
{
    return setAreaKeyword(pDriver, nDeviceId, L"MODE", kVQ14DisplayModeKeywords, 3, m_nMode);
}

int CEqVQ14::CDisplay::QueryResolution(CEqVQ14* pDriver, int nDeviceId)
{
    return queryAreaKeyword(pDriver, nDeviceId, L"RES", kVQ14DisplayResolutionKeywords, 2, m_nResolution);
}

int CEqVQ14::CDisplay::SetResolution(CEqVQ14* pDriver, int nDeviceId)
{
    return setAreaKeyword(pDriver, nDeviceId, L"RES", kVQ14DisplayResolutionKeywords, 2, m_nResolution);
}
