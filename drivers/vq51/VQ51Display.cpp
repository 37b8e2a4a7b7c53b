// Scaling and Display groups.
#include "core/Keywords.h"
#include "drivers/WireNumber.h"
#include "drivers/vq51/VQ51Group.h"

namespace {

constexpr int kElements = 3;
// This kind has its own command, CURR:SRAT, outside the SCAL group, and is skipped when the
// instrument has no external sensor input.
constexpr int kSensorKind = 3;
constexpr int kDisplays = 4;

// Both indices are checked together because they address m_dValue[nElement][nKind], and the kind
// also selects a keyword.
bool isValidScaling(int nElement, int nKind)
{
    return nElement >= 0 && nElement < kElements && nKind >= 0 && nKind < CEqVQ51::CScaling::eKindCount;
}

} // namespace

int CEqVQ51::CScaling::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ51::CScaling", L"Load", [&] {
        QueryState(pDriver, nDeviceId);
        for (int e = 0; e < kElements; ++e) {
            // An element that is not fitted is not queried, and its values stay as they were.
            if (!pDriver->HasElement(e)) continue;
            for (int k = 0; k < eKindCount; ++k) QueryValue(pDriver, nDeviceId, e, k);
        }
        return 0;
    });
}

int CEqVQ51::CScaling::QueryState(CEqVQ51* pDriver, int nDeviceId)
{
    return QuerySetting(pDriver, nDeviceId, L":INP:SCAL:STAT", SwitchKeywords, m_nState);
}

int CEqVQ51::CScaling::SetState(CEqVQ51* pDriver, int nDeviceId)
{
    return SetSetting(pDriver, nDeviceId, L":INP:SCAL:STAT", SwitchKeywords, m_nState);
}

// Elements are zero-based here and one-based in the command, so element 0 asks for ELEM1. Both
// forms of the query share one failure text, in which xxx stands for the kind.
int CEqVQ51::CScaling::QueryValue(CEqVQ51* pDriver, int nDeviceId, int nElement, int nKind)
{
    if (!isValidScaling(nElement, nKind)) throw CVqException(L":INP:SCAL:xxx? Error");
    if (nKind == kSensorKind && !pDriver->HasExternalSensor()) return 0;
    CString strCommand;
    if (nKind == kSensorKind)
        strCommand.Format(L":INP:CURR:SRAT:ELEM%d?", nElement + 1);
    else
        strCommand.Format(L":INP:SCAL:%s:ELEM%d?", kScalingKindKeywords[nKind], nElement + 1);
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, strCommand, strAnswer, L":INP:SCAL:xxx? Error");
    ParseWireReal(strAnswer, m_dValue[nElement][nKind]);
    return 0;
}

// Sends one value to a single element, or to all of them when m_bAllElements is set, and then
// reloads the group. The reload replaces the state and the values of the fitted elements, so other
// edits in this group must be sent before this call or they are lost.
int CEqVQ51::CScaling::SetValue(CEqVQ51* pDriver, int nDeviceId, int nElement, int nKind)
{
    if (!isValidScaling(nElement, nKind)) throw CVqException(L":INP:SCAL:xxx Error");
    if (nKind == kSensorKind && !pDriver->HasExternalSensor()) return 0;
    // Saved before the reload overwrites the field it came from.
    const double dRequested = m_dValue[nElement][nKind];
    const CString strKind = nKind == kSensorKind ? CString(L"CURR:SRAT") : L"SCAL:" + kScalingKindKeywords[nKind];
    CString strCommand;
    // %e writes six decimals, so 2.5 goes out as 2.500000e+00. That gives seven significant digits
    // to carry the value.
    if (m_bAllElements)
        strCommand.Format(L":INP:%s:ALL %e", strKind, dRequested);
    else
        strCommand.Format(L":INP:%s:ELEM%d %e", strKind, nElement + 1, dRequested);
    pDriver->setOrFail(nDeviceId, strCommand, L":INP:SCAL:xxx Error");
    // The instrument may round the value: the whole group is read back and the addressed value
    // must come back exactly.
    Load(pDriver, nDeviceId);
    // Only the addressed element is compared, even after a command to all elements; the others
    // simply take what was read back. Writing the test as a negated equality also rejects a NaN.
    if (!(m_dValue[nElement][nKind] == dRequested)) throw CVqException(L"Setting Error");
    return 0;
}

