// D/A output and Utility groups.
#include <iterator>

#include "drivers/WireNumber.h"
#include "drivers/vq51/VQ51Group.h"
#include "drivers/vq51/VQ51Tables.h"

namespace {

// The display group passes 1 << nDisplay for displays 0 to 3, which takes bits 0 to 3; this is the
// next bit and selects the D/A items in the same lookup.
constexpr int kDAItemMask = 0x10;
// One past the last index of kPresetKeywords, so SetPreset sends nothing while this value is in
// place. Adding a keyword means moving this value too.
constexpr int kPresetNone = 2;
const LPCWSTR kPresetKeywords[] = {L"NORM", L"INTEG"};

bool hasDAOutput(CEqVQ51* pDriver)
{
    return pDriver->GetDAChannelCount() != 0;
}

// The channel must exist on the instrument and also fit the m_Channel array. With a reported count
// of 4, indices 0 to 3 pass, provided the array is that long.
bool isValidChannel(CEqVQ51* pDriver, int nChannel)
{
    return nChannel >= 0 && nChannel < pDriver->GetDAChannelCount() && nChannel < CEqVQ51::CDAOutput::eChannelCount;
}

} // namespace

// Without D/A output only the preset field changes: QueryRatedTime returns at once and a channel
// count of 0 skips the loop.
int CEqVQ51::CDAOutput::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ51::CDAOutput", L"Load", [&] {
        // The instrument does not report its preset.
        m_nPreset = kPresetNone;
        QueryRatedTime(pDriver, nDeviceId);
        for (int c = 0; c < pDriver->GetDAChannelCount() && c < eChannelCount; ++c) QueryChannel(pDriver, nDeviceId, c);
        return 0;
    });
}

// An index outside the keyword table is ignored without an error, which is how the "no preset"
// value set by Load passes through. Index 1 sends ":AOUT:PRES INTEG". The channel fields are then
// replaced by what the instrument reports, so edits to them that were not yet sent are lost.
int CEqVQ51::CDAOutput::SetPreset(CEqVQ51* pDriver, int nDeviceId)
{
    if (!hasDAOutput(pDriver) || m_nPreset < 0 || m_nPreset >= static_cast<int>(std::size(kPresetKeywords)))
        return 0;
    CString strCommand;
    strCommand.Format(L":AOUT:PRES %s", kPresetKeywords[m_nPreset]);
    pDriver->setOrFail(nDeviceId, strCommand, L":AOUT:PRES Error");
    // A preset assigns every channel anew.
    for (int c = 0; c < pDriver->GetDAChannelCount() && c < eChannelCount; ++c) QueryChannel(pDriver, nDeviceId, c);
    return 0;
}

int CEqVQ51::CDAOutput::QueryRatedTime(CEqVQ51* pDriver, int nDeviceId)
{
    if (!hasDAOutput(pDriver)) return 0;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":AOUT:IRT?", strAnswer, L":AOUT:IRT? Error");
    // "h,m,s": a number missing from the answer leaves its field as it was.
    int* const fields[] = {&m_nHour, &m_nMinute, &m_nSecond};
    ScanIntegerList(strAnswer, fields, 3);
    return 0;
}

int CEqVQ51::CDAOutput::SetRatedTime(CEqVQ51* pDriver, int nDeviceId)
{
    if (!hasDAOutput(pDriver)) return 0;
    // Copied because QueryRatedTime writes its answer into the same fields; without the copies the
    // comparison below would test the answer against itself. After a mismatch the fields hold the
    // instrument's time, not the requested one.
    const int nHour = m_nHour, nMinute = m_nMinute, nSecond = m_nSecond;
    CString strCommand;
    strCommand.Format(L":AOUT:IRT %d,%d,%d", nHour, nMinute, nSecond);
    pDriver->setOrFail(nDeviceId, strCommand, L":AOUT:IRT Error");
    QueryRatedTime(pDriver, nDeviceId);
    if (m_nHour != nHour || m_nMinute != nMinute || m_nSecond != nSecond) throw CVqException(L"Setting Error");
    return 0;
}

