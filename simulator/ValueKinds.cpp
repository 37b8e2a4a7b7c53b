/*
 * Converts the parameters of a setting between text and the stored Value, driven by the setting's
 * Row, whose kind selects the rules and whose values text holds the limits, choices or table
 * letter. ParseValue checks parameters against the model and the current state and returns 0 or an
 * error code; FormatValue writes a stored Value back as text. DefaultValue sends the row's default
 * text through ParseValue and picks a fallback where that fails. Choices, ranges and items are
 * stored as positions in their lists or tables, so changing the order of those changes the meaning
 * of stored values.
 */
#include "simulator/ValueKinds.h"

#include <algorithm>
#include <cmath>

#include "simulator/ScpiText.h"

namespace vqsim {

namespace {

using Params = std::vector<std::string_view>;

// One item of a Choice row with its conditions. An item without marks is open to all models,
// editions and averaging modes.
struct ChoiceEntry {
    std::string text;
    unsigned models = kAllModels;
    bool nOnly = false;
    bool exponentialOnly = false;  // "~": only while averaging is exponential
};

// Splits the values text at "|" and strips the marks from the end of each item: "~", then "!",
// then "@" with a hexadecimal model mask. "A@3!~" gives the text A, the mask 3 and both flags. The
// marks must stand in this order, since each cut drops everything behind it. Items the model lacks
// stay in the list, so positions are the same for all models.
std::vector<ChoiceEntry> ChoiceEntries(const Row& row)
{
    std::vector<ChoiceEntry> entries;
    std::string_view values = row.values;
    while (!values.empty()) {
        const size_t bar = values.find('|');
        std::string_view item = values.substr(0, bar);
        values = bar == std::string_view::npos ? std::string_view() : values.substr(bar + 1);
        ChoiceEntry entry;
        if (const size_t tilde = item.find('~'); tilde != std::string_view::npos) {
            entry.exponentialOnly = true;
            item = item.substr(0, tilde);
        }
        if (const size_t bang = item.find('!'); bang != std::string_view::npos) {
            entry.nOnly = true;
            item = item.substr(0, bang);
        }
        if (const size_t at = item.find('@'); at != std::string_view::npos) {
            entry.models = static_cast<unsigned>(std::stoul(std::string(item.substr(at + 1)), nullptr, 16));
            item = item.substr(0, at);
        }
        entry.text = std::string(item);
        entries.push_back(entry);
    }
    return entries;
}

bool Offered(const ChoiceEntry& entry, const Model& model)
{
    return (entry.models & model.bit) && (!entry.nOnly || model.nEdition);
}

// The short form is what stands before the first lower-case letter: "SIGMa" gives "SIGM", and a
// text without lower-case letters stays whole.
std::string Short(std::string_view mnemonic)
{
    size_t n = 0;
    while (n < mnemonic.size() && !(mnemonic[n] >= 'a' && mnemonic[n] <= 'z')) ++n;
    return std::string(mnemonic.substr(0, n));
}

// Accepts the short or the full form in either case and nothing between or below them: for "SIGMa"
// both "sigm" and "SIGMA" match, "SIG" does not.
bool MnemonicMatches(std::string_view mnemonic, std::string_view parameter)
{
    const std::string upper = ToUpper(parameter);
    return upper == Short(mnemonic) || upper == ToUpper(mnemonic);
}

// The tolerance is relative, one millionth of the larger magnitude, so small and large ranges are
// compared alike; zero equals only zero.
bool NearlyEqual(double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b)); }

// A numeric parameter without the unit it may carry ("0.50E+00S" with the unit S).
std::string_view WithoutUnit(std::string_view text, std::string_view unit)
{
    // A text no longer than the unit is returned whole, so a unit without a number is not reduced
    // to an empty text.
    text = Trim(text);
    if (unit.empty() || text.size() <= unit.size() || ToUpper(text.substr(text.size() - unit.size())) != ToUpper(unit))
        return text;
    return text.substr(0, text.size() - unit.size());
}

