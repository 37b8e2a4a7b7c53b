// Value formatting as the instrument's own display shows a value (decimals and SI prefix follow
// the larger of the value and the range in force, scaled by the PT, CT and sensor ratios), and
// the copy of this instrument's trend channels into the reserved normal items 201..214.
#include "drivers/vq51/EqVQ51.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "drivers/DriverHelpers.h"
#include "drivers/vq51/VQ51Tables.h"
#include "core/AppServices.h"

namespace {

// Turns a float reading into display text, and separately copies trend channels into numeric
// items. FormatValue first finds the table row that says how to print, then lets specialText
// answer for markers, infinities and overlarge values. What is left gets a Digits pair, a decimal
// count and a power of ten, taken from the range, the value or both, and formatDigits prints the
// value with it. Times take their own path through formatTime. The helpers hold no state; the
// scaling, wiring and element data come from the driver object.
const wchar_t kNoDataText[] = L"---------";
const wchar_t kErrorText[] = L"Error    ";
const wchar_t kOverloadText[] = L"---O L---";
constexpr float kNoDataValue = 9.91e37f;
constexpr float kErrorValue = 9.9e37f;
constexpr UINT kQuietNaNBits = 0x7FC00000;
constexpr UINT kErrorBits = 0xFFFFFFFE;
constexpr double kOverRange = 9.9999e10;
constexpr int kTrendItemFirst = 201;

// The values of Phase, Percent and Factor double as their number of decimals: FormatValue copies
// the format code straight into the Digits, so renumbering one of these three changes what is
// printed.
enum FormatKind
{
    eFormat_Amplitude = 0,
    eFormat_Phase = 2,
    eFormat_Percent = 3,
    eFormat_Factor = 4,
    eFormat_Frequency = 5,
    eFormat_Integrated = 6,
    eFormat_VoltageRange = 7,
    eFormat_CurrentRange = 8,
    eFormat_Time = 9,
    eFormat_Power = 10,
    eFormat_Apparent = 11,
    eFormat_Reactive = 12,
};

struct Digits
{
    int m_nDecimals;
    int m_nExponent;
};

// Row k < 21: limit 9.9995 x 10^(k - 12), decimals 4, 3, 2 in turn, exponent 3 x (k / 3) - 12.
struct DigitRow
{
    double m_dLimit;
    Digits m_digits;
};
constexpr int kDigitRows = 23;
constexpr int kFrequencyFirstRow = 6;
constexpr int kFrequencyLastRow = 20;

// Rows rise by a decade each, three to a prefix. Row 14 has limit 999.95 with 2 decimals and
// exponent 0; row 15 has limit 9999.5 with 4 decimals and exponent 3. The last two rows stay in
// mega and give up decimals instead of moving to giga.
DigitRow digitRow(int k)
{
    if (k == 21) return {9.9995e9, {1, 6}};
    if (k == 22) return {9.9995e10, {0, 6}};
    return {9.9995 * std::pow(10.0, k - 12), {4 - k % 3, 3 * (k / 3) - 12}};
}

// The first row from nFirst to nLast whose limit is at least the value; -1 when none.
int findDigitRow(double dValue, int nFirst, int nLast)
{
    for (int k = nFirst; k <= nLast; ++k)
        if (digitRow(k).m_dLimit >= dValue) return k;
    return -1;
}

// The larger magnitude of range and value picks the row, so the decimals stay still while a
// reading moves within its range. With range 300 and value 230 the limit 999.95 applies and the
// text is 230.00. A magnitude above the last limit uses the last row.
Digits rangeDigits(double dRange, double dValue)
{
    const double dX = std::fabs(dRange) >= std::fabs(dValue) ? dRange : std::fabs(dValue);
    const int k = findDigitRow(dX, 0, kDigitRows - 1);
    return digitRow(k < 0 ? kDigitRows - 1 : k).m_digits;
}

// Thresholds are tested from high to low, so their order matters. Without a sensor 0.5 prints as
// 0.50 and 0.005 as 5.0m; with one, 0.5 prints as 500.0m and 1.25 as 1.250.
Digits currentRangeDigits(double dValue, bool bExternal)
{
    if (bExternal) {
        if (dValue >= 3) return {1, 0};
        if (dValue > 2.1) return {2, 0};
        if (dValue >= 1.9) return {1, 0};
        if (dValue >= 1.2) return {3, 0};
        if (dValue >= 0.9) return {1, 0};
        return {1, -3};
    }
    if (dValue >= 3) return {1, 0};
    if (dValue > 2) return {2, 0};
    if (dValue >= 0.9) return {1, 0};
    if (dValue >= 0.4) return {2, 0};
    if (dValue >= 0.004) return {1, -3};
    return {2, -3};
}

UINT floatBits(float fValue)
{
    UINT nBits;
    std::memcpy(&nBits, &fValue, sizeof nBits);
    return nBits;
}

// The fixed text of the instrument's special values, or null for a value to format.
LPCWSTR specialText(float fValue)
{
    // The error marker 0xFFFFFFFE is itself a NaN: the instrument's markers come before the
    // general NaN fallback.
    const UINT nBits = floatBits(fValue);
    // A NaN compares unequal even to itself, so the NaN markers can only be recognised by their
    // bits.
    if (nBits == kQuietNaNBits || fValue == kNoDataValue) return kNoDataText;
    if (fValue == kErrorValue || nBits == kErrorBits) return kErrorText;
    if (std::isnan(fValue)) return kNoDataText;
    if (std::isinf(fValue)) return kOverloadText;
    // This limit has to come last: both numeric markers and positive infinity also exceed it, and
    // would otherwise show as an error instead of their own text.
    if (fValue >= kOverRange || fValue <= -kOverRange) return kErrorText;
    return nullptr;
}

CString formatTime(float fValue)
{
    const UINT nBits = floatBits(fValue);
    if (nBits == kQuietNaNBits || fValue == kNoDataValue) return kNoDataText;
    if (fValue == kErrorValue) return kErrorText;
    // Hundredths must fit an int before they are truncated.
    const double dHundredths = static_cast<double>(fValue) * 100.0;
    // Too large means more than about 21474836 seconds. An infinity or a NaN gets its special text
    // here, and a finite value that specialText would let through still shows as an error.
    if (!std::isfinite(dHundredths) || std::fabs(dHundredths) > INT_MAX) {
        const LPCWSTR pszSpecial = specialText(fValue);
        return pszSpecial ? pszSpecial : kErrorText;
    }
    // Fractions below a hundredth are cut off, not rounded. 3661.5 becomes 366150 hundredths,
    // hence 3661 seconds and the text 1:01:01.50.
    const int nHundredths = static_cast<int>(dHundredths);
    const int nSeconds = nHundredths / 100;
    CString strText;
    strText.Format(L"%d:%02d:%02d.%02d", nSeconds / 3600, nSeconds % 3600 / 60, nSeconds % 60, nHundredths % 100);
    return strText;
}

CString formatDigits(float fValue, Digits digits)
{
    struct Prefix
    {
        int m_nExponent;
        wchar_t m_chPrefix;
    };
    static const Prefix kPrefixes[] = {{3, L'k'},  {6, L'M'},  {9, L'G'},  {12, L'T'},
                                       {-3, L'm'}, {-6, L'u'}, {-9, L'n'}, {-12, L'p'}};
    double dScaled = fValue;
    // Exponent 0 matches no prefix, so the value stays unscaled and a blank holds the place of the
    // prefix letter.
    wchar_t chPrefix = L' ';
    for (const Prefix& prefix : kPrefixes) {
        if (prefix.m_nExponent != digits.m_nExponent) continue;
        dScaled = fValue / std::pow(10.0, prefix.m_nExponent);
        chPrefix = prefix.m_chPrefix;
    }
    // Indexed by the number of decimals. Entry 0 is null because zero decimals take the integer
    // branch; a count outside 0 to 5 leaves the text empty.
    static const LPCWSTR kFormats[] = {nullptr, L"%5.1f%c", L"%4.2f%c", L"%3.3f%c", L"%2.4f%c", L"%1.5f%c"};
    CString strText;
    if (digits.m_nDecimals == 0)
        strText.Format(L"%6d%c", static_cast<int>(dScaled), chPrefix);
    else if (digits.m_nDecimals > 0 && digits.m_nDecimals <= 5)
        strText.Format(kFormats[digits.m_nDecimals], dScaled, chPrefix);
    return strText;
}

} // namespace