// Channels are zero-based here and one-based on the wire, so index 0 asks for CHAN1. The fields
// are filled only after the answer has been split, the item becoming a table index and the element
// a number from the same coding that SetChannel sends.
int CEqVQ51::CDAOutput::QueryChannel(CEqVQ51* pDriver, int nDeviceId, int nChannel)
{
    if (!hasDAOutput(pDriver)) return 0;
    if (!isValidChannel(pDriver, nChannel)) throw CVqException(L":AOUT:CHANx? Error");
    CString strCommand;
    strCommand.Format(L":AOUT:CHAN%d?", nChannel + 1);
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, strCommand, strAnswer, L":AOUT:CHANx? Error");
    CString strKeyword, strElement;
    SplitItemAnswer(strAnswer, strKeyword, strElement);
    Channel& channel = m_Channel[nChannel];
    channel.m_nChannel = nChannel;
    channel.m_nItem = findDisplayItemIndex(kDAItemMask, strKeyword, false);
    channel.m_nElement = ParseItemElement(strElement);
    return 0;
}

int CEqVQ51::CDAOutput::SetChannel(CEqVQ51* pDriver, int nDeviceId, int nChannel)
{
    if (!hasDAOutput(pDriver)) return 0;
    if (!isValidChannel(pDriver, nChannel)) throw CVqException(L":AOUT:CHANx Error");
    // A copy and not a reference, since the read back below overwrites m_Channel[nChannel].
    const Channel requested = m_Channel[nChannel];
    // Checked before m_nItem is used as a subscript. Elements 0 to 2 are the single elements and 3
    // is the sum.
    if (requested.m_nItem < 0 || requested.m_nItem >= static_cast<int>(std::size(kVQ51DAItemTable)) ||
        requested.m_nElement < 0 || requested.m_nElement > 3)
        throw CVqException(L":AOUT:CHANx Error");
    const CString strKeyword = kVQ51DAItemTable[requested.m_nItem].m_pszKeyword;
    CString strElement;
    // Element 1 is sent as "2", while element 3 becomes the word SIGM and not "4".
    if (requested.m_nElement == 3)
        strElement = L"SIGM";
    else
        strElement.Format(L"%d", requested.m_nElement + 1);
    CString strCommand;
    // These two items are sent without an element, for example ":AOUT:CHAN1 NONE".
    if (strKeyword == L"MATH" || strKeyword == L"NONE")
        strCommand.Format(L":AOUT:CHAN%d %s", nChannel + 1, strKeyword);
    else
        strCommand.Format(L":AOUT:CHAN%d %s,%s", nChannel + 1, strKeyword, strElement);
    pDriver->setOrFail(nDeviceId, strCommand, L":AOUT:CHANx Error");
    QueryChannel(pDriver, nDeviceId, nChannel);
    if (m_Channel[nChannel].m_nItem != requested.m_nItem || m_Channel[nChannel].m_nElement != requested.m_nElement)
        throw CVqException(L"Setting Error");
    return 0;
}

int CEqVQ51::CUtility::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return RunLogged(L"CEqVQ51::CUtility", L"Load", [&] { return QueryCrestFactor(pDriver, nDeviceId); });
}

int CEqVQ51::CUtility::QueryCrestFactor(CEqVQ51* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":INP:CFAC?", strAnswer, L":INP:CFAC? Error");
    // "A6" is not a plain number, so it is matched as text before the numeric parse. It sets the
    // factor to 6 and the flag to 1; "3" or "6" sets the number and clears the flag.
    if (strAnswer == L"A6") {
        m_nCrestFactor = 6;
        m_bA6 = 1;
    } else {
        m_nCrestFactor = 0;
        ParseWireInteger(strAnswer, m_nCrestFactor);
        m_bA6 = 0;
    }
    return 0;
}

// Accepts 3 or 6 only. The flag matters just for 6, so a request of 3 with m_bA6 still at 1 sends
// "3", and the read back then clears the flag.
int CEqVQ51::CUtility::SetCrestFactor(CEqVQ51* pDriver, int nDeviceId)
{
    const int nRequested = m_nCrestFactor;
    if (nRequested != 3 && nRequested != 6) throw CVqException(L":INP:CFAC Error");
    CString strCommand;
    if (nRequested == 6 && m_bA6 == 1)
        strCommand = L":INP:CFAC A6";
    else
        strCommand.Format(L":INP:CFAC %d", nRequested);
    pDriver->setOrFail(nDeviceId, strCommand, L":INP:CFAC Error");
    // "6" and "A6" are both crest factor 6; the A6 flag follows the instrument.
    QueryCrestFactor(pDriver, nDeviceId);
    if (m_nCrestFactor != nRequested) throw CVqException(L"Setting Error");
    return 0;
}
