// Instrument setting files: the settings of the configured instruments in per-instrument ini
// sections, read from and sent to the slot drivers through their request records, and the two
// equipment maps. The same format serves the user's files, the program ini at disconnection, the
// copy beside a measurement archive and the temporary file of a settings copy between slots.
#include <cwchar>
#include <map>

#include "core/ConfigData.h"
#include "core/Format.h"
#include "core/IniNames.h"
#include "core/Log.h"
#include "core/Profile.h"
#include "drivers/Equipment.h"
#include "framework/Exceptions.h"
#include "core/AppServices.h"

namespace
{
const wchar_t kClassName[] = L"CConfigData";
// FileToEquipment compares this as text, not as a number: "1.0" would be refused. It is also the
// default of that look-up, so a file without a version entry passes.
const wchar_t kFileVersion[] = L"1.00";
// A bit of the ConfigType entry, set by EquipmentToFile beside the bits already there.
constexpr int kConfigTypeEquipment = 0x2;
constexpr int kCommentChars = 2052;
// Sets the low sixteen mask bits, to request a whole group without naming its fields.
constexpr UINT kAllFields = 0xffff;

constexpr UINT kMessageVersion = 501;
constexpr UINT kMessageEquipment = 502;
// A failed load says what a failed save says: the program has one text for both.
constexpr UINT kMessageFailed = 504;
constexpr UINT kMessageIntegration = 603;
// The integration state in which FileToEquipment asks the user before it resets and loads.
constexpr int kIntegrationStopped = 2;

// The drivers keep 255 normal and 64 list items; a file cannot make them take more.
constexpr int kMaxNormalItems = 255;
constexpr int kMaxListItems = 64;

int showMessage(UINT nId, UINT nType)
{
    // Without an application object the answer is IDNO, so the integration question of
    // FileToEquipment then counts as declined.
    CAppServices* pApp = VxGetApp();
    return pApp ? pApp->ShowMessage(nId, nType) : IDNO;
}

// The leading numbers of a "n,n,..." text, parsed as scanf parses "%d,%d,...": values the text
// lacks keep what the caller put there.
template <class T, class Convert>
void parseNumbers(const CString& strText, T* pValues, int nCount, Convert convert)
{
    const wchar_t* p = strText.GetString();
    for (int i = 0; i < nCount; ++i)
    {
        wchar_t* pEnd = nullptr;
        const T value = convert(p, &pEnd);
        // No number could be read here, so parsing ends and the rest keeps its values: "5,,7" over
        // 0,0,0 gives 5,0,0.
        if (pEnd == p)
            return;
        pValues[i] = value;
        p = pEnd;
        // After the last wanted number the rest of the text is ignored: "1,2,3,4" read for three
        // gives 1,2,3. At the end of the text the terminator is not a comma, so the loop stops
        // before it reads beyond it. A blank before a comma ends the parse too, while blanks
        // before a number are skipped by the conversion.
        if (i + 1 < nCount && *p++ != L',')
            return;
    }
}

void parseInts(const CString& strText, int* pValues, int nCount)
{
    // Digits beyond the range of long do not fail: wcstol returns its largest or smallest value,
    // which is stored like any other.
    parseNumbers(strText, pValues, nCount,
                 [](const wchar_t* p, wchar_t** ppEnd) { return static_cast<int>(wcstol(p, ppEnd, 10)); });
}

template <class T>
CString joinNumbers(LPCWSTR pszFormat, const T* pValues, int nCount)
{
    // The counterpart of parseNumbers: 1, 2 and 3 with "%d" become "1,2,3". The format must suit
    // T, as it goes to a variable argument list that does not convert: "%d" for int, "%lf" for
    // double.
    CString strText;
    for (int i = 0; i < nCount; ++i)
    {
        if (i > 0)
            strText += L",";
        strText.AppendFormat(pszFormat, pValues[i]);
    }
    return strText;
}

// A nonzero Set<Group> result ends a load.
void applied(int nResult)
{
    // The exception leaves applySections at once and is caught in FileToEquipment, which then
    // returns false without taking over the maps.
    if (nResult != 0)
        AfxThrowUserException();
}

// The sections of one instrument of a file: the section word followed by the instrument number.
class InstrumentSections
{
public:
    // The number counts from 1, whereas slots and file indexes count from 0: callers pass index +
    // 1, so slot 0 uses the sections whose names end in 1.
    InstrumentSections(const CString& strPath, int nNumber) : m_strPath(strPath), m_nNumber(nNumber) {}