CString CEqVQ51::FormatValue(float fValue, int nRow, ValueFormatItem item, int nKindMask)
{
    const ValueFormatRow* pRow = nullptr;
    int nSeen = 0;
    for (const ValueFormatRow& row : kVQ51ValueFormatTable) {
        if (!(row.m_nFlags & nKindMask)) continue;
        // nRow counts only the rows that share a flag with nKindMask, so it is a position in the
        // filtered list and not a table index.
        if (nSeen++ == nRow) {
            pRow = &row;
            break;
        }
    }
    if (!pRow) return kNoDataText;
    if (pRow->m_nFormat == eFormat_Time) return formatTime(fValue);
    if (const LPCWSTR pszSpecial = specialText(fValue)) return pszSpecial;

    // The ranges of element e with its ratios; a ratio that is not positive is left out.
    const bool bScaling = m_Scaling.m_nState != 0;
    auto ratio = [&](int e, int nKind) {
        const double dRatio = m_Scaling.m_dValue[e][nKind];
        return dRatio > 0.0 ? dRatio : 1.0;
    };
    auto voltageRange = [&](int e) { return item.m_fVoltageRange * (bScaling ? ratio(e, 0) : 1.0); };
    auto currentRange = [&](int e) {
        double dRange = item.m_fCurrentRange;
        // The sensor ratio counts in thousandths and applies even with scaling off: a range of
        // 0.05 at ratio 10 becomes 0.05 / (10 / 1000) = 5.
        if (item.m_nExternal == 1) dRange /= ratio(e, 3) / 1000.0;
        return dRange * (bScaling ? ratio(e, 1) : 1.0);
    };
    const int nElement = std::clamp(item.m_nElement, 0, 3);
    std::vector<int> sigma;
    // Element 2 is left out of the sum for wirings 0 and 1, even when it is fitted.
    for (int e = 0; e < 3; ++e)
        if (HasElement(e) && !(e == 1 && (m_Setup.m_nWiring == 0 || m_Setup.m_nWiring == 1))) sigma.push_back(e);

    Digits digits{0, 0};
    switch (pRow->m_nFormat) {
    case eFormat_Phase:
    case eFormat_Percent:
    case eFormat_Factor:
        digits = {pRow->m_nFormat, 0};
        break;
    case eFormat_Frequency: {
        const int k = findDigitRow(fValue, kFrequencyFirstRow, kFrequencyLastRow);
        digits = digitRow(k < 0 ? kFrequencyLastRow : k).m_digits;
        // Frequencies never use a prefix below one and show at most three decimals without a
        // prefix: 0.5 gives 0.500, 50 gives 50.000 and 5000 gives 5.0000k.
        if (digits.m_nExponent < 0) digits = {3, 0};
        else if (digits.m_nExponent == 0) digits.m_nDecimals = std::min(digits.m_nDecimals, 3);
        break;
    }
    case eFormat_Integrated: {
        const int k = findDigitRow(std::fabs(fValue), 0, kDigitRows - 1);
        digits = k < 0 ? Digits{2, 0} : digitRow(k).m_digits;
        break;
    }
    case eFormat_VoltageRange:
        digits = {fValue >= 10 ? 1 : 2, 0};
        break;
    case eFormat_CurrentRange:
        digits = currentRangeDigits(fValue, item.m_nExternal == 1);
        break;
    case eFormat_Power:
    case eFormat_Apparent:
    case eFormat_Reactive: {
        double dRange = 0.0;
        // The ranges are multiplied per element and then added. Two elements at 300 and 20 without
        // ratios give 12000, so 1234 prints as 1.234k.
        for (int e : sigma) dRange += currentRange(e) * voltageRange(e) * (bScaling ? ratio(e, 2) : 1.0);
        digits = rangeDigits(dRange, fValue);
        break;
    }
    default: {
        const bool bVoltage = pRow->m_nFlags & kUseVoltageRange;
        const bool bCurrent = pRow->m_nFlags & kUseCurrentRange;
        double dRange = fValue;
        if (nElement == 3 && (bVoltage || bCurrent)) {
            dRange = 0.0;
            // For the sum the widest element range decides, not the total. A row flagged for both
            // voltage and current follows the voltage range.
            for (int e : sigma) dRange = std::max(dRange, bVoltage ? voltageRange(e) : currentRange(e));
        } else if (bVoltage || bCurrent) {
            const int e = std::min(nElement, 2);
            dRange = bVoltage ? voltageRange(e) : currentRange(e);
        }
        digits = rangeDigits(std::isfinite(dRange) ? dRange : 0.0, fValue);
        break;
    }
    }
    return formatDigits(fValue, digits);
}

int CEqVQ51::TrendToNumeric(int nSlot)
{
    return RunLogged(L"CEqVQ51", L"TrendToNumeric", [&] {
        CAppServices* pApp = VxGetApp();
        if (!pApp) throw CVqException(L"TrendToNumeric Error");
        const TrendSetting& trend = pApp->GetConfigData().m_ViewSetting.m_Trend;
        int nResult = 0;
        for (int t = 0; t < TREND_CHANNEL_COUNT; ++t) {
            if (trend.m_nVQID[t] != nSlot) continue;
            int nElement = GetListIndexElement(trend.m_nElement[t]);
            if (!HasElement(nElement)) nElement = 0;
            // Channel t keeps its own place, so channel 0 goes to index 200 and is passed on as
            // item 201. The entry is filled first because SetNormItem receives only the item
            // number.
            m_Numeric.m_NormItems[kTrendItemFirst - 1 + t] = {trend.m_nFunction[t], nElement, trend.m_nOrder[t]};
            nResult = m_Numeric.SetNormItem(this, m_nDeviceId, kTrendItemFirst + t);
        }
        return nResult;
    });
}
