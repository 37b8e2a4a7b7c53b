// The numeric-items group: the instrument returns its measured values in the order of up to 255
// normal items and, with the harmonics option, 64 list items. The group keeps both lists and a
// copy of the normal items as the last full read found them, which Save puts back.
#include "drivers/vq51/EqVQ51.h"

#include <algorithm>

#include "drivers/DriverHelpers.h"
#include "drivers/WireNumber.h"
#include "drivers/vq51/VQ51Tables.h"

namespace {

// Reads, writes and restores the item lists that decide which values the instrument returns and in
// what order. Load asks for each count before its items, because m_nNormNum and m_nListNum limit
// the loops that follow. Answers pass through parseNumericItem into m_NormItems and m_ListItems,
// and commands are built from those lists by formatNumericItem. Item numbers start at 1 on the
// wire and at 0 in the lists. The list half does nothing on an instrument without harmonics.
const wchar_t kClassName[] = L"CEqVQ51::CNumeric";

} // namespace

int CEqVQ51::CNumeric::Load(CEqVQ51* pDriver, int nDeviceId)
{
    return RunLogged(kClassName, L"Load", [&] {
        QueryNormNum(pDriver, nDeviceId);
        QueryNormItem(pDriver, nDeviceId, 0);
        QueryListNum(pDriver, nDeviceId);
        return QueryListItems(pDriver, nDeviceId);
    });
}

// The answer itself is not used: the count is set to eNormalItemCount and handed to SetNormNum, so
// a full item read after it covers every normal slot.
int CEqVQ51::CNumeric::QueryNormNum(CEqVQ51* pDriver, int nDeviceId)
{
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":NUM:NORM:NUM?", strAnswer, L":NUM:NORM:NUM? Error");
    m_nNormNum = eNormalItemCount;
    return SetNormNum(pDriver, nDeviceId);
}

// Item 0 reads all items up to m_nNormNum, any other number just that one.
int CEqVQ51::CNumeric::QueryNormItem(CEqVQ51* pDriver, int nDeviceId, int nItem)
{
    if (nItem < 0 || nItem > eNormalItemCount) throw CVqException(L":NUM:NORM:ITEM? Number Error");
    const int nFirst = nItem == 0 ? 1 : nItem;
    // The smaller of the two counts keeps i - 1 inside m_NormItems should m_nNormNum be larger.
    const int nLast = nItem == 0 ? std::min(m_nNormNum, static_cast<int>(eNormalItemCount)) : nItem;
    for (int i = nFirst; i <= nLast; ++i) {
        CString strCommand, strAnswer;
        strCommand.Format(L":NUM:NORM:ITEM%d?", i);
        pDriver->queryOrFail(nDeviceId, strCommand, strAnswer, L":NUM:NORM:ITEM? Error");
        const NumericItem item = parseNumericItem(strAnswer, kClassNormalItem);
        // A slot that is empty or names an element this instrument lacks is not taken over. The
        // item already in m_NormItems is written to the instrument instead, so both sides agree
        // again.
        if (item.m_nFunction < 0 || item.m_nElement < 0 || !pDriver->HasElement(item.m_nElement))
            SetNormItem(pDriver, nDeviceId, i);
        else
            m_NormItems[i - 1] = item;
    }
    // Only a full read renews the copy; reading one item leaves it alone. Slots rewritten above
    // enter it with the group's own item.
    if (nItem == 0) m_SavedNormItems = m_NormItems;
    return 0;
}

// Item 0 does nothing here, whereas in QueryNormItem it means all items.
int CEqVQ51::CNumeric::SetNormItem(CEqVQ51* pDriver, int nDeviceId, int nItem)
{
    if (nItem < 0 || nItem > eNormalItemCount) throw CVqException(L":NUM:NORM:ITEM Number Error");
    if (nItem == 0) return 0;
    sendItem(pDriver, nDeviceId, nItem, m_NormItems[nItem - 1]);
    return 0;
}

int CEqVQ51::CNumeric::RestoreNormItems(CEqVQ51* pDriver, int nDeviceId)
{
    // Half a layout on the instrument would be worse than the one the program left there.
    if (static_cast<int>(m_SavedNormItems.size()) < m_nNormNum) {
        WriteLog(eLogLevel_Warning, L"Saved items incomplete", L"", kClassName, L"RestoreNormItems", L"Fail");
        return 0;
    }
    // Sends the copy without changing m_NormItems. An item that can't be formatted throws and ends
    // the loop, with the earlier ones already sent.
    for (int i = 1; i <= m_nNormNum; ++i) sendItem(pDriver, nDeviceId, i, m_SavedNormItems[i - 1]);
    return 0;
}

int CEqVQ51::CNumeric::QueryListNum(CEqVQ51* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    CString strAnswer;
    pDriver->queryOrFail(nDeviceId, L":NUM:LIST:NUM?", strAnswer, L":NUM:LIST:NUM? Error");
    int nCount = 0;
    ParseWireInteger(strAnswer, nCount);
    m_nListNum = ClampCount(nCount, eListItemCount, kClassName, L"QueryListNum");
    return 0;
}

int CEqVQ51::CNumeric::SetListNum(CEqVQ51* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    return CNumericGroup::SetListNum(pDriver, nDeviceId);
}

int CEqVQ51::CNumeric::QueryListItems(CEqVQ51* pDriver, int nDeviceId)
{
    if (!pDriver->HasHarmonics()) return 0;
    // The count is limited again because this method can be called without QueryListNum just
    // before it, and i - 1 indexes m_ListItems.
    const int nCount = ClampCount(m_nListNum, eListItemCount, kClassName, L"QueryListItems");
    for (int i = 1; i <= nCount; ++i) {
        CString strCommand, strAnswer;
        strCommand.Format(L":NUM:LIST:ITEM%d?", i);
        pDriver->queryOrFail(nDeviceId, strCommand, strAnswer, L":NUM:LIST:ITEM? Error");
        // Unlike a normal slot, an empty list slot is stored as it is, with function and element
        // -1.
        m_ListItems[i - 1] = parseNumericItem(strAnswer, kClassListItem);
    }
    return 0;
}

// nMask picks the function table for the text. The order is passed as -1, so a list item is sent
// as function and element alone, without an order.
int CEqVQ51::CNumeric::SetListItem(CEqVQ51* pDriver, int nDeviceId, int nItem, int nMask)
{
    if (!pDriver->HasHarmonics()) return 0;
    if (nItem < 0 || nItem > eListItemCount) throw CVqException(L":NUM:LIST:ITEM Number Error");
    if (nItem == 0) return 0;
    const NumericItem& item = m_ListItems[nItem - 1];
    CString strCommand;
    strCommand.Format(L":NUM:LIST:ITEM%d %s", nItem,
                      pDriver->formatNumericItem(item.m_nElement, item.m_nFunction, -1, nMask));
    pDriver->setOrFail(nDeviceId, strCommand, L":NUM:LIST:ITEM Error");
    return 0;
}

// The text is built before anything is sent, so an item that formatNumericItem rejects leaves the
// instrument's slot unchanged.
void CEqVQ51::CNumeric::sendItem(CEqVQ51* pDriver, int nDeviceId, int nItem, const NumericItem& item)
{
    CString strCommand;
    strCommand.Format(L":NUM:NORM:ITEM%d %s", nItem,
                      pDriver->formatNumericItem(item.m_nElement, item.m_nFunction, item.m_nOrder, kClassNormalItem));
    pDriver->setOrFail(nDeviceId, strCommand, L":NUM:NORM:ITEM Error");
}