// A choice of one or more parts against the parameters, part by part: numbers by value, the
// row's unit allowed after them; mnemonics in their short or long form.
bool ChoiceMatches(const Row& row, std::string_view choice, const Params& params)
{
    const Params parts = SplitParameters(choice);
    if (parts.size() != params.size()) return false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::optional<double> partNumber = ParseNumber(parts[i]);
        const std::optional<double> number = ParseNumber(WithoutUnit(params[i], row.unit));
        // The choice decides how a part is compared: where it is a number the parameter must be
        // one too, so "0.50E+00S" with the unit S matches the choice 0.5. Otherwise the parameter
        // is compared as a mnemonic.
        const bool same = partNumber ? number && NearlyEqual(*number, *partNumber) : MnemonicMatches(parts[i], params[i]);
        if (!same) return false;
    }
    return true;
}

// "min..max" of an Int or Real row.
void Limits(const Row& row, double* low, double* high)
{
    const std::string_view values = row.values;
    const size_t dots = values.find("..");
    *low = ParseNumber(values.substr(0, dots)).value_or(0);
    *high = ParseNumber(values.substr(dots + 2)).value_or(0);
}

// An integer parameter within limits: 0, or the error code.
int ParseInteger(std::string_view text, int low, int high, int* out)
{
    const std::optional<double> number = ParseNumber(text);
    if (!number) return kIllegalParameterValue;
    // Rounding comes before the limit test, so 50.4 passes a limit of 50 as 50, while 50.5 becomes
    // 51 and is refused. The test is made on the double, so a huge number is refused before the
    // cast to int could overflow.
    const double rounded = std::round(*number);
    if (rounded < low || rounded > high) return kDataOutOfRange;
    *out = static_cast<int>(rounded);
    return 0;
}

// Reads exactly one integer per pair of limits (low, high), both inclusive. The count is checked
// before `value` is touched, but an error in a later parameter leaves it partly filled, so a
// caller must not use it after a nonzero return.
int ParseIntegers(const Params& params, const std::vector<std::pair<int, int>>& limits, Value& value)
{
    if (params.size() < limits.size()) return kMissingParameter;
    if (params.size() > limits.size()) return kParameterNotAllowed;
    value.n.assign(limits.size(), 0);
    for (size_t i = 0; i < limits.size(); ++i)
        if (const int error = ParseInteger(params[i], limits[i].first, limits[i].second, &value.n[i])) return error;
    return 0;
}

std::string JoinIntegers(const Value& value)
{
    std::string text;
    for (size_t i = 0; i < value.n.size(); ++i) text += (i ? "," : "") + std::to_string(value.n[i]);
    return text;
}

// The allowed row of an input whose value equals the text's number, or -1.
int FindRange(RangeInput input, std::string_view text, const KindContext& context)
{
    const std::optional<double> number = ParseNumber(text);
    if (!number) return -1;
    // RangeTable supplies both the rows and their count. Rows barred by the model or the crest
    // factor are passed over, so a known value can still give -1.
    int count = 0;
    const RangeRow* table = RangeTable(input, &count);
    for (int i = 0; i < count; ++i)
        if (RangeAllowed(input, i, context.model, context.crestFactor) && NearlyEqual(table[i].value, *number))
            return i;
    return -1;
}

bool IsExternalRow(int index)
{
    int count = 0;
    const RangeRow* table = RangeTable(RangeInput::Current, &count);
    return index >= 0 && index < count && (table[index].flags & (kRangeEX1 | kRangeEX2));
}

const char* RangeText(RangeInput input, int index)
{
    int count = 0;
    return RangeTable(input, &count)[index].text;
}

// Finds the allowed row with the largest value; the first of equal rows wins, and -1 means that no
// row is allowed. DefaultValue falls back on it.
int HighestRange(RangeInput input, const KindContext& context)
{
    int count = 0;
    const RangeRow* table = RangeTable(input, &count);
    int best = -1;
    for (int i = 0; i < count; ++i)
        if (RangeAllowed(input, i, context.model, context.crestFactor) && (best < 0 || table[i].value > table[best].value))
            best = i;
    return best;
}