    CString Name(const CString& strWord) const
    {
        CString strName;
        strName.Format(L"%s%d", strWord.GetString(), m_nNumber);
        return strName;
    }
    void PutText(const CString& strWord, LPCWSTR pszKey, LPCWSTR pszValue) const
    {
        ProfileSetText(Name(strWord), pszKey, pszValue, m_strPath);
    }
    CString GetText(const CString& strWord, LPCWSTR pszKey, LPCWSTR pszDefault) const
    {
        return ProfileGetText(Name(strWord), pszKey, pszDefault, m_strPath);
    }
    void PutInt(const CString& strWord, LPCWSTR pszKey, int nValue) const
    {
        ProfileSetInt(Name(strWord), pszKey, nValue, m_strPath);
    }
    int GetInt(const CString& strWord, LPCWSTR pszKey, int nDefault) const
    {
        return ProfileGetInt(Name(strWord), pszKey, nDefault, m_strPath);
    }
    void PutInts(const CString& strWord, LPCWSTR pszKey, const int* pValues, int nCount) const
    {
        PutText(strWord, pszKey, joinNumbers(L"%d", pValues, nCount));
    }
    // Starts from the default's numbers, so a short value keeps them.
    void GetInts(const CString& strWord, LPCWSTR pszKey, LPCWSTR pszDefault, int* pValues, int nCount) const
    {
        // Two passes over the same array: the default "0,0,0" first sets 0,0,0, then a stored
        // "5,2" replaces the first two, which leaves 5,2,0. A missing key just parses the default
        // twice.
        parseInts(pszDefault, pValues, nCount);
        parseInts(GetText(strWord, pszKey, pszDefault), pValues, nCount);
    }

private:
    CString m_strPath;
    int m_nNumber;
};

CString numberedKey(LPCWSTR pszFormat, int nNumber)
{
    CString strKey;
    // The format must hold exactly one %d. Keys count from 1, so callers add 1 to their index.
    strKey.Format(pszFormat, nNumber);
    return strKey;
}

// One integer key of a section and the record field it holds.
template <class R>
struct IntKeyRow
{
    // A pointer, so that building the tables below only takes the addresses of the section names
    // and does not read the strings.
    const CString* m_pSection;
    LPCWSTR m_pszKey;
    // Names the field without a record, so one table serves both directions: putRows reads the
    // field of its record through it and getRows writes it.
    int R::*m_pField;
    int m_nDefault;
    bool m_bApplied;   // false: written for the File page, not sent back
};

template <class R, size_t N>
void putRows(const InstrumentSections& file, const R& record, const IntKeyRow<R> (&rows)[N])
{
    // Writes each row, also those marked as not applied: the flag only matters on the way back.
    for (const IntKeyRow<R>& row : rows)
        file.PutInt(*row.m_pSection, row.m_pszKey, record.*row.m_pField);
}

template <class R, size_t N>
void getRows(const InstrumentSections& file, R& record, const IntKeyRow<R> (&rows)[N])
{
    // A row that is not applied leaves its field as the record was constructed. A key the file
    // lacks yields the row's default, which is then sent to the instrument like a stored value.
    for (const IntKeyRow<R>& row : rows)
        if (row.m_bApplied)
            record.*row.m_pField = file.GetInt(*row.m_pSection, row.m_pszKey, row.m_nDefault);
}

const IntKeyRow<SetupParam> kSetupRows[] = {
    {&kSectionEqMeasureMode, L"MeasureMode", &SetupParam::m_nMeasureMode, 0, true},
    {&kSectionEqSetup, L"Wiring", &SetupParam::m_nWiring, 0, true},
    {&kSectionEqSetup, L"UpdateRate", &SetupParam::m_nUpdateRate, 0, true},
    {&kSectionEqSetup, L"SyncSrc", &SetupParam::m_nSyncSource, 0, true},
    {&kSectionEqSetup, L"Math", &SetupParam::m_nMath, 0, true},
    {&kSectionEqSetup, L"MaxHold", &SetupParam::m_nMaxHold, 0, true},
};
// The table decides which fields are read from the file, this mask which of them the driver is
// asked to set. A new row in kSetupRows needs its bit here as well, or its value is read and not
// requested.
constexpr UINT kSetupApplyMask = eSetup_MeasureMode | eSetup_Wiring | eSetup_UpdateRate | eSetup_SyncSource |
                                 eSetup_Math | eSetup_MaxHold;

const IntKeyRow<AveragingParam> kAveragingRows[] = {
    {&kSectionEqAveraging, L"Averaging", &AveragingParam::m_nState, 0, true},
    {&kSectionEqAveraging, L"Type", &AveragingParam::m_nType, 0, true},
    {&kSectionEqAveraging, L"Count", &AveragingParam::m_nCount, 0, true},
};

const IntKeyRow<FilterParam> kFilterRows[] = {
    {&kSectionEqFilter, L"LineFilter", &FilterParam::m_nLineFilter, 0, true},
    {&kSectionEqFilter, L"FreqFilter", &FilterParam::m_nFreqFilter, 0, true},
};

const IntKeyRow<ScalingParam> kScalingStateRows[] = {
    {&kSectionEqScaling, L"Scaling", &ScalingParam::m_nState, 0, true},
};

struct ScalingKindRow
{
    LPCWSTR m_pszKey;
    // The bits of the three elements of one ratio must lie side by side: element 2 is the bit
    // shifted left by 2, four times its value.
    UINT m_nBit;   // of element 1; element e is this shifted left by e
};
const ScalingKindRow kScalingKinds[] = {
    {L"VTRatio", eScaling_VTRatio},
    {L"CTRatio", eScaling_CTRatio},
    {L"SFRatio", eScaling_SFRatio},
    {L"SCRatio", eScaling_SCRatio},
};
constexpr int kScalingElements = 3;

// DispSetting does double duty: it is a general field and also picks which of the two item sets
// applySections restores.
const IntKeyRow<DisplayParam> kDisplayRows[] = {
    {&kSectionEqDisplay, L"DispSetting", &DisplayParam::m_nHarmonics, 0, true},
    {&kSectionEqDisplay, L"DispMode", &DisplayParam::m_nMode, 0, true},
    {&kSectionEqDisplay, L"Resolution", &DisplayParam::m_nResolution, 0, true},
};
// Item bits of displays 1..4: only display 1 carries its order.
const UINT kDisplayItemMasks[] = {0xe, 0x30, 0x180, 0xc00};
// Key of a display in the normal (0) and the harmonic (1) item set.
const wchar_t* const kDisplayItemKeys[] = {L"DisplayItem%d", L"DisplayItemH%d"};
// The general display fields, resolution included.
constexpr UINT kDisplayGeneralMask = eDisplay_Harmonics | eDisplay_Mode | eDisplay_Resolution;

const IntKeyRow<MemoryParam> kMemoryRows[] = {
    {&kSectionEqMemory, L"File", &MemoryParam::m_nPanel, 0, true},
};

// The one table with a row that is not applied: Element is saved, but a load leaves the field
// alone.
const IntKeyRow<HarmonicsParam> kHarmonicsRows[] = {
    {&kSectionEqHarmonics, L"Element", &HarmonicsParam::m_nElement, 0, false},
    {&kSectionEqHarmonics, L"Order", &HarmonicsParam::m_nOrder, 0, true},
    {&kSectionEqHarmonics, L"PLLSource", &HarmonicsParam::m_nPllSource, 0, true},
    {&kSectionEqHarmonics, L"PLLElement", &HarmonicsParam::m_nPllElement, 0, true},
    {&kSectionEqHarmonics, L"THD", &HarmonicsParam::m_nThd, 0, true},
};
constexpr UINT kHarmonicsApplyMask = eHarmonics_Order | eHarmonics_PllSource | eHarmonics_Thd;

// Shared by saving and loading, so that both deal with the same three time fields and with no
// channel.
constexpr UINT kDATimeMask = eDAOutput_Hour | eDAOutput_Minute | eDAOutput_Second;

const IntKeyRow<RangeParam> kRangeRows[] = {
    {&kSectionEqRange, L"Voltage", &RangeParam::m_nVoltageRange, 0, true},
    {&kSectionEqRange, L"VoltageAuto", &RangeParam::m_nVoltageAuto, 0, true},
    {&kSectionEqRange, L"Current", &RangeParam::m_nCurrentRange, 0, true},
    {&kSectionEqRange, L"CurrentExt", &RangeParam::m_nCurrentExt, 0, true},
    {&kSectionEqRange, L"CurrentAuto", &RangeParam::m_nCurrentAuto, 0, true},
};
// These keys live in the same section as kRangeRows, so names must stay distinct between the two
// tables. The enable fields default to 1: a file without them switches the inputs on, not off.
const IntKeyRow<InputParam> kInputRows[] = {
    {&kSectionEqRange, L"Config", &InputParam::m_nRangeConfig, 0, true},
    {&kSectionEqRange, L"VolEnable", &InputParam::m_nVoltageEnable, 1, true},
    {&kSectionEqRange, L"CurEnable", &InputParam::m_nCurrentEnable, 1, true},
    {&kSectionEqRange, L"ExtEnable", &InputParam::m_nExtEnable, 1, true},
    {&kSectionEqRange, L"VolJump", &InputParam::m_nVoltageJump, 0, true},
    {&kSectionEqRange, L"CurJump", &InputParam::m_nCurrentJump, 0, true},
    {&kSectionEqRange, L"ExtJump", &InputParam::m_nExtJump, 0, true},
};

// Only the mode is a single number. The timer is one "hours,minutes,seconds" text and is handled
// beside the table on both sides.
const IntKeyRow<IntegrateParam> kIntegrateRows[] = {
    {&kSectionEqIntegration, L"IntegMode", &IntegrateParam::m_nMode, 0, true},
};

const IntKeyRow<WaveParam> kWaveRows[] = {
    {&kSectionEqWave, L"Observation", &WaveParam::m_nObserve, 0, true},
};

// The numeric items of one kind: normal items or numeric list items.
struct NumericItemsRow
{
    const CString* m_pSection;
    // The count and the items travel in the same NumericParam; these two bits tell the driver
    // which of them a request means.
    UINT m_nCountBit;
    UINT m_nItemBit;
    int m_nMaxItems;
    // When set, applySections calls TrendToNumeric once the items and the count have been
    // accepted.
    bool m_bTrendCopy;
};
const NumericItemsRow kNumericItems[] = {
    {&kSectionEqNumeric, eNumeric_NormalCount, eNumeric_NormalItem, kMaxNormalItems, true},
    {&kSectionEqNumericList, eNumeric_ListCount, eNumeric_ListItem, kMaxListItems, false},
};

// The three option names of an option text as the file keeps them.
CString optionSummary(CEquipment* pDriver, const CString& strOption)
{
    CString strSensor, strHarmonics, strDAOutput;
    // The summary is both written to the file and rebuilt for comparison on loading, so a change
    // of its form would make existing files fail the option check.
    pDriver->ParseOption(strOption, &strSensor, &strHarmonics, &strDAOutput);
    CString strSummary;
    strSummary.Format(L"%s,%s,%s", strSensor.GetString(), strHarmonics.GetString(), strDAOutput.GetString());
    return strSummary;
}

void writeMap(const CString& strSection, const std::map<int, int>& map, const CString& strPath)
{
    // A call with neither key nor value removes the section, as with the system's profile
    // functions. Without it a map that shrank from five entries to two would leave items 3 to 5
    // behind, and readMap would take them up again.
    ProfileSetText(strSection, nullptr, nullptr, strPath);
    int nItem = 0;
    for (const auto& [nKey, nValue] : map)
    {
        CString strValue;
        // One item per entry: key 3 with value 1 is stored as "3,1". Items are numbered from 1
        // without gaps, which readMap relies on.
        strValue.Format(L"%d,%d", nKey, nValue);
        ProfileSetText(strSection, numberedKey(kKeyItemsFmt, ++nItem), strValue, strPath);
    }
}

// Items up to the first missing or negative one, and no more than the program has places for:
// each item costs a look-up in the file, so a file of countless items would hold the window.
std::map<int, int> readMap(const CString& strSection, int nMaxItems, const CString& strPath)
{
    std::map<int, int> map;
    for (int nItem = 1; nItem <= nMaxItems; ++nItem)
    {
        // Starts negative, so a damaged value with one number, such as "5", leaves the second at
        // -1 and ends the list like a missing item.
        int pair[2] = {-1, -1};
        parseInts(ProfileGetText(strSection, numberedKey(kKeyItemsFmt, nItem), L"-1,-1", strPath), pair, 2);
        if (pair[0] < 0 || pair[1] < 0)
            return map;
        // If two items name the same key, the later one wins.
        map[pair[0]] = pair[1];
    }
    return map;
}

// Everything one Get pass reads before the sections are written.
struct GroupRecords
{
    SetupParam setup;
    AveragingParam averaging;
    FilterParam filter;
    // Only the state: the ratios are fetched one at a time by writeSections.
    ScalingParam scaling;
    DisplayParam display;
    MemoryParam memory;
    HarmonicsParam harmonics;
    // Only the rated time. The outputs need a channel number each and are read in writeSections.
    DAOutputParam daTime;
    UtilityParam utility;
    RangeParam range;
    InputParam input;
    IntegrateParam integrate;
    WaveParam wave;
};

template <class R>
R withMask(UINT nMask)
{
    // The remaining fields keep what the record's constructor gives them; callers set those their
    // mask names.
    R record;
    record.m_nMask = nMask;
    return record;
}

GroupRecords readGroups(CEquipment* pDriver)
{
    GroupRecords g;
    g.setup.m_nMask = kAllFields;
    pDriver->GetSetup(g.setup);
    g.averaging.m_nMask = kAllFields;
    pDriver->GetAveraging(g.averaging);
    g.filter.m_nMask = kAllFields;
    pDriver->GetFilter(g.filter);
    // The ratios cannot be asked for together, since the record has a single m_dValue for all of
    // them.
    g.scaling.m_nMask = eScaling_State;
    pDriver->GetScaling(g.scaling);
    g.display.m_nMask = kAllFields;
    // The second argument is -1 for the general display fields and 0 or 1 when the items of one
    // set are meant.
    pDriver->GetDisplay(g.display, -1);
    g.memory.m_nMask = kAllFields;
    pDriver->GetMemory(g.memory);
    g.harmonics.m_nMask = kAllFields;
    pDriver->GetHarmonics(g.harmonics);
    g.daTime.m_nMask = kDATimeMask;
    pDriver->GetDAOutput(g.daTime);
    g.utility.m_nMask = kAllFields;
    pDriver->GetUtility(g.utility);
    g.range.m_nMask = kAllFields;
    pDriver->GetRange(g.range);
    g.input.m_nMask = kAllFields;
    pDriver->GetInput(g.input);
    g.integrate.m_nMask = eIntegrate_Mode | eIntegrate_Timer;
    pDriver->GetIntegrate(g.integrate);
    g.wave.m_nMask = kAllFields;
    pDriver->GetWave(g.wave);
    return g;
}

void writeSections(CEquipment* pDriver, const InstrumentSections& file, const GroupRecords& g)
{
    // The sections carry no masks or counts: what applySections sends is decided by its own masks
    // and by the keys it finds.
    putRows(file, g.setup, kSetupRows);
    putRows(file, g.averaging, kAveragingRows);
    putRows(file, g.filter, kFilterRows);

    putRows(file, g.scaling, kScalingStateRows);
    for (const ScalingKindRow& kind : kScalingKinds)
    {
        double values[kScalingElements] = {};
        for (int e = 0; e < kScalingElements; ++e)
        {
            // One request per ratio and element, as the record returns one value. All three
            // elements are stored, also those the instrument lacks; applySections skips these on
            // the way back.
            ScalingParam scaling = withMask<ScalingParam>(kind.m_nBit << e);
            pDriver->GetScaling(scaling);
            values[e] = scaling.m_dValue;
        }
        file.PutText(kSectionEqScaling, kind.m_pszKey, joinNumbers(L"%lf", values, kScalingElements));
    }

    putRows(file, g.display, kDisplayRows);
    // Both item sets are saved, eight keys in all: set 1 with d = 2 gives "DisplayItemH3". A load
    // restores only the set that DispSetting names.
    for (int nSet = 0; nSet < 2; ++nSet)
        for (int d = 0; d < 4; ++d)
        {
            DisplayParam item = withMask<DisplayParam>(kDisplayItemMasks[d]);
            // Preset to -1, so that a field the driver does not fill in, such as an order that its
            // display does not have, is stored as -1 and not as a valid number.
            item.m_nFunction = item.m_nElement = item.m_nOrder = -1;
            pDriver->GetDisplay(item, nSet);
            const int values[] = {item.m_nFunction, item.m_nElement, item.m_nOrder};
            file.PutInts(kSectionEqDisplay, numberedKey(kDisplayItemKeys[nSet], d + 1), values, 3);
        }

    putRows(file, g.memory, kMemoryRows);
    putRows(file, g.harmonics, kHarmonicsRows);

    // The three fields share one key: one hour and thirty minutes is stored as "1,30,0".
    const int ratedTime[] = {g.daTime.m_nHour, g.daTime.m_nMinute, g.daTime.m_nSecond};
    file.PutInts(kSectionEqDAOutput, L"RatedTime", ratedTime, 3);
    // The number of channels depends on the driver; with none, no OutputItem key is written.
    const int nChannels = pDriver->GetDAChannelCount();
    for (int c = 0; c < nChannels; ++c)
    {
        DAOutputParam output = withMask<DAOutputParam>(eDAOutput_Function | eDAOutput_Element);
        output.m_nChannel = c;
        pDriver->GetDAOutput(output);
        const int values[] = {output.m_nFunction, output.m_nElement};
        file.PutInts(kSectionEqDAOutput, numberedKey(L"OutputItem%d", c + 1), values, 2);
    }

    file.PutInt(kSectionEqUtility, L"CrestFactor", g.utility.m_nCrestFactor);
    file.PutInt(kSectionEqUtility, L"ExpandMode", g.utility.m_bExpandMode);

    putRows(file, g.range, kRangeRows);
    putRows(file, g.input, kInputRows);

    putRows(file, g.integrate, kIntegrateRows);
    const int timer[] = {g.integrate.m_nHour, g.integrate.m_nMinute, g.integrate.m_nSecond};
    file.PutInts(kSectionEqIntegration, L"IntegTimer", timer, 3);

    putRows(file, g.wave, kWaveRows);

    for (const NumericItemsRow& kind : kNumericItems)
    {
        // The count is asked for first and bounds the loop. It is not stored: applySections finds
        // it again by reading items until one is missing.
        NumericParam count = withMask<NumericParam>(kind.m_nCountBit);
        pDriver->GetNumeric(count);
        for (int i = 0; i < count.m_nCount; ++i)
        {
            NumericParam item = withMask<NumericParam>(kind.m_nItemBit);
            item.m_nIndex = i;
            pDriver->GetNumeric(item);
            const int values[] = {item.m_nFunction, item.m_nElement, item.m_nOrder};
            file.PutInts(*kind.m_pSection, numberedKey(kKeyItemsFmt, i + 1), values, 3);
        }
    }
}

// Sends every section to the driver; the first refused Set throws.
void applySections(CEquipment* pDriver, int nSlot, const InstrumentSections& file)
{
    // The groups below follow one pattern: the rows fill a record, the mask names the fields to
    // set, and applied() throws if the driver refuses. Groups sent before a refusal stay set in
    // the instrument, as nothing here takes them back.
    SetupParam setup;
    getRows(file, setup, kSetupRows);
    setup.m_nMask = kSetupApplyMask;
    applied(pDriver->SetSetup(setup));

    AveragingParam averaging;
    getRows(file, averaging, kAveragingRows);
    averaging.m_nMask = eAveraging_State | eAveraging_Type | eAveraging_Count;
    applied(pDriver->SetAveraging(averaging));

    FilterParam filter;
    getRows(file, filter, kFilterRows);
    filter.m_nMask = eFilter_Line | eFilter_Freq;
    applied(pDriver->SetFilter(filter));

    ScalingParam scaling;
    getRows(file, scaling, kScalingStateRows);
    scaling.m_nMask = eScaling_State;
    applied(pDriver->SetScaling(scaling));
    for (const ScalingKindRow& kind : kScalingKinds)
    {
        // A ratio of 1 is the neutral value for what the file does not give: a stored "2.5"
        // results in 2.5, 1 and 1.
        double values[kScalingElements] = {1.0, 1.0, 1.0};
        parseNumbers(file.GetText(kSectionEqScaling, kind.m_pszKey, L"1.0,1.0,1.0"), values, kScalingElements,
                     [](const wchar_t* p, wchar_t** ppEnd) { return wcstod(p, ppEnd); });
        for (int e = 0; e < kScalingElements; ++e)
        {
            // The file holds three values whatever the instrument has. Sending one for an absent
            // element could be refused, and a refusal would end the whole load.
            if (!pDriver->HasElement(e))
                continue;
            ScalingParam value = withMask<ScalingParam>(kind.m_nBit << e);
            value.m_dValue = values[e];
            applied(pDriver->SetScaling(value));
        }
    }

    DisplayParam display;
    getRows(file, display, kDisplayRows);
    const int nSet = display.m_nHarmonics;
    // The value comes from the file and indexes kDisplayItemKeys, which has two entries. Anything
    // but 0 or 1 skips the items, while the general fields are still sent below.
    if (nSet == 0 || nSet == 1)
    {
        // The set is selected on its own first, and its four items follow with the same set
        // number.
        DisplayParam harmonics = withMask<DisplayParam>(eDisplay_Harmonics);
        harmonics.m_nHarmonics = nSet;
        applied(pDriver->SetDisplay(harmonics, -1));
        for (int d = 0; d < 4; ++d)
        {
            int values[3] = {};
            file.GetInts(kSectionEqDisplay, numberedKey(kDisplayItemKeys[nSet], d + 1), L"0,0,0", values, 3);
            DisplayParam item = withMask<DisplayParam>(kDisplayItemMasks[d]);
            item.m_nFunction = values[0];
            item.m_nElement = values[1];
            item.m_nOrder = values[2];
            applied(pDriver->SetDisplay(item, nSet));
        }
    }
    // Sent after the items and with the set number once more, so mode and resolution are applied
    // to a display whose items are already in place.
    display.m_nMask = kDisplayGeneralMask;
    applied(pDriver->SetDisplay(display, -1));

    MemoryParam memory;
    getRows(file, memory, kMemoryRows);
    memory.m_nMask = eMemory_Panel;
    applied(pDriver->SetMemory(memory));

    HarmonicsParam harmonics;
    getRows(file, harmonics, kHarmonicsRows);
    harmonics.m_nMask = kHarmonicsApplyMask;
    applied(pDriver->SetHarmonics(harmonics));

    int ratedTime[3] = {};
    file.GetInts(kSectionEqDAOutput, L"RatedTime", L"0,0,0", ratedTime, 3);
    DAOutputParam daTime = withMask<DAOutputParam>(kDATimeMask);
    daTime.m_nHour = ratedTime[0];
    daTime.m_nMinute = ratedTime[1];
    daTime.m_nSecond = ratedTime[2];
    applied(pDriver->SetDAOutput(daTime));
    const int nChannels = pDriver->GetDAChannelCount();
    for (int c = 0; c < nChannels; ++c)
    {
        int values[2] = {};
        file.GetInts(kSectionEqDAOutput, numberedKey(L"OutputItem%d", c + 1), L"0,0", values, 2);
        // Setting an output takes the item bit in addition to the two field bits with which
        // writeSections reads it.
        DAOutputParam output = withMask<DAOutputParam>(eDAOutput_Item | eDAOutput_Function | eDAOutput_Element);
        output.m_nChannel = c;
        output.m_nFunction = values[0];
        output.m_nElement = values[1];
        applied(pDriver->SetDAOutput(output));
    }

    UtilityParam utility = withMask<UtilityParam>(eUtility_CrestFactor);
    utility.m_nCrestFactor = file.GetInt(kSectionEqUtility, L"CrestFactor", 0);
    utility.m_bExpandMode = file.GetInt(kSectionEqUtility, L"ExpandMode", 0) != 0 ? 1 : 0;
    applied(pDriver->SetUtility(utility));

    RangeParam range;
    getRows(file, range, kRangeRows);
    // Two requests from one record: the fixed ranges first, then the automatic ones. In this order
    // the automatic setting of the file has the last word and cannot be undone by a range that is
    // sent after it.
    RangeParam fixedRanges = range;
    fixedRanges.m_nMask = eRange_Voltage | eRange_Current | eRange_CurrentExt;
    applied(pDriver->SetRange(fixedRanges));
    RangeParam autoRanges = range;
    autoRanges.m_nMask = eRange_VoltageAuto | eRange_CurrentAuto;
    applied(pDriver->SetRange(autoRanges));

    InputParam input;
    getRows(file, input, kInputRows);
    input.m_nMask = kAllFields;
    applied(pDriver->SetInput(input));

    IntegrateParam integrate;
    getRows(file, integrate, kIntegrateRows);
    int timer[3] = {};
    file.GetInts(kSectionEqIntegration, L"IntegTimer", L"0,0,0", timer, 3);
    // The timer was read apart from the table, so its fields are added by hand before mode and
    // timer go out in one request.
    integrate.m_nHour = timer[0];
    integrate.m_nMinute = timer[1];
    integrate.m_nSecond = timer[2];
    integrate.m_nMask = eIntegrate_Mode | eIntegrate_Timer;
    applied(pDriver->SetIntegrate(integrate));

    WaveParam wave;
    getRows(file, wave, kWaveRows);
    wave.m_nMask = eWave_Observe;
    applied(pDriver->SetWave(wave));

    for (const NumericItemsRow& kind : kNumericItems)
    {
        int nCount = 0;
        while (nCount < kind.m_nMaxItems)
        {
            // A missing key keeps all three at -1, which ends the list below.
            int values[3] = {-1, -1, -1};
            file.GetInts(*kind.m_pSection, numberedKey(kKeyItemsFmt, nCount + 1), L"-1,-1,-1", values, 3);
            // All three must be negative to end the list, unlike in readMap, where one is enough:
            // "4,1,-1" is a valid item that merely has no order.
            if (values[0] < 0 && values[1] < 0 && values[2] < 0)
                break;
            NumericParam item = withMask<NumericParam>(kind.m_nItemBit);
            item.m_nIndex = nCount;
            item.m_nFunction = values[0];
            item.m_nElement = values[1];
            item.m_nOrder = values[2];
            applied(pDriver->SetNumeric(item));
            ++nCount;
        }
        // The count follows the items and equals the number accepted. A file without items sends
        // 0, which empties the list.
        NumericParam count = withMask<NumericParam>(kind.m_nCountBit);
        count.m_nCount = nCount;
        applied(pDriver->SetNumeric(count));
        // After the count, so that the driver works on the complete new list. It takes the slot of
        // the target instrument, not the number used in the file.
        if (kind.m_bTrendCopy)
            pDriver->TrendToNumeric(nSlot);
    }
}
}

