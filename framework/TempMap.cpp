/*
 * Keeps a per-thread table of wrapper objects, each stored with the function that deletes it.
 * Being thread-local, it needs no lock.
 */
#include "framework/TempMap.h"

#include <map>
#include <utility>

namespace {

struct TempEntry {
    void* pObject;
    void (*pfnDelete)(void*);
};

using TempKey = std::pair<const void*, const void*>;

// Deletes what is left when the thread ends.
struct TempMap {
    std::map<TempKey, TempEntry> entries;
    ~TempMap() { clear(); }
    void clear()
    {
        // Entries move to a local map first, so a deleter that reaches the table cannot disturb
        // this loop.
        std::map<TempKey, TempEntry> old;
        old.swap(entries);
        for (auto& [key, entry] : old)
            entry.pfnDelete(entry.pObject);
    }
};

thread_local TempMap t_temps;

}  // namespace

void AfxDeleteTempMaps()
{
    t_temps.clear();
}

void* AfxFindTemporary(const void* pKind, const void* pHandle)
{
    auto it = t_temps.entries.find({pKind, pHandle});
    return it != t_temps.entries.end() ? it->second.pObject : nullptr;
}

void AfxAddTemporary(const void* pKind, const void* pHandle, void* pObject, void (*pfnDelete)(void*))
{
    // An existing entry is overwritten without being deleted, so callers look it up first.
    t_temps.entries[{pKind, pHandle}] = TempEntry{pObject, pfnDelete};
}