// The first letter of the values text names the item table; any letter not listed here selects the
// D/A output table.
Vocabulary VocabularyOf(const Row& row)
{
    switch (row.values[0]) {
    case 'N': return Vocabulary::Numeric;
    case 'L': return Vocabulary::List;
    case 'D': return Vocabulary::Display;
    case 'H': return Vocabulary::HarmDisplay;
    case 'B': return Vocabulary::VQ14DAOutput;
    case 'Q': return Vocabulary::VQ70Numeric;
    default: return Vocabulary::DAOutput;
    }
}

// The word of an item that is off, where the vocabulary has one.
const char* OffWord(Vocabulary vocabulary)
{
    switch (vocabulary) {
    case Vocabulary::Numeric:
    case Vocabulary::List:
    case Vocabulary::VQ70Numeric: return "NONE";
    case Vocabulary::VQ14DAOutput: return "OFF";
    default: return nullptr;
    }
}

// The row of a display vocabulary that names the keyword and is allowed on the display, or -1.
int FindDisplayFunction(Vocabulary vocabulary, std::string_view keyword, int display)
{
    // The displays a function may appear on are flag bits from bit 8 up: display 1 tests bit 8,
    // display 3 tests bit 10.
    int count = 0;
    const ItemRow* table = VocabularyTable(vocabulary, &count);
    for (int i = 0; i < count; ++i)
        if (ToUpper(keyword) == table[i].keyword && (table[i].flags >> (8 + display - 1) & 1)) return i;
    return -1;
}

Vocabulary ModeVocabulary(bool harmonic) { return harmonic ? Vocabulary::VQ14HarmDisplay : Vocabulary::VQ14Display; }

// Value holds two functions, entry 0 for normal and entry 1 for harmonic mode, each a position in
// that mode's own vocabulary. Only the entry of the current mode is replaced, so the other mode's
// choice survives a change of mode.
int ParseModeItem(const KindContext& context, const Params& params, Value& value)
{
    if (params.size() != 1) return params.empty() ? kMissingParameter : kParameterNotAllowed;
    const int function = FindDisplayFunction(ModeVocabulary(context.harmonic), params[0], context.suffix);
    if (function < 0) return kIllegalParameterValue;
    if (value.n.size() != 2) value.n = {0, 0};
    value.n[context.harmonic ? 1 : 0] = function;
    return 0;
}

// The AUTO row of an input at the crest factor, or -1.
int AutoRange(RangeInput input, const KindContext& context)
{
    int count = 0;
    const RangeRow* table = RangeTable(input, &count);
    // Any crest factor other than 6 is looked up as 3. The row must carry the AUTO flag, that
    // crest flag and the model's bit together.
    const unsigned crest = context.crestFactor == 6 ? kRangeCF6 : kRangeCF3;
    for (int i = 0; i < count; ++i)
        if ((table[i].flags & kRangeAuto) && (table[i].flags & crest) && (table[i].models & context.model.bit)) return i;
    return -1;
}

std::vector<int> PresentElements(const Model& model)
{
    std::vector<int> present;
    for (int e = 0; e < 3; ++e)
        if (model.HasElement(e)) present.push_back(e);
    return present;
}

// Elements are 1 to 3 in the text and 0 to 2 in storage, with 3 standing for SIGMA, which needs at
// least two fitted elements. "2" is stored as 1. A number outside 1..3 is out of range, while one
// in range whose element is not fitted is an illegal value.
int ParseElement(std::string_view text, const Model& model, int* element)
{
    if (MnemonicMatches("SIGMa", text)) {
        if (model.ElementCount() < 2) return kIllegalParameterValue;
        *element = 3;
        return 0;
    }
    int number = 0;
    if (const int error = ParseInteger(text, 1, 3, &number)) return error;
    if (!model.HasElement(number - 1)) return kIllegalParameterValue;
    *element = number - 1;
    return 0;
}