namespace {

bool isValidDisplay(int nDisplay)
{
    return nDisplay >= 0 && nDisplay < kDisplays;
}

// The harmonic order shown with the harmonic items: one setting for every display.
void readHarmOrder(CEqVQ51* pDriver, int nDeviceId, CEqVQ51::NumericItem& item)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":HARM:DISP:ORD?", strAnswer, L":HARM:DISP:ORD? Error");
    int nOrder = 0;
    ParseWireInteger(strAnswer, nOrder);
    // Orders count from 1 on the instrument and from 0 in the field, so order 1 is stored as 0.
    item.m_nOrder = nOrder - 1;
}

} // namespace

// The mode is passed explicitly, so both item sets are read whichever one the instrument is
// showing. Without the harmonics option only the normal set is read. The harmonic order is shared
// by the displays, but each harmonic item keeps its own copy, hence the query per display.
int CEqVQ51::CDisplay::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ51::CDisplay", L"Load", [&] {
        QueryHarmDisplay(pDriver, nDeviceId);
        const int nModes = pDriver->HasHarmonics() ? 2 : 1;
        for (int nMode = 0; nMode < nModes; ++nMode) {
            for (int d = 0; d < kDisplays; ++d) {
                QueryItem(pDriver, nDeviceId, d, nMode);
                if (nMode == 1) readHarmOrder(pDriver, nDeviceId, m_HarmItem[d]);
            }
        }
        QueryResolution(pDriver, nDeviceId);
        return 0;
    });
}

// Without the harmonics option m_nHarmDisplay keeps its value. QueryItem and SetItem rely on this
// field when they are given a negative mode.
int CEqVQ51::CDisplay::QueryHarmDisplay(CEqVQ51* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    return QuerySetting(pDriver, nDeviceId, L":HARM:DISP:STAT", SwitchKeywords, m_nHarmDisplay);
}

int CEqVQ51::CDisplay::SetHarmDisplay(CEqVQ51* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    SetSetting(pDriver, nDeviceId, L":HARM:DISP:STAT", SwitchKeywords, m_nHarmDisplay);
    // The other item set applies now: read both again.
    Load(pDriver, nDeviceId);
    return 0;
}

// A negative nMode follows m_nHarmDisplay, 0 selects the normal item set and a positive value the
// harmonic one. The choice decides the command, the array that receives the answer and the keyword
// lookup, so the three always agree.
int CEqVQ51::CDisplay::QueryItem(CEqVQ51* pDriver, int nDeviceId, int nDisplay, int nMode)
{
    if (!isValidDisplay(nDisplay)) throw CVqException(L":DISP:xxx:ITEM? Error");
    const bool bHarmonic = (nMode < 0 ? m_nHarmDisplay : nMode) != 0;
    CString strCommand;
    strCommand.Format(bHarmonic ? L":DISP:HARM:ITEM%d?" : L":DISP:NORM:ITEM%d?", nDisplay + 1);
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, strCommand, strAnswer, L":DISP:xxx:ITEM? Error");
    CString strKeyword, strElement;
    SplitItemAnswer(strAnswer, strKeyword, strElement);
    NumericItem& item = bHarmonic ? m_HarmItem[nDisplay] : m_NormItem[nDisplay];
    // The lookup takes one bit per display, so display 2 passes 4. The resulting index belongs to
    // that display and mode; SetItem must use the same pair to turn it back into a keyword.
    item.m_nFunction = findDisplayItemIndex(1 << nDisplay, strKeyword, bHarmonic);
    item.m_nElement = ParseItemElement(strElement);
    return 0;
}

