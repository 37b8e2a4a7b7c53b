// The built-in key table of every user-visible text: group names (language file sections),
// key names by text id, and the English default of each (group, id) pair.
#pragma once

#include "core/Types.h"

// One text: group in the upper 16 bits, text id in the lower 16 bits.
typedef unsigned int LanguageTextKey;

inline LanguageTextKey MakeLanguageTextKey(LanguageGroup group, int id)
{
    return (static_cast<LanguageTextKey>(group) << 16) | (static_cast<LanguageTextKey>(id) & 0xFFFF);
}

struct LanguageTextRow
{
    LanguageGroup m_nGroup;
    int m_nId;                  // index into kLanguageKeyNames
    const wchar_t* m_pszDefault;
};

constexpr int LANGUAGE_GROUP_COUNT = 19;
constexpr int LANGUAGE_KEY_COUNT = 354;
constexpr int LANGUAGE_TEXT_ROW_COUNT = 345;

// Index = LanguageGroup.
extern const wchar_t* const kLanguageGroupNames[LANGUAGE_GROUP_COUNT];
// Index = text id. Ids 0..2 are the SYSTEM header keys, 8..12 the MANUAL page keys, 351 the demo item
// title prefix; 352 and 353 are MESSAGE texts of their own, after it.
extern const wchar_t* const kLanguageKeyNames[LANGUAGE_KEY_COUNT];
// Grouped by text group; the language file loader walks it in this order.
extern const LanguageTextRow kLanguageTextTable[LANGUAGE_TEXT_ROW_COUNT];
