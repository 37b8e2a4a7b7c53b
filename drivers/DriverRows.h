// Row types of the drivers' constant tables, handed out whole by the vocabulary lists of the
// driver interface, the rows of the cached settings of a group, and the item record the value
// formatter takes. Texts are static wide strings.
#pragma once

#include <iterator>

#include "framework/String.h"

class CEquipment;

// How the answer of a keyword setting turns into the keyword's index.
enum KeywordMatch
{
    eMatch_Exact,          // the answer is the keyword
    eMatch_Number,         // the answer is the index itself ("OFF"/"ON" are answered 0/1)
    eMatch_LastContained,  // the last keyword the answer contains ("DIVA" is not "DIV")
};

// The keywords of a setting, by index. A table padded with empty texts ends at its first one.
struct KeywordTable
{
    const CString* m_pWords;
    int m_nCount;
    KeywordMatch m_eMatch;
};

// Where a row finds its keywords: a fixed table (KeywordsOf), or one that depends on the model the
// driver is (its element count, its edition).
using KeywordSource = KeywordTable (*)(CEquipment& driver);

template <const auto& Words, KeywordMatch Match = eMatch_Exact>
KeywordTable KeywordsOf(CEquipment&)
{
    return {Words, static_cast<int>(std::size(Words)), Match};
}

// One cached setting of a group that is a keyword or a decimal number under one command header:
// the query appends "?", a set a blank and the keyword, or the keyword in the row's set form.
template <class Group>
struct SettingRow
{
    int Group::*m_pField;
    const wchar_t* m_pszHeader;
    KeywordSource m_pfnKeywords;  // null: a decimal number, never sent
    const wchar_t* m_pszSetForm = nullptr;  // the whole set command, %s the keyword (":SAMP:RATE %sS")
};

// Function, element and order index of a numeric or display item.
struct NumericItem
{
    int m_nFunction;
    int m_nElement;
    int m_nOrder;
};

// One row of a range table: the range lists hand out whole rows, and a range index anywhere in
// the program is the row index of such a table.
struct RangeEntry
{
    int m_nIndex;          // the row's position in its table
    int m_nCode;           // position among the rows with the same flags
    const wchar_t* m_pszName;   // as the user interface shows it
    const wchar_t* m_pszValue;  // as the instrument writes and reads it
    const wchar_t* m_pszShort;  // the number part of the name
    float m_fValue;        // volts or amperes
    int m_nUnit;           // unit of the short text: 1 A, 3 mA, 4 V, 6 mV
    int m_nModel;          // bits of the models that have the range
    int m_nFlags;          // RangeFlag bits
};

enum RangeFlag
{
    RangeFlag_CF3 = 0x01,
    RangeFlag_CF6 = 0x02,
    RangeFlag_EX1 = 0x10,
    RangeFlag_EX2 = 0x20,
    RangeFlag_Auto = 0x80,
};

// One row of a function, list-function or display-item table.
struct ItemRow
{
    const wchar_t* m_pszName;
    const wchar_t* m_pszKeyword;  // the instrument's mnemonic
    const wchar_t* m_pszUnit;     // may be empty
    int m_nFlags;                 // category bits
};

// One row of a MATH table; a negative element marks a function the instrument cannot compute.
struct MathRow
{
    const wchar_t* m_pszName;
    const wchar_t* m_pszKeyword;
    int m_nElement;  // 0 any wiring, 1..3 the element needed, 4 the sum of the elements
};

// Default scale of one bar function.
struct BarScaleRow
{
    double m_dLower;
    double m_dUpper;
    wchar_t m_szName[20];
    wchar_t m_szUnit[20];
    int m_nFlag;
};

// What the value formatter needs to know of the item a value belongs to (20 bytes, by value).
struct ValueFormatItem
{
    int m_nFunction;       // not read by the formatter
    int m_nElement;        // 0..2, 3 the sum of the elements
    float m_fVoltageRange;
    float m_fCurrentRange;
    int m_nExternal;       // 1: the current range is an external-sensor range
};