// Mode comes before display here, the reverse of QueryItem; both are int, so swapped arguments
// compile without complaint.
int CEqVQ51::CDisplay::SetItem(CEqVQ51* pDriver, int nDeviceId, int nMode, int nDisplay)
{
    if (!isValidDisplay(nDisplay)) throw CVqException(L":DISP:xxx:ITEM Error");
    const bool bHarmonic = (nMode < 0 ? m_nHarmDisplay : nMode) != 0;
    // The reference follows the stored item and shows the instrument's answer after the read back,
    // while the copy below keeps what was asked for. The final comparison needs both.
    NumericItem& item = bHarmonic ? m_HarmItem[nDisplay] : m_NormItem[nDisplay];
    const NumericItem requested = item;
    const CString strKeyword = getDisplayItemKeyword(1 << nDisplay, requested.m_nFunction, bHarmonic);
    // An empty keyword means the function index has no item for this display and mode. Nothing has
    // been sent yet at this point.
    if (strKeyword.IsEmpty() || requested.m_nElement < 0 || requested.m_nElement > 3)
        throw CVqException(L":DISP:xxx:ITEM Error");
    CString strCommand;
    const LPCWSTR pszGroup = bHarmonic ? L"HARM" : L"NORM";
    // Elements 0 to 2 are sent as 1 to 3 and element 3 as SIGM. For display 0 in normal mode with
    // element 2 the command starts with ":DISP:NORM:ITEM1" and ends in ",3".
    if (requested.m_nElement == 3)
        strCommand.Format(L":DISP:%s:ITEM%d %s,%s", pszGroup, nDisplay + 1, strKeyword, L"SIGM");
    else
        strCommand.Format(L":DISP:%s:ITEM%d %s,%d", pszGroup, nDisplay + 1, strKeyword, requested.m_nElement + 1);
    pDriver->setOrFail(nDeviceId, strCommand, L":DISP:xxx:ITEM Error");
    // Read back the item set that was sent, whatever the harmonic display state is.
    QueryItem(pDriver, nDeviceId, nDisplay, bHarmonic ? 1 : 0);
    if (item.m_nFunction != requested.m_nFunction || item.m_nElement != requested.m_nElement)
        throw CVqException(L"Setting Error");
    return 0;
}

int CEqVQ51::CDisplay::QueryHarmOrder(CEqVQ51* pDriver, int nDeviceId, int nDisplay)
{
    // With the harmonic display off this returns 0 before the display index is checked, so even a
    // bad index passes quietly. m_nHarmDisplay must be current, which Load or QueryHarmDisplay
    // sees to.
    if (!pDriver->HasHarmonics() || m_nHarmDisplay == 0) return 0;
    if (!isValidDisplay(nDisplay)) throw CVqException(L":HARM:DISP:ORD? Error");
    readHarmOrder(pDriver, nDeviceId, m_HarmItem[nDisplay]);
    return 0;
}

// The order is taken from the given display's item although the instrument holds a single setting.
// A stored order of 4 sends ":HARM:DISP:ORD 5", and the read back updates this display's item.
int CEqVQ51::CDisplay::SetHarmOrder(CEqVQ51* pDriver, int nDeviceId, int nDisplay)
{
    if (!pDriver->HasHarmonics() || m_nHarmDisplay == 0) return 0;
    if (!isValidDisplay(nDisplay)) throw CVqException(L":HARM:DISP:ORD Error");
    const int nRequested = m_HarmItem[nDisplay].m_nOrder;
    CString strCommand;
    strCommand.Format(L":HARM:DISP:ORD %d", nRequested + 1);
    pDriver->setOrFail(nDeviceId, strCommand, L":HARM:DISP:ORD Error");
    readHarmOrder(pDriver, nDeviceId, m_HarmItem[nDisplay]);
    if (m_HarmItem[nDisplay].m_nOrder != nRequested) throw CVqException(L"Setting Error");
    return 0;
}

int CEqVQ51::CDisplay::QueryResolution(CEqVQ51* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":SYST:RES?", strAnswer, L":SYST:RES? Error");
    // Only the exact answer "5" gives 0; all other answers count as 1.
    m_nResolution = strAnswer == L"5" ? 0 : 1;
    return 0;
}

int CEqVQ51::CDisplay::SetResolution(CEqVQ51* pDriver, int nDeviceId)
{
    // Reduced to 0 or 1 so that it can be compared with the read back, which yields just these
    // two. A field value of 7, for example, sends ":SYST:RES 4" and is accepted when the query
    // returns 1.
    const int nRequested = m_nResolution == 0 ? 0 : 1;
    pDriver->setOrFail(nDeviceId, nRequested == 0 ? L":SYST:RES 5" : L":SYST:RES 4", L":SYST:RES Error");
    QueryResolution(pDriver, nDeviceId);
    if (m_nResolution != nRequested) throw CVqException(L"Setting Error");
    return 0;
}
