// Worker threads keep copies of the equipment table's driver pointers while they run. Each holds
// one of these from the copy until it no longer reaches the drivers; the table's rebuild path
// refuses to delete drivers while any is held.
#pragma once

#include <atomic>

class CEquipmentTableUse
{
public:
    CEquipmentTableUse() = default;
    CEquipmentTableUse(const CEquipmentTableUse&) = delete;
    CEquipmentTableUse& operator=(const CEquipmentTableUse&) = delete;
    ~CEquipmentTableUse() { Release(); }

    // Both may be called again: a holder counts once.
    void Acquire()
    {
        if (!m_bHeld.exchange(true)) ++s_nHolders;
    }
    void Release()
    {
        if (m_bHeld.exchange(false)) --s_nHolders;
    }

    // True while any thread holds driver pointers of the table.
    static bool InUse() { return s_nHolders.load() != 0; }

private:
    std::atomic<bool> m_bHeld{false};
    static inline std::atomic<int> s_nHolders{0};
};