// Stores an item as function position, element and order, with -1 for a part that does not apply;
// a function of -1 means the item is off. A numeric item that takes an order, given with the
// parameters "2" and "5" after its keyword, becomes {function, 1, 5}.
int ParseItem(const Row& row, const KindContext& context, const Params& params, Value& value)
{
    if (params.empty()) return kMissingParameter;
    const Vocabulary vocabulary = VocabularyOf(row);
    const bool display = vocabulary == Vocabulary::Display || vocabulary == Vocabulary::HarmDisplay;
    const std::string keyword = ToUpper(params[0]);
    // Some vocabularies have no word for off and OffWord returns null for them, so the pointer is
    // tested before the comparison.
    if (OffWord(vocabulary) && keyword == OffWord(vocabulary)) {
        value.n = {-1, -1, -1};
        return 0;
    }
    int count = 0;
    const ItemRow* table = VocabularyTable(vocabulary, &count);
    int function = -1;
    for (int i = 0; i < count && function < 0; ++i)
        if (keyword == table[i].keyword) function = i;
    if (function < 0) return kIllegalParameterValue;
    const ItemRow& item = table[function];
    if ((item.flags & kItemHarmonic) && !context.model.Has(kOptG5)) return kIllegalParameterValue;
    if (display && !(item.flags >> (8 + context.suffix - 1) & 1)) return kIllegalParameterValue;
    int element = -1;
    if (!(item.flags & kItemNoElement)) {
        element = 0;
        if (params.size() > 1)
            if (const int error = ParseElement(params[1], context.model, &element)) return error;
    }
    // An order of -1 means the total, which is also what an omitted third parameter or "TOTal"
    // gives; explicit orders run from 0 to 50.
    int order = -1;
    const bool numeric = vocabulary == Vocabulary::Numeric || vocabulary == Vocabulary::VQ70Numeric;
    if (numeric && (item.flags & kItemOrder) && params.size() > 2 &&
        !MnemonicMatches("TOTal", params[2]))
        if (const int error = ParseInteger(params[2], 0, 50, &order)) return error;
    if (params.size() > 3) return kParameterNotAllowed;
    value.n = {function, element, order};
    return 0;
}

std::string FormatItem(const Row& row, const KindContext& context, const Value& value)
{
    const Vocabulary vocabulary = VocabularyOf(row);
    // Must come before the table lookup, because -1 is no row. ParseItem stores it only for
    // vocabularies that have an off word, so OffWord is not null here.
    if (value.n[0] < 0) return OffWord(vocabulary);
    int count = 0;
    const ItemRow& item = VocabularyTable(vocabulary, &count)[value.n[0]];
    std::string text = item.keyword;
    // The stored element goes back to counting from 1: {f, 1, 5} of an item with an order ends in
    // ",2,5". The sum is written SIGMA whether or not the answer is verbose.
    if (value.n[1] >= 0) text += value.n[1] == 3 ? std::string(",SIGMA") : "," + std::to_string(value.n[1] + 1);
    // The VQ70 answers an order for every item, TOT where the function has none.
    if (vocabulary == Vocabulary::VQ70Numeric || (vocabulary == Vocabulary::Numeric && (item.flags & kItemOrder)))
        text += value.n[2] < 0 ? (context.verbose ? ",TOTAL" : ",TOT") : "," + std::to_string(value.n[2]);
    return text;
}

// Gives each item number its own function and moves to the next fitted element when the functions
// are used up. With 35 functions item 36 has index 35, so it takes function 0 on the second fitted
// element, or on the first again if there is only one.
Value DefaultItem(const Row& row, const KindContext& context)
{
    const std::vector<int> present = PresentElements(context.model);
    const int index = context.suffix - 1;
    const Vocabulary vocabulary = VocabularyOf(row);
    // A spread of every plain function over the fitted elements; D/A channels output U, I, P ...
    const int functions = vocabulary == Vocabulary::Numeric       ? 35
                          : vocabulary == Vocabulary::List        ? 8
                          : vocabulary == Vocabulary::VQ70Numeric ? 23
                                                                  : 9;
    int count = 0;
    const ItemRow& item = VocabularyTable(vocabulary, &count)[index % functions];
    // The remainder wraps round the fitted elements, so the model must have at least one.
    const int element = (item.flags & kItemNoElement) ? -1 : present[(index / functions) % present.size()];
    // A D/A output stores 0 instead of -1 for a function without an element, so FormatItem adds
    // ",1" to it.
    return Value{{index % functions, vocabulary == Vocabulary::DAOutput ? std::max(element, 0) : element, -1}};
}

}  // namespace

