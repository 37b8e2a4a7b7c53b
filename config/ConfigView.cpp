// The view settings in the program ini and in setting files. Each section has one exchange
// routine that both reads and writes it, so the reader and the writer cannot disagree about a
// key, its order or its default. The repairs run only while reading.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cwchar>
#include <functional>
#include <utility>
#include <vector>

#include "core/ConfigData.h"
#include "core/Constants.h"
#include "core/Format.h"
#include "core/IniNames.h"
#include "core/Profile.h"
#include "drivers/Equipment.h"
#include "core/AppServices.h"
#include "config/ViewRepair.h"

// COLORREF keeps red in the lowest byte, so the first entry, 0x00FFFF, is yellow. Wave channels,
// trend channels and bars all index this table by their own number, so it must be at least as long
// as the largest of those counts.
const COLORREF g_DefaultTraceColors[16] = {
    0x00FFFF, 0x00FF00, 0xFF00FF, 0xFFFF00, 0x0000FF, 0x00A0FF, 0xFFA000, 0xC0C0C0,
    0xFF0000, 0x808000, 0x800080, 0x800000, 0x008080, 0x000080, 0x000000, 0xFFFFFF,
};

// Each entry is a position in the driver's list of normal functions. It is both the default for a
// missing key and the replacement for a stored function the instrument cannot show.
const int g_TrendDefaultFunctions[TREND_CHANNEL_COUNT] = {0, 7, 14, 15, 16, 17, 18, 19, 20, 28, 29, 30, 31, 32};