// An empty name stands for the program ini and saves only the two maps. A named file also gets the
// identity and all settings of the instrument in nSlot.
void CConfigData::EquipmentToFile(int nSlot, const CString& strFile)
{
    const CString strPath = strFile.IsEmpty() ? m_strIniPath : strFile;
    // Declared outside the try block, so it spans every write below and ends only when the
    // function is left, by an early return or after the catch as well.
    CProfileBatch batch(strPath);
    try
    {
        writeMap(kSectionNumericVqid, m_mapNumericItemEquipment, strPath);
        writeMap(kSectionTrendVqid, m_mapTrendChannelEquipment, strPath);
        if (strFile.IsEmpty())
            return;

        EquipmentParam param;
        // An entry may exist without a driver, so both are tested. The maps have already been
        // written by then.
        if (!GetEquipmentParam(nSlot, param) || !param.m_pEquipment)
        {
            WriteLog(eLogLevel_Error, L"GetEquipmentParam", L"", kClassName, L"EquipmentToFile", L"Error");
            return;
        }
        CEquipment* pDriver = param.m_pEquipment;

        ProfileSetText(kSectionSystem, kKeyVersion, m_strVersion, strPath);
        // Adds the bit and keeps the others: a stored 1 becomes 3, a missing entry becomes 2.
        ProfileSetInt(kSectionSystem, kKeyConfigType,
                      ProfileGetInt(kSectionSystem, kKeyConfigType, 0, strPath) | kConfigTypeEquipment, strPath);
        ProfileSetInt(kSectionSystem, kKeyEquipmentNum, nSlot + 1, strPath);
        ProfileSetText(kSectionSystem, kKeyComment, EncodeNewLine(m_FileSetup.m_strComment), strPath);

        const InstrumentSections file(strPath, nSlot + 1);
        // A load compares the model and the option summary. Serial number and firmware are not
        // compared, so a file can be loaded into another instrument of the same model and options.
        file.PutText(kSectionEqVersion, kKeyEqModel, pDriver->GetModel());
        file.PutText(kSectionEqVersion, kKeyEqSerial, pDriver->GetSerial());
        file.PutText(kSectionEqVersion, kKeyFirmware, pDriver->GetVersion());
        file.PutText(kSectionEqVersion, kKeyOption, optionSummary(pDriver, pDriver->GetOption()));

        // The argument is evaluated first: every group has been read before the first settings
        // section is written, and an exception during that reading leaves those sections
        // untouched.
        writeSections(pDriver, file, readGroups(pDriver));
    }
    catch (CException* e)
    {
        // The type is determined before Delete(), after which the exception object must not be
        // used. MFC exceptions caught by pointer have to be released this way.
        const bool bUser = dynamic_cast<CUserException*>(e) != nullptr;
        e->Delete();
        WriteLog(eLogLevel_Error, bUser ? L"CUserException" : L"CException", L"", kClassName, L"EquipmentToFile",
                 L"Exception");
        showMessage(kMessageFailed, MB_ICONERROR | MB_OK);
    }
}