RangeInput RangeInputOf(const Row& row)
{
    switch (row.values[0]) {
    case 'V': return RangeInput::Voltage;
    case 'X': return RangeInput::External;
    default: return RangeInput::Current;
    }
}

// Returns positions in the full list of the row, as Value stores them, not positions among the
// offered ones. Choices tied to exponential averaging are included; the overload with a
// KindContext removes them while averaging is not exponential.
std::vector<int> OfferedChoices(const Row& row, const Model& model)
{
    std::vector<int> offered;
    const std::vector<ChoiceEntry> entries = ChoiceEntries(row);
    for (size_t i = 0; i < entries.size(); ++i)
        if (Offered(entries[i], model)) offered.push_back(static_cast<int>(i));
    return offered;
}

std::vector<int> OfferedChoices(const Row& row, const KindContext& context)
{
    std::vector<int> offered = OfferedChoices(row, context.model);
    const std::vector<ChoiceEntry> entries = ChoiceEntries(row);
    std::erase_if(offered, [&](int i) { return entries[i].exponentialOnly && !context.exponential; });
    return offered;
}

// Tells whether the choices open to a row can change with the averaging mode. The kind is tested
// first because other kinds use their values text for limits or table letters, not for a choice
// list.
bool DependsOnAveraging(const Row& row)
{
    if (row.kind != Kind::Choice) return false;
    const std::vector<ChoiceEntry> entries = ChoiceEntries(row);
    return std::any_of(entries.begin(), entries.end(), [](const ChoiceEntry& entry) { return entry.exponentialOnly; });
}

// The position counts unoffered choices too and must lie within the list, since it is not checked
// here.
std::string ChoiceText(const Row& row, int position) { return ChoiceEntries(row)[position].text; }

// Shortens part by part, because cutting the whole text at its first lower-case letter would lose
// the later parts: "SIGMa,TOTal" becomes "SIGM,TOT".
std::string ShortChoice(std::string_view text)
{
    std::string shortForm;
    for (std::string_view part : SplitParameters(text)) shortForm += (shortForm.empty() ? "" : ",") + Short(part);
    return shortForm;
}