namespace {

constexpr COLORREF kDefaultBackColor = 0xFFFFFF;
constexpr int kDefaultFontIndex = 3;
constexpr UINT kFontPointsMax = 999;         // three digits in the font box
constexpr int kColorMax = 0xFFFFFF;
// One bit for each view slot, all set: a slot count of 4 would give 15. Slot masks above this name
// a slot that does not exist.
constexpr int kSlotMaskMax = (1 << VIEW_SLOT_COUNT) - 1;
constexpr int kColumnWidthMax = 0x7FFF;        // a column width travels in 16 bits
constexpr int kLineCountMax = 100000;
constexpr int kSavingModeMax = 2;            // off, automatic, manual
constexpr int kSaveTimingMax = 1;            // fixed or custom interval
constexpr int kSaveSecondsMax = 86400;       // a day
constexpr int kGraticuleMax = 1;
constexpr int kBarScaleTypeMax = 1;          // linear or logarithmic
constexpr double kPositionLimit = 130.0;     // percent, as the wave setup takes it
// The graphs draw with floats: a scale beyond them is no scale.
constexpr double kScaleLimit = FLT_MAX;
constexpr int kNumericItemCountChoices = 4;  // 12, 24, 48, 200 items
constexpr int kMinSaveInterval = 2;
constexpr int kBarOrderMax = 50;
constexpr int kBarStartOrderMax = 40;
// The smallest number of orders a bar view shows, counted with both ends: RepairBarOrders widens
// orders 38 to 42 into 38 to 47.
constexpr int kBarOrderSpan = 10;
constexpr int kListFunctionCount = 4;        // U, I, P, phase
constexpr int kListFunctionBits = 0x7F;      // the bits the numeric list view looks at
// A function carrying either of these flags is accepted for a trend only if the driver of slot 0
// has harmonics.
constexpr UINT kHarmonicCategories = 0xC000;
constexpr int kNormalFunctionCategory = 0x20;
constexpr UINT kMessageVersion = 501;
constexpr UINT kMessageBoxError = 0x10;

// The format must hold exactly one integer placeholder, since one int is all that is passed.
CString numbered(const CString& strFormat, int nNumber)
{
    CString strText;
    strText.Format(strFormat, nNumber);
    return strText;
}

// Section of a per-slot row: the name alone for slot 0, then the name with slot + 1.
CString slotSection(const CString& strName, int nSlot)
{
    // The section name becomes part of the format string, so it must not contain a percent sign.
    // Slot 1 gets the suffix 2; the suffix 1 is never used.
    return nSlot == 0 ? strName : numbered(strName + L"%d", nSlot + 1);
}

// Gives the position, not the value, of the lowest set bit: 0x0C gives 2. A mask with none of the
// nBits bits set also gives 0, so callers cannot tell it from bit 0.
int lowestBit(int nMask, int nBits)
{
    for (int i = 0; i < nBits; ++i)
    {
        if (nMask & (1 << i))
            return i;
    }
    return 0;
}

// A name for a file in the auto-save folder: nothing that leads into another folder.
bool isPlainFileName(const CString& strName)
{
    return !strName.IsEmpty() && strName.FindOneOf(L"\\/:") < 0 && strName.Find(L"..") < 0;
}

bool isExistingFolder(const CString& strPath)
{
    const DWORD dwAttributes = GetFileAttributesW(strPath);
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so without its own
    // test a missing path would pass as a folder.
    return !strPath.IsEmpty() && dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Reads or writes the keys of one ini file, one call per key in stored order.
class ViewProfile
{
public:
    ViewProfile(CConfigData& config, const CString& strPath, bool bLoading)
        : m_config(config), m_strPath(strPath), m_bLoading(bLoading)
    {
    }

    bool IsLoading() const { return m_bLoading; }

    void SetSection(const CString& strSection)
    {
        // A new section also ends UseDefaults, so the switch cannot leak from one section into the
        // next.
        m_strSection = strSection;
        m_bDefaultsOnly = false;
    }

    // While set and loading, keys are not read: they take their defaults.
    void UseDefaults(bool bDefaultsOnly) { m_bDefaultsOnly = bDefaultsOnly; }

    // The base of the integer, colour, width and flag exchanges. When writing, the field goes out
    // unchanged and the default plays no part; when reading, the field is always overwritten.
    void Int(LPCWSTR pszKey, int& nField, int nDefault)
    {
        if (!m_bLoading)
            ProfileSetInt(m_strSection, pszKey, nField, m_strPath);
        else
            nField = m_bDefaultsOnly ? nDefault : ProfileGetInt(m_strSection, pszKey, nDefault, m_strPath);
    }

    // A value read outside nMin..nMax takes the default.
    void Int(LPCWSTR pszKey, int& nField, int nDefault, int nMin, int nMax)
    {
        Int(pszKey, nField, nDefault);
        // The range is tested only while reading, so saving never alters a field. The replacement
        // is the default and not the nearest limit: with a range of 0 to 2 and a default of 1, a
        // stored 7 becomes 1.
        if (m_bLoading && (nField < nMin || nField > nMax))
            nField = nDefault;
    }

    void Color(LPCWSTR pszKey, int& nField, int nDefault) { Int(pszKey, nField, nDefault, 0, kColorMax); }

    void ColumnWidth(LPCWSTR pszKey, int& nField)
    {
        // A missing key reads as -1, the same value RepairColumnWidth gives for any negative
        // width.
        Int(pszKey, nField, -1);
        if (m_bLoading)
            nField = RepairColumnWidth(nField);
    }

    // Written as stored; any nonzero value read becomes 1.
    void Bool(LPCWSTR pszKey, BOOL& bField, int nDefault)
    {
        int nValue = bField;
        Int(pszKey, nValue, nDefault);
        if (m_bLoading)
            bField = nValue != 0 ? 1 : 0;
    }

    void Text(LPCWSTR pszKey, CString& strField, LPCWSTR pszDefault)
    {
        if (!m_bLoading)
            ProfileSetText(m_strSection, pszKey, strField, m_strPath);
        else
            strField = m_bDefaultsOnly ? CString(pszDefault) : ProfileGetText(m_strSection, pszKey, pszDefault, m_strPath);
    }

    // A value read that is no finite number within dMin..dMax takes the default.
    void Double(LPCWSTR pszKey, double& dField, LPCWSTR pszDefault, double dMin = -kScaleLimit,
                double dMax = kScaleLimit)
    {
        // Three decimals are stored here and four in Float, so a value of 1.23456 comes back as
        // 1.235 from this routine.
        if (!m_bLoading)
            setNumber(pszKey, L"%.3f", dField);
        else
            dField = readNumber(pszKey, pszDefault, dMin, dMax);
    }

    void Float(LPCWSTR pszKey, float& fField, LPCWSTR pszDefault, double dMin = -kScaleLimit,
               double dMax = kScaleLimit)
    {
        if (!m_bLoading)
            setNumber(pszKey, L"%.4f", static_cast<double>(fField));
        else
            fField = static_cast<float>(readNumber(pszKey, pszDefault, dMin, dMax));
    }

    // Two or four integers separated by commas. True when loading found them all; otherwise the
    // fields are left as they were.
    bool Numbers(LPCWSTR pszKey, int* pnFields, int nCount, LPCWSTR pszDefault)
    {
        if (!m_bLoading)
        {
            CString strValue;
            for (int i = 0; i < nCount; ++i)
                strValue.AppendFormat(i == 0 ? L"%d" : L",%d", pnFields[i]);
            ProfileSetText(m_strSection, pszKey, strValue, m_strPath);
            return true;
        }
        const CString strValue = m_bDefaultsOnly ? CString(pszDefault)
                                                 : ProfileGetText(m_strSection, pszKey, pszDefault, m_strPath);
        // The scan always has four targets, so nCount must not exceed 4. Numbers beyond nCount are
        // read but not used.
        int nValues[4] = {};
        const int nRead = swscanf(strValue, L"%d,%d,%d,%d", &nValues[0], &nValues[1], &nValues[2], &nValues[3]);
        // The scan stops at the first part that is no number: "5,x" yields 1, too few for a pair.
        // Empty text yields a negative count and fails here too.
        if (nRead < nCount)
            return false;
        // Copied only once the count is known to be enough, so a half-readable value never mixes
        // new numbers with old ones.
        for (int i = 0; i < nCount; ++i)
            pnFields[i] = nValues[i];
        return true;
    }

private:
    double readNumber(LPCWSTR pszKey, LPCWSTR pszDefault, double dMin, double dMax)
    {
        // The default arrives as text because the profile call takes it in that form. It is parsed
        // here as well, to serve as the fallback when the stored number is rejected.
        const double dDefault = wcstod(pszDefault, nullptr);
        const double dValue =
            m_bDefaultsOnly ? dDefault : m_config.getProfileDouble(m_strSection, pszKey, pszDefault, m_strPath);
        return RepairViewNumber(dValue, dDefault, dMin, dMax);
    }

    void setNumber(LPCWSTR pszKey, LPCWSTR pszFormat, double dValue)
    {
        CString strValue;
        strValue.Format(pszFormat, dValue);
        ProfileSetText(m_strSection, pszKey, strValue, m_strPath);
    }

    CConfigData& m_config;
    CString m_strPath;
    CString m_strSection;
    bool m_bLoading;
    bool m_bDefaultsOnly = false;
};

// What the repairs ask of the instruments: the driver of slot 0 (null: its checks are skipped)
// and the number of entries of the equipment table.
struct ViewChecks
{
    // HasElement and IsTrendFunction use this pointer without a test, so callers must check it
    // first. OrderMax and Slot also work without a driver.
    CEquipment* pDriver = nullptr;
    int nEquipmentCount = 0;
    std::vector<ItemRow> functions;  // slot 0's normal functions
    int nBarItemCount = 0;
    int nOrderCount = 0;             // slot 0's harmonic orders, the total first

    // The highest order position a view can show; without slot 0's driver any.
    int OrderMax() const { return pDriver ? nOrderCount - 1 : INT_MAX; }

    bool HasElement(int nElement) const { return pDriver->HasElement(nElement); }

    // A slot number outside the equipment table shows the first instrument.
    int Slot(int nValue) const { return nValue >= 0 && nValue < nEquipmentCount ? nValue : 0; }

    bool IsTrendFunction(int nFunction) const
    {
        // The position is checked before the list is indexed. With an empty list every function is
        // refused.
        if (nFunction < 0 || nFunction >= static_cast<int>(functions.size()))
            return false;
        return pDriver->HasHarmonics() || (functions[nFunction].m_nFlags & kHarmonicCategories) == 0;
    }
};

class ViewExchange
{
public:
    // A setting file (not the program ini) carries the item lists, and its folders may name
    // another machine's.
    ViewExchange(ViewProfile& profile, const ViewChecks& checks, const CConfigData& config, bool bSettingFile)
        : m_profile(profile), m_checks(checks), m_config(config), m_bSettingFile(bSettingFile)
    {
    }

    void Numeric(ViewSetting& view);
    void NumericList(NumericListSetting& row, int nSlot);
    void NumericMatrix(NumericMatrixSetting& row, int nSlot);
    void Wave(WaveSetting& row, int nSlot);
    void Trend(TrendSetting& trend);
    void Bar(BarSetting& row, int nSlot);
    void FileSetup(FileSetupSetting& file);
    // The sections in their stored order; while reading, the trend channels go to the
    // instruments between the trend and the bar sections.
    void Sections(ViewSetting& view, FileSetupSetting& file, const std::function<void()>& afterTrend);

private:
    void appearance(int& nFont, int& nTextColor, int& nBackColor);
    // The keys that open a wave and a trend section.
    void graphHead(BOOL& bAutoRange, int& nWindows, int& nGraticule, BOOL& bYScale);
    void columnWidths(const CString& strFormat, int* pnWidths);
    void itemLists(ViewSetting& view);

    // These are references, so the profile, the checks and the configuration must outlive the
    // exchange. LoadViewSetting and SaveViewSetting declare the first two as locals ahead of it.
    ViewProfile& m_profile;
    const ViewChecks& m_checks;
    const CConfigData& m_config;
    bool m_bSettingFile;
};

void ViewExchange::appearance(int& nFont, int& nTextColor, int& nBackColor)
{
    m_profile.Int(kKeyFont, nFont, kDefaultFontIndex);
    // The fallback is given in the form with the size in the high word: index 3 becomes 0xC0003,
    // which is 12 points. RepairViewFontSize returns it as it is.
    if (m_profile.IsLoading())
        nFont = RepairViewFontSize(nFont, RepairViewFont(kDefaultFontIndex));
    m_profile.Color(kKeyTextColor, nTextColor, 0);
    m_profile.Color(kKeyBackColor, nBackColor, kDefaultBackColor);
}

void ViewExchange::columnWidths(const CString& strFormat, int* pnWidths)
{
    for (int i = 0; i < VIEW_COLUMN_COUNT; ++i)
        m_profile.ColumnWidth(numbered(strFormat, i + 1), pnWidths[i]);
}

void ViewExchange::itemLists(ViewSetting& view)
{
    // Both lists get their full row count before pointers to their elements are taken, and when
    // saving too, so a shorter list is written out with added rows.
    view.m_vecListNormal.resize(NUMERIC_ITEM_ROWS);
    view.m_vecListHarmonics.resize(NUMERIC_ITEM_ROWS);
    for (int i = 0; i < NUMERIC_ITEM_ROWS; ++i)
    {
        NumericListItem* rows[2] = {&view.m_vecListNormal[i], &view.m_vecListHarmonics[i]};
        const CString* formats[2] = {&kKeyListNormalItemFmt, &kKeyListHarmonicsItemFmt};
        for (int k = 0; k < 2; ++k)
        {
            // Numbers leaves the fields alone when it fails, so the row is reset here; otherwise
            // items of the previously loaded settings would show through.
            if (!m_profile.Numbers(numbered(*formats[k], i + 1), rows[k]->m_nValue, 4, L"0,0,0,0"))
                *rows[k] = NumericListItem();
        }
    }
}

void ViewExchange::Numeric(ViewSetting& view)
{
    const bool bLoading = m_profile.IsLoading();
    m_profile.SetSection(kSectionNumeric);
    m_profile.Int(kKeyItems, view.m_nItems, 0);
    // Clamped to the nearest choice instead of falling back to the default: a stored 7 becomes 3,
    // the largest item count.
    if (bLoading)
        view.m_nItems = std::clamp(view.m_nItems, 0, kNumericItemCountChoices - 1);
    appearance(view.m_nFont, view.m_nTextColor, view.m_nBackColor);

    m_profile.Text(kKeySavePath, view.m_strSavePath, m_config.m_strDataPath);
    // Only a setting file has a missing folder replaced in the setting itself. For the program ini
    // the stored path stays, and UsableFolder chooses the fallback when it is used.
    if (bLoading && m_bSettingFile && !isExistingFolder(view.m_strSavePath))
        view.m_strSavePath = m_config.m_strDataPath;
    m_profile.Text(kKeyFileName, view.m_strFileName, kDefaultNumericFileName);
    if (bLoading && !isPlainFileName(view.m_strFileName))
        view.m_strFileName = kDefaultNumericFileName;
    m_profile.Int(kKeyLineCount, view.m_nLineCount, kLineCountMax, 1, kLineCountMax);
    m_profile.Bool(kKeyAutoNaming, view.m_bAutoNaming, 1);
    m_profile.Int(kKeyAutoSaving, view.m_nAutoSaving, 1, 0, kSavingModeMax);
    // Timing and interval share one key. When saving, this array carries the fields out; when
    // loading, it is overwritten or replaced by the fallback pair below.
    int nTiming[2] = {view.m_nSaveTiming, view.m_nSaveInterval};
    if (!m_profile.Numbers(kKeyUpdateRate, nTiming, 2, L"0,0"))
    {
        nTiming[0] = 0;
        nTiming[1] = kMinSaveInterval;
    }
    if (bLoading)
    {
        // The two halves are checked separately, so one bad number does not discard the other:
        // "1,1" keeps timing 1 and raises the interval to 2. An interval above a day also becomes
        // 2, not a day.
        view.m_nSaveTiming = nTiming[0] >= 0 && nTiming[0] <= kSaveTimingMax ? nTiming[0] : 0;
        view.m_nSaveInterval =
            nTiming[1] >= kMinSaveInterval && nTiming[1] <= kSaveSecondsMax ? nTiming[1] : kMinSaveInterval;
    }
    m_profile.Int(kKeyStopTimer, view.m_nStopTimer, 0, 0, kSaveSecondsMax);
    m_profile.Text(kKeyComment, view.m_strComment, L"");

    m_profile.Int(kKeyFuctionMode, view.m_nFunctionMode, 0);
    for (int i = 0; i < NUMERIC_COLUMN_COUNT; ++i)
        m_profile.Int(numbered(kKeyFuctionColumFmt, i + 1), view.m_nFunctionColumn[i], 0);
    m_profile.Bool(kKeyElementMode, view.m_bElementMode, 0);
    m_profile.Int(kKeyElement, view.m_nElement, 0);
    if (bLoading)
    {
        int nMask = 0;
        for (int e = 0; m_checks.pDriver && e < 4; ++e)
        {
            // The mask is rebuilt from the elements the driver has. A stored 0x0B on an instrument
            // with elements 0 and 1 becomes 0x03.
            if ((view.m_nElement & (1 << e)) && m_checks.HasElement(e))
                nMask |= 1 << e;
        }
        view.m_nElement = nMask;
    }
    m_profile.Bool(kKeyOrderMode, view.m_bOrderMode, 0);
    m_profile.Int(kKeyStartOrder, view.m_nStartOrder, 0, 0, m_checks.OrderMax());
    // The start order, already checked, is the default here, so a missing or unusable end order
    // gives a range of a single order. The start therefore has to be exchanged first.
    m_profile.Int(kKeyEndOrder, view.m_nEndOrder, view.m_nStartOrder, 0, m_checks.OrderMax());
    m_profile.Bool(kKeyVQIDMode, view.m_bVQIDMode, 0);
    m_profile.Int(kKeyVQID, view.m_nVQID, 0, 0, kSlotMaskMax);
    m_profile.Int(kKeyStartPosition, view.m_nStartPosition, 1);
    // Positions count from 1, so a stored 0 or a negative number becomes the first one.
    if (bLoading)
        view.m_nStartPosition = std::clamp(view.m_nStartPosition, 1, NUMERIC_VIEW_ITEMS);
    columnWidths(kKeyColWidthFmt, view.m_nColWidth);
    if (m_bSettingFile)
        itemLists(view);
}

void ViewExchange::NumericList(NumericListSetting& row, int nSlot)
{
    m_profile.SetSection(slotSection(kSectionNumericList, nSlot));
    appearance(row.m_nFont, row.m_nTextColor, row.m_nBackColor);
    m_profile.Int(kKeyFuction, row.m_nFunction, 1);
    // Only the lowest set bit within the mask decides. 0x18 has bit 3 lowest and is kept, while
    // 0x30 has bit 4 lowest and is replaced by 1. A value with no bit in the mask is kept, because
    // lowestBit returns 0 for it.
    if (m_profile.IsLoading() && lowestBit(row.m_nFunction & kListFunctionBits, 7) >= kListFunctionCount)
        row.m_nFunction = 1;
    m_profile.Int(kKeyElement, row.m_nElement, 1);
    if (m_profile.IsLoading() && m_checks.pDriver && !m_checks.HasElement(lowestBit(row.m_nElement, 3)))
        row.m_nElement = 1;
    m_profile.Int(kKeyVQID, row.m_nVQID, 1, 0, kSlotMaskMax);
    columnWidths(kKeyColWidthFmt, row.m_nColWidth);
}

void ViewExchange::NumericMatrix(NumericMatrixSetting& row, int nSlot)
{
    m_profile.SetSection(slotSection(kSectionNumericMatrix, nSlot));
    appearance(row.m_nFont, row.m_nTextColor, row.m_nBackColor);
    m_profile.Int(kKeyVQID, row.m_nVQID, 1, 0, kSlotMaskMax);
    columnWidths(kKeyColWidthFmt, row.m_nColWidth);
}

// Has to run before the channels are exchanged: their window numbers are checked against the
// window setting read here.
void ViewExchange::graphHead(BOOL& bAutoRange, int& nWindows, int& nGraticule, BOOL& bYScale)
{
    m_profile.Bool(kKeyAutoRange, bAutoRange, 1);
    m_profile.Int(kKeyWindows, nWindows, 0);
    if (m_profile.IsLoading())
        nWindows = RepairGraphWindows(nWindows);
    m_profile.Int(kKeyGraticule, nGraticule, 1, 0, kGraticuleMax);
    m_profile.Bool(kKeyYScale, bYScale, 1);
}

void ViewExchange::Wave(WaveSetting& row, int nSlot)
{
    const bool bLoading = m_profile.IsLoading();
    m_profile.SetSection(slotSection(kSectionWave, nSlot));
    graphHead(row.m_bAutoRange, row.m_nWindows, row.m_nGraticule, row.m_bYScale);
    for (int c = 0; c < WAVE_CHANNEL_COUNT; ++c)
    {
        // Two channels belong to each element, hence c / 2 below: channels 0 and 1 to element 0,
        // channel 5 to element 2. By default only the pair of element 0 is on.
        m_profile.Bool(numbered(kKeyChFmt, c + 1), row.m_bOn[c], c < 2 ? 1 : 0);
        // A channel of an element the instrument lacks is off with every other key at its default.
        const bool bMissing = bLoading && m_checks.pDriver && !m_checks.HasElement(c / 2);
        if (bMissing)
            row.m_bOn[c] = 0;
        // Set anew for each channel, so a missing element does not affect the channels after it.
        // The on flag above is read before this takes effect, which is why it is cleared
        // separately.
        m_profile.UseDefaults(bMissing);
        m_profile.Int(numbered(kKeyVQIDFmt, c + 1), row.m_nVQID[c], 0);
        if (bLoading)
            row.m_nVQID[c] = m_checks.Slot(row.m_nVQID[c]);
        m_profile.Double(numbered(kKeyUpperFmt, c + 1), row.m_dUpper[c], L"1.000");
        m_profile.Double(numbered(kKeyLowerFmt, c + 1), row.m_dLower[c], L"-1.000");
        m_profile.Float(numbered(kKeyPositionFmt, c + 1), row.m_fPosition[c], L"0.000", -kPositionLimit, kPositionLimit);
        m_profile.Color(numbered(kKeyColorFmt, c + 1), row.m_nColor[c], g_DefaultTraceColors[c]);
        m_profile.Int(numbered(kKeyWindowFmt, c + 1), row.m_nWindow[c], 0);
        if (bLoading)
            row.m_nWindow[c] = RepairGraphWindow(row.m_nWindow[c], row.m_nWindows);
        // The lower limit is the smallest normal positive float, so zero and negative zooms fall
        // back to 1.00.
        m_profile.Float(numbered(kKeyVZoomFmt, c + 1), row.m_fVZoom[c], L"1.00", FLT_MIN, kScaleLimit);
    }
    m_profile.UseDefaults(false);
}

void ViewExchange::Trend(TrendSetting& trend)
{
    const bool bLoading = m_profile.IsLoading();
    CEquipment* pDriver = m_checks.pDriver;
    m_profile.SetSection(kSectionTrend);
    graphHead(trend.m_bAutoRange, trend.m_nWindows, trend.m_nGraticule, trend.m_bYScale);
    for (int c = 0; c < TREND_CHANNEL_COUNT; ++c)
    {
        m_profile.Bool(numbered(kKeyTraceFmt, c + 1), trend.m_bOn[c], c < 3 ? 1 : 0);
        // Negative numbers are refused even without a driver. The upper end depends on the
        // function list of the instrument and is checked in the next step.
        m_profile.Int(numbered(kKeyFunctionFmt, c + 1), trend.m_nFunction[c], g_TrendDefaultFunctions[c], 0, INT_MAX);
        if (bLoading && pDriver && !m_checks.IsTrendFunction(trend.m_nFunction[c]))
            trend.m_nFunction[c] = g_TrendDefaultFunctions[c];
        m_profile.Int(numbered(kKeyElementFmt, c + 1), trend.m_nElement[c], 0, 0, INT_MAX);
        if (bLoading && pDriver)
        {
            // A trend stores a position in the driver's element list, not an element number. It is
            // turned into the element, tested, and turned back; an element the instrument lacks
            // gives position 0.
            const int nElement = pDriver->GetListIndexElement(trend.m_nElement[c]);
            trend.m_nElement[c] = m_checks.HasElement(nElement) ? pDriver->GetElementListIndex(nElement) : 0;
        }
        m_profile.Int(numbered(kKeyOrderFmt, c + 1), trend.m_nOrder[c], 0, 0, m_checks.OrderMax());
        m_profile.Int(numbered(kKeyVQIDFmt, c + 1), trend.m_nVQID[c], 0);
        if (bLoading)
            trend.m_nVQID[c] = m_checks.Slot(trend.m_nVQID[c]);
        m_profile.Double(numbered(kKeyUpperFmt, c + 1), trend.m_dUpper[c], L"1.000");
        m_profile.Double(numbered(kKeyLowerFmt, c + 1), trend.m_dLower[c], L"-1.000");
        m_profile.Color(numbered(kKeyColorFmt, c + 1), trend.m_nColor[c], g_DefaultTraceColors[c]);
        m_profile.Int(numbered(kKeyWindowFmt, c + 1), trend.m_nWindow[c], 0);
        if (bLoading)
            trend.m_nWindow[c] = RepairGraphWindow(trend.m_nWindow[c], trend.m_nWindows);
    }
}

void ViewExchange::Bar(BarSetting& row, int nSlot)
{
    const bool bLoading = m_profile.IsLoading();
    m_profile.SetSection(slotSection(kSectionBar, nSlot));
    // A bar stores the element number itself, unlike a trend channel, so it is tested without
    // going through the element list.
    for (int b = 0; b < BAR_COUNT; ++b)
    {
        m_profile.Bool(numbered(kKeyTraceFmt, b + 1), row.m_bOn[b], b < 2 ? 1 : 0);
        m_profile.Int(numbered(kKeyFunctionFmt, b + 1), row.m_nFunction[b], b);
        const int nFunction = row.m_nFunction[b];
        // A negative position is always refused, whereas the upper limit is known only when there
        // is a driver to supply the item list. The bar's own number is the replacement.
        if (bLoading && (nFunction < 0 || (m_checks.pDriver && nFunction >= m_checks.nBarItemCount)))
            row.m_nFunction[b] = b;
        m_profile.Int(numbered(kKeyElementFmt, b + 1), row.m_nElement[b], 0, 0, INT_MAX);
        if (bLoading && m_checks.pDriver && !m_checks.HasElement(row.m_nElement[b]))
            row.m_nElement[b] = 0;
        m_profile.Float(numbered(kKeyVZoomFmt, b + 1), row.m_fVZoom[b], L"1.00", FLT_MIN, kScaleLimit);
        m_profile.Int(numbered(kKeyYScaleTypeFmt, b + 1), row.m_nYScaleType[b], 0, 0, kBarScaleTypeMax);
        m_profile.Color(numbered(kKeyColorFmt, b + 1), row.m_nColor[b], g_DefaultTraceColors[b]);
    }
    m_profile.Int(kKeyStartOrder, row.m_nStartOrder, 0);
    m_profile.Int(kKeyEndOrder, row.m_nEndOrder, kBarOrderMax);
    // The two orders are repaired together after both keys are read, since each one's valid range
    // depends on the other.
    if (bLoading)
        RepairBarOrders(row);
}

void ViewExchange::FileSetup(FileSetupSetting& file)
{
    const bool bLoading = m_profile.IsLoading();
    m_profile.SetSection(kSectionFileSetup);
    m_profile.Text(kKeyLocation, file.m_strLocation, m_config.m_strDataPath);
    if (bLoading && m_bSettingFile && !isExistingFolder(file.m_strLocation))
        file.m_strLocation = m_config.m_strDataPath;
    // Only the value 1 counts as on: any other number in the field is written as 0, and the field
    // itself takes the cleaned value, even when saving.
    BOOL bAutoNaming = file.m_bAutoNaming == 1 ? 1 : 0;
    m_profile.Bool(kKeyAutoNaming, bAutoNaming, 1);
    file.m_bAutoNaming = bAutoNaming;
    columnWidths(kKeyColumnWidthFmt, file.m_nColumnWidth);
}

void ViewExchange::Sections(ViewSetting& view, FileSetupSetting& file, const std::function<void()>& afterTrend)
{
    Numeric(view);
    for (int s = 0; s < VIEW_SLOT_COUNT; ++s)
        NumericList(view.m_NumericList[s], s);
    for (int s = 0; s < VIEW_SLOT_COUNT; ++s)
        NumericMatrix(view.m_NumericMatrix[s], s);
    for (int s = 0; s < VIEW_SLOT_COUNT; ++s)
        Wave(view.m_Wave[s], s);
    Trend(view.m_Trend);
    // Runs once the trend fields are read and repaired, so the callback finds final values in the
    // view. It is called when saving too, so it must not be an empty std::function.
    afterTrend();
    for (int s = 0; s < VIEW_SLOT_COUNT; ++s)
        Bar(view.m_Bar[s], s);
    FileSetup(file);
}

int shownSlot()
{
    const CAppServices* pApp = VxGetApp();
    return pApp ? pApp->m_nMeasureEquipment : 0;
}

}  // namespace

// The older form is a bare index n whose size is 2n + 6 points. Shifting n + 3 by 17 bits puts
// that size in the high word: index 0 becomes 0x60000, 6 points. A value with a high word is
// returned as it is, so a second call changes nothing.
int RepairViewFont(int nValue)
{
    if ((nValue & 0xFFFF0000) != 0)
        return nValue;
    return ((nValue + 3) << 17) | nValue;
}

int RepairViewFontSize(int nValue, int nDefault)
{
    // The size is taken before the older form is turned, which a large index would overflow.
    const UINT nWord = static_cast<UINT>(nValue);
    const UINT nPoints = (nWord >> 16) != 0 ? nWord >> 16 : 2 * (nWord & 0xFFFF) + 6;
    // Index 496 means 998 points and is accepted; 497 means 1000 and gives the default. A negative
    // value has a high word of at least 0x8000 and is refused as well. nDefault is returned
    // unchecked, so it must already be in the newer form.
    return nPoints <= kFontPointsMax ? RepairViewFont(nValue) : nDefault;
}

int RepairColumnWidth(int nWidth)
{
    // Every negative width becomes -1, and too large a width is cut to the limit: 40000 becomes
    // 32767.
    return nWidth < 0 ? -1 : std::min(nWidth, kColumnWidthMax);
}

double RepairViewNumber(double dValue, double dDefault, double dMin, double dMax)
{
    // Both limits are inclusive. The default itself is not checked, so it is up to the caller to
    // pass one that lies within them.
    return std::isfinite(dValue) && dValue >= dMin && dValue <= dMax ? dValue : dDefault;
}

int RepairGraphWindows(int nWindows)
{
    return std::clamp(nWindows, 0, GRAPH_WINDOW_MAX - 1);
}

int RepairGraphWindow(int nWindow, int nWindows)
{
    // nWindows is the highest window in use, not a count: with a value of 2, windows 0 to 2 are
    // valid and 3 goes to window 0. The test against the maximum holds even if nWindows was not
    // repaired.
    return nWindow >= 0 && nWindow <= nWindows && nWindow < GRAPH_WINDOW_MAX ? nWindow : 0;
}

void RepairBarOrders(BarSetting& row)
{
    // Compared as unsigned numbers, so a negative order counts as too large.
    UINT nStart = static_cast<UINT>(row.m_nStartOrder);
    UINT nEnd = static_cast<UINT>(row.m_nEndOrder);
    // After the swap only the end can hold a former negative unless both were negative: -1 and 20
    // become a start of 20 and a huge end, which is then set to 50.
    if (nStart > nEnd)
        std::swap(nStart, nEnd);
    // Too late a start goes back to 0, not to the limit: 45 to 48 becomes 0 to 48. With the start
    // at 40 or less, the widening below ends at 49 at most.
    if (nStart > kBarStartOrderMax)
        nStart = 0;
    if (nEnd < kBarOrderSpan || nEnd > kBarOrderMax)
        nEnd = kBarOrderMax;
    // The subtraction is unsigned and relies on the end not lying below the start. The steps above
    // guarantee that, since a replaced start is 0 and a replaced end is 50.
    if (nEnd - nStart < kBarOrderSpan)
        nEnd = nStart + kBarOrderSpan - 1;
    row.m_nStartOrder = static_cast<int>(nStart);
    row.m_nEndOrder = static_cast<int>(nEnd);
}

// The program ini keeps a folder that is missing at start-up (a drive not yet attached): only the
// use falls back to the data folder, and the user's choice is not saved over.
CString CConfigData::UsableFolder(const CString& strFolder) const
{
    return isExistingFolder(strFolder) ? strFolder : m_strDataPath;
}

bool CConfigData::LoadViewSetting(const CString& strFile)
{
    const CString strPath = strFile.IsEmpty() ? m_strIniPath : strFile;
    // A file without the version key passes, because the expected version is also the default. The
    // check comes before any setting is touched, so a refused file leaves the current settings as
    // they were.
    if (ProfileGetText(kSectionSystem, kKeyVersion, kIniVersion, strPath) != kIniVersion)
    {
        if (CAppServices* pApp = VxGetApp())
            pApp->ShowMessage(kMessageVersion, kMessageBoxError);
        return false;
    }

    ViewChecks checks;
    // Taken from the current table, so LoadSystem fills that table first. With no entries every
    // stored slot number is read as 0.
    checks.nEquipmentCount = static_cast<int>(m_mapEquipment.size());
    EquipmentParam slot0;
    // Only slot 0 is asked for its functions, bar items and orders, even for rows that belong to
    // other slots.
    if (GetEquipmentParam(0, slot0) && slot0.m_pEquipment)
    {
        checks.pDriver = slot0.m_pEquipment;
        checks.pDriver->GetFunctionList(checks.functions, kNormalFunctionCategory);
        std::vector<CString> names;
        std::vector<CString> units;
        checks.pDriver->GetBarItemList(names, units);
        checks.nBarItemCount = static_cast<int>(names.size());
        std::vector<CString> orders;
        checks.pDriver->GetOrderList(orders, 1);
        // The total takes position 0, so a list of 51 entries allows positions up to 50, as
        // OrderMax computes.
        checks.nOrderCount = static_cast<int>(orders.size());
    }

    m_ViewSetting.m_bFontChanged = 0;
    m_ViewSetting.m_nChangeFlags = 0;
    ViewProfile profile(*this, strPath, true);
    ViewExchange exchange(profile, checks, *this, !strFile.IsEmpty());
    // Each instrument gets the trend channels that belong to it.
    auto sendTrend = [this]() {
        const int nCount = static_cast<int>(m_mapEquipment.size());
        for (int s = 0; s < nCount; ++s)
        {
            EquipmentParam param;
            // Slots without a driver object are passed over; the others are told their slot number
            // so that each can pick out its own channels.
            if (GetEquipmentParam(s, param) && param.m_pEquipment)
                param.m_pEquipment->TrendToNumeric(s);
        }
    };
    exchange.Sections(m_ViewSetting, m_FileSetup, sendTrend);

    LoadViewLayout(strPath, shownSlot());
    // A chosen setting file also brings the language choice and the layouts of the slots not
    // shown. The program ini and the defaults file leave both alone; LoadSystem selects the
    // language itself.
    if (!strFile.IsEmpty() && strFile != kViewDefaultsFile)
    {
        LoadLanguageSelect(strPath);
        LoadViewLayoutAll(strPath);
    }
    return true;
}

void CConfigData::SaveViewSetting(const CString& strFile)
{
    const CString strPath = strFile.IsEmpty() ? m_strIniPath : strFile;
    CProfileBatch batch(strPath);
    ProfileSetText(kSectionSystem, kKeyVersion, m_strVersion, strPath);
    // The current value is read back so that only the lowest bit is added: a stored 2 becomes 3,
    // and marks made for other contents stay.
    ProfileSetInt(kSectionSystem, kKeyConfigType, ProfileGetInt(kSectionSystem, kKeyConfigType, 0, strPath) | 0x1,
                  strPath);
    // An ini value ends with its line, so line breaks in the comment have to be encoded before it
    // is written.
    ProfileSetText(kSectionSystem, kKeyComment, EncodeNewLine(m_FileSetup.m_strComment), strPath);

    // Left empty on purpose: the repairs that consult the instruments run only while reading, so
    // writing needs no driver and no table size.
    ViewChecks checks;
    ViewProfile profile(*this, strPath, false);
    ViewExchange exchange(profile, checks, *this, !strFile.IsEmpty());
    // The empty callback is needed because Sections calls it unconditionally; saving has no trend
    // channels to send to the instruments.
    exchange.Sections(m_ViewSetting, m_FileSetup, [] {});

    SaveViewLayout(strPath, shownSlot());
    if (!strFile.IsEmpty())
    {
        SaveLanguageSelect(strPath);
        SaveViewLayoutAll(strPath);
    }
}