// nSlot is the instrument that receives the settings, nIndex the zero-based place in the file they
// come from; the two differ when one slot's settings go to another. An empty name loads only the
// maps, from the program ini. The result is true only if the maps were taken over.
bool CConfigData::FileToEquipment(int nSlot, int nIndex, const CString& strFile, bool bShowMessages)
{
    const CString strPath = strFile.IsEmpty() ? m_strIniPath : strFile;
    if (ProfileGetText(kSectionSystem, kKeyVersion, kFileVersion, strPath) != kFileVersion)
    {
        if (bShowMessages)
            showMessage(kMessageVersion, MB_ICONERROR | MB_OK);
        return false;
    }

    // A file that is refused leaves the maps as they were.
    std::map<int, int> numericMap = readMap(kSectionNumericVqid, NUMERIC_VIEW_ITEMS, strPath);
    std::map<int, int> trendMap = readMap(kSectionTrendVqid, TREND_CHANNEL_COUNT, strPath);
    // Called only on the two successful ways out. Until then the new maps are local, so every
    // other return drops them.
    const auto commitMaps = [&] {
        m_mapNumericItemEquipment.swap(numericMap);
        m_mapTrendChannelEquipment.swap(trendMap);
        return true;
    };
    if (strFile.IsEmpty())
        return commitMaps();

    EquipmentParam param;
    if (!GetEquipmentParam(nSlot, param) || !param.m_pEquipment)
    {
        WriteLog(eLogLevel_Error, L"GetEquipmentParam", L"", kClassName, L"FileToEquipment", L"Error");
        return false;
    }
    CEquipment* pDriver = param.m_pEquipment;

    try
    {
        // The state is asked for before anything is sent. A driver that cannot answer ends the
        // load here, without a message.
        IntegrateParam state = withMask<IntegrateParam>(eIntegrate_State);
        if (pDriver->GetIntegrate(state) != 0)
            return false;
        if (state.m_nState == kIntegrationStopped)
        {
            // Asked even when bShowMessages is false, since the reset that follows affects the
            // instrument's integration. Any answer but Yes leaves the instrument alone.
            if (showMessage(kMessageIntegration, MB_ICONQUESTION | MB_YESNO) != IDYES)
                return false;
            IntegrateParam reset = withMask<IntegrateParam>(eIntegrate_Reset);
            pDriver->SetIntegrate(reset);
        }

        const InstrumentSections file(strPath, nIndex + 1);
        // The option is compared in the summary form the file keeps, not as the driver's own text.
        // A section that is missing reads as empty and so does not match a driver that reports a
        // model.
        if (file.GetText(kSectionEqVersion, kKeyEqModel, L"") != pDriver->GetModel() ||
            file.GetText(kSectionEqVersion, kKeyOption, L"") != optionSummary(pDriver, pDriver->GetOption()))
        {
            if (bShowMessages)
                showMessage(kMessageEquipment, MB_ICONERROR | MB_OK);
            // Thrown rather than returned, so the mismatch is logged by the catch block below,
            // which also shows the general failure message after the specific one.
            AfxThrowUserException();
        }

        applySections(pDriver, nSlot, file);
    }
    catch (CException* e)
    {
        const bool bUser = dynamic_cast<CUserException*>(e) != nullptr;
        e->Delete();
        WriteLog(eLogLevel_Error, bUser ? L"CUserException" : L"CException", L"", kClassName, L"FileToEquipment",
                 L"Exception");
        if (bShowMessages)
            showMessage(kMessageFailed, MB_ICONERROR | MB_OK);
        return false;
    }
    // Reached only when the driver accepted every group, so the maps change together with the
    // instrument.
    return commitMaps();
}