// Dispatches on the row's kind and returns 0 or the error code to report. Several kinds write to
// `value` before their last check, so its content counts only after a return of 0.
int ParseValue(const Row& row, const KindContext& context, const Params& params, Value& value)
{
    switch (row.kind) {
    case Kind::Action:
        return params.empty() ? 0 : kParameterNotAllowed;
    case Kind::Choice: {
        const std::vector<ChoiceEntry> entries = ChoiceEntries(row);
        // Choices may differ in their number of parts (a VQ70 wiring names one unit after another).
        const bool bPartsKnown = std::any_of(entries.begin(), entries.end(), [&](const ChoiceEntry& entry) {
            return SplitParameters(entry.text).size() == params.size();
        });
        if (!bPartsKnown) {
            // When no choice has this number of parts, the first choice decides whether parameters
            // are missing or too many.
            const size_t parts = SplitParameters(entries.front().text).size();
            return params.size() < parts ? kMissingParameter : kParameterNotAllowed;
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            // The text is matched before the conditions are tested, so a known choice gets its own
            // error: illegal where the model lacks it, a settings conflict where it needs
            // exponential averaging. The first matching text decides and later entries are not
            // tried.
            if (!ChoiceMatches(row, entries[i].text, params)) continue;
            if (!Offered(entries[i], context.model)) return kIllegalParameterValue;
            if (entries[i].exponentialOnly && !context.exponential) return kSettingsConflict;
            value.n = {static_cast<int>(i)};
            return 0;
        }
        return kIllegalParameterValue;
    }
    case Kind::Bool: {
        if (params.size() != 1) return params.empty() ? kMissingParameter : kParameterNotAllowed;
        if (MnemonicMatches("ON", params[0]) || MnemonicMatches("OFF", params[0])) {
            value.n = {MnemonicMatches("ON", params[0]) ? 1 : 0};
            return 0;
        }
        int number = 0;
        // Numbers go through the rounding of ParseInteger, so 0.6 counts as 1 and 2 is out of
        // range.
        if (const int error = ParseInteger(params[0], 0, 1, &number)) return error;
        value.n = {number};
        return 0;
    }
    case Kind::Int: {
        double low = 0, high = 0;
        Limits(row, &low, &high);
        return ParseIntegers(params, {{static_cast<int>(low), static_cast<int>(high)}}, value);
    }
    case Kind::Real: {
        if (params.size() != 1) return params.empty() ? kMissingParameter : kParameterNotAllowed;
        double low = 0, high = 0;
        Limits(row, &low, &high);
        const std::optional<double> number = ParseNumber(params[0]);
        if (!number) return kIllegalParameterValue;
        // Both limits are allowed values, and the number is kept unrounded in x, unlike the
        // integer kinds, which use n.
        if (*number < low || *number > high) return kDataOutOfRange;
        value.x = *number;
        return 0;
    }
    case Kind::Triple:
        // The values text is the upper limit of the first number alone; the other two always run
        // to 59. With "99", the parameters 99,59,59 pass and 99,60,0 is out of range.
        return ParseIntegers(params, {{0, std::stoi(row.values)}, {0, 59}, {0, 59}}, value);
    case Kind::Address:
        return ParseIntegers(params, {{0, 255}, {0, 255}, {0, 255}, {0, 255}}, value);
    case Kind::OrderSpan: {
        if (const int error = ParseIntegers(params, {{0, 1}, {1, 50}}, value)) return error;
        return 0;
    }
    case Kind::Range: {
        RangeInput input = RangeInputOf(row);
        // AUTO is tried before the number and only where the row's access allows it; elsewhere it
        // reaches FindRange, is no number and is refused.
        if ((row.access & kAutoRange) && params.size() == 1 && MnemonicMatches("AUTO", params[0])) {
            const int index = AutoRange(input, context);
            if (index < 0) return kIllegalParameterValue;
            value.n = {index};
            return 0;
        }
        // With no parameters there is no first element to read, so an empty text stands in until
        // the count check below reports the missing parameter.
        std::string_view text = params.empty() ? std::string_view() : params[0];
        if (input == RangeInput::Current && params.size() == 2 && MnemonicMatches("EXTernal", params[0])) {
            // The option is checked before the range, so without it even a wrong range value is
            // answered with the hardware error.
            if (!context.model.Has(kOptEX)) return kHardwareMissing;
            input = RangeInput::External;
            text = params[1];
        } else if (params.size() != 1) {
            return params.empty() ? kMissingParameter : kParameterNotAllowed;
        }
        const int index = FindRange(input, text, context);
        if (index < 0) return kIllegalParameterValue;
        value.n = {index};
        return 0;
    }
    case Kind::RangeList: {
        if (params.empty()) return kMissingParameter;
        value.n.clear();
        // ALL is stored as the empty list, which FormatValue turns back into "ALL".
        if (params.size() == 1 && MnemonicMatches("ALL", params[0])) return 0;
        for (std::string_view text : params) {
            const int index = FindRange(RangeInputOf(row), text, context);
            if (index < 0) return kIllegalParameterValue;
            value.n.push_back(index);
        }
        // Sorting the positions brings the list into table order and puts repeats side by side, as
        // std::unique needs: positions 4, 2, 4 become 2, 4. The answer therefore does not keep the
        // order in which ranges were sent.
        std::sort(value.n.begin(), value.n.end());
        value.n.erase(std::unique(value.n.begin(), value.n.end()), value.n.end());
        return 0;
    }
    case Kind::Jump: {
        if (params.size() != 1) return params.empty() ? kMissingParameter : kParameterNotAllowed;
        // Off is stored as -1. The zero is compared as text, so only "0" means off; "0.0" is
        // looked up as a range.
        if (MnemonicMatches("OFF", params[0]) || Trim(params[0]) == "0") {
            value.n = {-1};
            return 0;
        }
        const int index = FindRange(RangeInputOf(row), params[0], context);
        if (index < 0) return kIllegalParameterValue;
        value.n = {index};
        return 0;
    }
    case Kind::Item:
        return ParseItem(row, context, params, value);
    case Kind::ModeItem:
        return ParseModeItem(context, params, value);
    }
    return kExecutionError;
}

// Writes what ParseValue stored, in canonical form and not as it was sent: a Bool set with ON is
// answered as 1. The positions in `value` are used without a check, so it must come from
// ParseValue or DefaultValue for the same row.
std::string FormatValue(const Row& row, const KindContext& context, const Value& value)
{
    switch (row.kind) {
    case Kind::Choice: {
        const std::string text = ChoiceText(row, value.n[0]);
        return context.verbose ? ToUpper(text) : ShortChoice(text);
    }
    case Kind::Bool:
    case Kind::Int:
    case Kind::Triple:
    case Kind::Address:
    case Kind::OrderSpan:
        return JoinIntegers(value);
    case Kind::Real:
        return FormatNumber(value.x, -1);
    case Kind::Range: {
        const int index = value.n[0];
        // Current and external ranges are told apart by the flags of the row, so the prefix needs
        // no extra entry in Value.
        if (RangeInputOf(row) == RangeInput::Current && IsExternalRow(index))
            return std::string(context.verbose ? "EXTERNAL," : "EXT,") + RangeText(RangeInput::Current, index);
        return RangeText(RangeInputOf(row), index);
    }
    case Kind::RangeList: {
        if (value.n.empty()) return "ALL";
        std::string text;
        for (size_t i = 0; i < value.n.size(); ++i) text += (i ? "," : "") + std::string(RangeText(RangeInputOf(row), value.n[i]));
        return text;
    }
    case Kind::Jump:
        return value.n[0] < 0 ? "OFF" : RangeText(RangeInputOf(row), value.n[0]);
    case Kind::Item:
        return FormatItem(row, context, value);
    case Kind::ModeItem: {
        int count = 0;
        return VocabularyTable(ModeVocabulary(context.harmonic), &count)[value.n[context.harmonic ? 1 : 0]].keyword;
    }
    case Kind::Action:
        break;
    }
    return std::string();
}

Value DefaultValue(const Row& row, const KindContext& context)
{
    std::string_view text = row.def;
    if (row.suffix != Suffix::None && text.find('|') != std::string_view::npos) {
        // Picks the part of the default that belongs to the suffix: for suffix 2, "A|B|C" gives B.
        // When there are fewer parts than suffixes, find returns npos, adding 1 wraps to 0 and the
        // text stays as it is, so the last part serves all further suffixes.
        for (int i = 1; i < context.suffix; ++i) text = text.substr(text.find('|') + 1);
        text = text.substr(0, text.find('|'));
    }
    // Handled before ParseValue, which would fill only the entry of the current mode. The default
    // must name a function allowed on this display in both vocabularies, because FormatValue uses
    // the entries as table positions.
    if (row.kind == Kind::ModeItem)
        return Value{{FindDisplayFunction(ModeVocabulary(false), text, context.suffix),
                      FindDisplayFunction(ModeVocabulary(true), text, context.suffix)}};
    Value value;
    // The default passes the same checks as a received value, so one that this model or crest
    // factor does not allow drops through to the fallback below, which starts from a new Value.
    if (!text.empty() && ParseValue(row, context, SplitParameters(text), value) == 0) return value;
    switch (row.kind) {
    case Kind::Choice:
        // At least one choice must be offered in this context, since front() needs a list that is
        // not empty.
        return Value{{OfferedChoices(row, context).front()}};
    case Kind::Range:
        return Value{{HighestRange(RangeInputOf(row), context)}};
    case Kind::Jump:
        return Value{{-1}};
    case Kind::Item:
        return DefaultItem(row, context);
    default:
        // For a RangeList the empty Value means ALL. The integer kinds would be answered with an
        // empty text, so their rows need a default that parses.
        return Value{};
    }
}

}  // namespace vqsim