CString CConfigData::ReadFileEqModel(const CString& strFile, int nIndex)
{
    // Looks only at the file: no slot or driver is needed, so a file can be examined before it is
    // loaded. nIndex counts from 0, as in FileToEquipment.
    return InstrumentSections(strFile, nIndex + 1).GetText(kSectionEqVersion, kKeyEqModel, nullptr);
}

CString CConfigData::ReadFileEqOption(const CString& strFile, int nIndex)
{
    // Returns the summary of three names joined by commas, as optionSummary wrote it.
    return InstrumentSections(strFile, nIndex + 1).GetText(kSectionEqVersion, kKeyOption, nullptr);
}

CString CConfigData::ReadFileEqSerial(const CString& strFile, int nIndex)
{
    return InstrumentSections(strFile, nIndex + 1).GetText(kSectionEqVersion, kKeyEqSerial, nullptr);
}

CString CConfigData::ReadFileComment(const CString& strFile)
{
    // The text comes back as stored, with tabs for line breaks; the two functions below turn it
    // into readable form.
    return ProfileGetText(kSectionSystem, kKeyComment, L"", strFile, kCommentChars);
}

CString CConfigData::DecodeNewLine(const CString& strText)
{
    CString strDecoded = strText;
    // The stored comment is a single line, as an ini value cannot span several: "a<tab>b" becomes
    // two lines. Every tab counts as a break.
    strDecoded.Replace(L"\t", L"\r\n");
    return strDecoded;
}

CString CConfigData::DecodeNewLineToSpace(const CString& strText)
{
    CString strDecoded = strText;
    // For places that show the comment on one line. One character replaces another, so the length
    // stays the same.
    strDecoded.Replace(L'\t', L' ');
    return strDecoded;
}
