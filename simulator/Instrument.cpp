/*
 * Runs one simulated instrument: a message is split into units, each unit is matched to a row of
 * the command table, and the row's value is stored, answered or turned into an action. Meanwhile
 * Tick produces readings at the configured rate, and the value queries report from the latest one.
 * Both paths share the settings map, keyed by table row and suffix, and the status registers, so
 * Execute, Configure and Tick take mutex_ and the helpers below them expect it held. The map has
 * to be filled before the first reading, because completing a reading looks up ranges, mode and
 * MATH in it. Condition changes pass through the transition filters into eesr_, which is what a
 * waiting command watches.
 */
#include "simulator/Instrument.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "simulator/ScpiText.h"

namespace vqsim {

namespace {

// Bounds the error queue; once it is full, PushError overwrites the newest entry and the oldest
// ones survive.
constexpr int kMaxErrors = 30;
// The update interval used when the selected rate is a choice that does not read as a number.
constexpr int kAutoRateMs = 200;
constexpr int kDefaultObserveMs = 50;
// What one program message may make the instrument answer; the largest single answer (a list of
// 64 items in ASCII) is some 40 kB.
constexpr size_t kMaxAnswerBytes = 1 << 20;
// The deepest header of the table has five nodes. Relative headers chained across the units of a
// line would otherwise grow the path without limit.
constexpr size_t kMaxHeaderNodes = 8;
// Checked after the inherited path has been put in front, so it limits the expanded header and not
// just what was received.
constexpr size_t kMaxHeaderLength = 128;

// Standard event bits that an error sets, by its hundreds.
unsigned EventBitOf(int code)
{
    // The tests run from the most negative hundreds upward because each one also covers the codes
    // below it: -410 would pass the -300 test too. So -350 gives 0x08, -222 gives 0x10 and -113
    // falls through to 0x20.
    if (code <= -400) return 0x04;  // query error
    if (code <= -300) return 0x08;  // device-dependent error
    if (code <= -200) return 0x10;  // execution error
    return 0x20;                    // command error
}

bool Exists(const Row& row, const Model& model)
{
    // A row with no option bits needs only the model bit.
    return (row.models & model.bit) && (row.options == 0 || model.Has(row.options));
}

// A row that takes a set but no query keeps nothing; its parsed value only travels on to Act.
bool Stored(const Row& row) { return row.kind != Kind::Action && (row.access & kQuery); }

// The rows of a family that the instrument itself reads: the update clock, the measurement and
// the range actions.
struct FamilyHeaders {
    const char* rate;
    const char* mode;
    const char* crestFactor;
    const char* voltageRange;
    const char* voltageAuto;
    const char* currentRange;
    const char* currentAuto;
    const char* harmonicDisplay;
};

// Each text must equal the table's header character for character, brackets and case included,
// since RowIndex compares with strcmp. A header the model lacks gives row -1, which Get reads as
// 0.
const FamilyHeaders kVQ51Headers = {"RATE", "[INPut]:MODE", "[INPut]:CFACtor", "[INPut]:VOLTage:RANGe",
                                    "[INPut]:VOLTage:AUTO", "[INPut]:CURRent:RANGe", "[INPut]:CURRent:AUTO",
                                    "HARMonics:DISPlay[:STATe]"};
const FamilyHeaders kVQ14Headers = {"SAMPle:RATE", "CONFigure:MODE", "CONFigure:CFACtor", "CONFigure:VOLTage:RANGe",
                                    "CONFigure:VOLTage:AUTO", "CONFigure:CURRent:RANGe", "CONFigure:CURRent:AUTO",
                                    "HARMonics[:STATe]"};

// The VQ70 has no input mode and no harmonic display; its ranges are set on every element.
const FamilyHeaders kVQ70Headers = {"RATE", "[INPut]:MODE", "[INPut]:CFACtor", "[INPut]:VOLTage:RANGe[:ELEMent<x>]",
                                    "[INPut]:VOLTage:AUTO", "[INPut]:CURRent:RANGe[:ELEMent<x>]",
                                    "[INPut]:CURRent:AUTO", "HARMonics:DISPlay[:STATe]"};

const FamilyHeaders& HeadersOf(const Model& model)
{
    return model.InVQ14Family() ? kVQ14Headers : model.IsVQ70() ? kVQ70Headers : kVQ51Headers;
}

}  // namespace

Instrument::Instrument(const Model& model, int number, std::unique_ptr<DataSource> source)
    : model_(model), number_(number), source_(std::move(source))
{
    // The interface and status rows are filled here too, unlike on "*RST". This must come before
    // NewReading, as RangeInUse fetches the range settings with at(), which throws on a missing
    // key.
    ResetRows(false);
    // With next_ set to now, the first Tick that gets the lock makes a reading without waiting an
    // interval.
    start_ = next_ = Clock::now();
    NewReading(0);
}

// Families write some headers alike: the row is the model's.
int Instrument::RowIndex(const char* header) const
{
    // The position found here is half of the settings key, so settings and stored panels are tied
    // to the order of the table while the program runs.
    const std::vector<Row>& rows = CommandRows();
    for (size_t r = 0; r < rows.size(); ++r)
        if (std::strcmp(rows[r].header, header) == 0 && (rows[r].models & model_.bit)) return static_cast<int>(r);
    return -1;
}

// Returns the first number of a setting, or 0 when the model has no such setting. Callers rely on
// this to ask for headers without first checking the model.
int Instrument::Get(const char* header, int suffix) const
{
    const auto it = settings_.find({RowIndex(header), suffix});
    return it == settings_.end() || it->second.n.empty() ? 0 : it->second.n[0];
}

// For settings where 0 would be the wrong answer on a model without the row, such as the last
// waveform point.
int Instrument::GetOr(const char* header, int fallback) const
{
    return RowIndex(header) < 0 ? fallback : Get(header);
}

// Writes straight into the map: no parsing, no lock on running integration and no action, so an
// action can call it without triggering another.
void Instrument::Set(const char* header, int value, int suffix)
{
    settings_[{RowIndex(header), suffix}] = Value{{value}};
}

int Instrument::CrestFactor() const
{
    // Position 0 of the choice is crest factor 3, any other position is 6. A missing setting also
    // counts as 3, which the first ResetRows needs: it builds a context before this row has been
    // stored.
    const auto it = settings_.find({RowIndex(HeadersOf(model_).crestFactor), 1});
    return it == settings_.end() || it->second.n[0] == 0 ? 3 : 6;
}

// Gathers the settings that change how a value is read or written. It is built anew for each use,
// so a change of crest factor or display takes effect with the next parse or format.
KindContext Instrument::Context(int suffix) const
{
    constexpr int kExponential = 1;  // position of EXPonent among the averaging types
    return KindContext{model_, CrestFactor(), suffix, Get("COMMunicate:VERBose") != 0,
                       Get(HeadersOf(model_).harmonicDisplay) != 0,
                       GetOr("MEASure:AVERaging:TYPE", 0) == kExponential};
}

std::vector<int> Instrument::Suffixes(const Row& row) const
{
    // A row without suffix is stored under 1, the suffix HeaderMatch holds when the header carries
    // none, so both sides form the same key.
    std::vector<int> suffixes;
    switch (row.suffix) {
    case Suffix::None: suffixes.push_back(1); break;
    case Suffix::Element:
        // Elements count from 0 in the model and from 1 in headers. A model with elements 0 and 2
        // yields suffixes 1 and 3, so the list may have gaps and must not be treated as a plain
        // range.
        for (int e = 0; e < 3; ++e)
            if (model_.HasElement(e)) suffixes.push_back(e + 1);
        break;
    case Suffix::Count:
        for (int s = 1; s <= row.suffixMax; ++s) suffixes.push_back(s);
        break;
    case Suffix::DAChannel:
        for (int s = 1; s <= model_.DAChannels(); ++s) suffixes.push_back(s);
        break;
    }
    return suffixes;
}

bool Instrument::SuffixValid(const Row& row, int suffix) const
{
    const std::vector<int> suffixes = Suffixes(row);
    return std::find(suffixes.begin(), suffixes.end(), suffix) != suffixes.end();
}

void Instrument::ResetRows(bool keepInterface)
{
    const std::vector<Row>& rows = CommandRows();
    for (size_t r = 0; r < rows.size(); ++r) {
        // Rows the model or its options lack get no key at all, so presence in the map means that
        // the setting exists.
        if (!Stored(rows[r]) || !Exists(rows[r], model_)) continue;
        if (keepInterface && (rows[r].access & kKeep)) continue;
        for (int suffix : Suffixes(rows[r]))
            settings_[{static_cast<int>(r), suffix}] = DefaultValue(rows[r], Context(suffix));
    }
}

// Clears the integration along with the settings. Queued errors, event registers and stored panels
// stay as they are, and dropping the integrating bit may itself latch an event if its filter lets
// falling edges through.
void Instrument::Reset()
{
    ResetRows(true);
    integState_ = IntegState::Reset;
    integSeconds_ = 0;
    std::memset(integ_, 0, sizeof integ_);
    SetCondition(kConditionIntegrating, false);
}

// After the crest factor or a recalled panel changed, ranges are looked up again among the rows
// now in force; a range that no longer exists falls back to its default.
void Instrument::Revalidate()
{
    const std::vector<Row>& rows = CommandRows();
    for (auto& [key, value] : settings_) {
        const Row& row = rows[key.first];
        // Only these kinds depend on the crest factor or the averaging type; other values keep
        // their meaning and are left alone.
        if (row.kind != Kind::Range && row.kind != Kind::RangeList && row.kind != Kind::Jump &&
            !DependsOnAveraging(row))
            continue;
        const KindContext context = Context(key.second);
        // The value goes through its text form: written out, then parsed under the context now in
        // force. The text needs a variable of its own because SplitParameters returns views into
        // it. Values are replaced in place and no key is added, so the loop over the map stays
        // valid.
        const std::string text = FormatValue(row, context, value);
        Value renewed;
        value = ParseValue(row, context, SplitParameters(text), renewed) == 0 ? renewed : DefaultValue(row, context);
    }
}

void Instrument::PushError(int code)
{
    // With 30 errors queued, the next one turns the 30th into the overflow code and its own code
    // is lost from the queue, though its event bit is still set below.
    if (static_cast<int>(errors_.size()) >= kMaxErrors)
        errors_.back() = kQueueOverflow;
    else
        errors_.push_back(code);
    esr_ |= EventBitOf(code);
}

void Instrument::SetCondition(unsigned bits, bool on)
{
    const unsigned before = condition_;
    condition_ = on ? condition_ | bits : condition_ & ~bits;
    // Only bits that really changed are looked at, so raising a bit that is already up latches
    // nothing.
    const unsigned changed = before ^ condition_;
    for (int bit = 0; bit < 16; ++bit) {
        if (!(changed >> bit & 1)) continue;
        // Filters are numbered from 1 and bits from 0: bit 0 uses filter 1. Position 3, NEVer,
        // matches neither test below, so such a bit changes in condition_ without leaving a trace
        // in eesr_.
        const int filter = Get("STATus:FILTer<x>", bit + 1);  // RISE, FALL, BOTH, NEVer
        const bool rising = condition_ >> bit & 1;
        if ((rising && (filter == 0 || filter == 2)) || (!rising && (filter == 1 || filter == 2)))
            eesr_ |= 1u << bit;
    }
    events_.notify_all();
}

unsigned Instrument::StatusByte() const
{
    unsigned stb = 0;
    if (!errors_.empty()) stb |= 0x04;
    if (eesr_ & static_cast<unsigned>(Get("STATus:EESE"))) stb |= 0x08;
    if (esr_ & static_cast<unsigned>(Get("*ESE"))) stb |= 0x20;
    // The summary bit comes last because it is formed from the bits gathered above. An error in
    // the queue with "*SRE" at 4 gives 0x04 and 0x40, answered as 68.
    if (stb & static_cast<unsigned>(Get("*SRE"))) stb |= 0x40;
    return stb;
}

std::string Instrument::Execute(std::string_view line)
{
    // Held for the whole message, so a reading cannot change between two queries of one line; the
    // exception is the event wait in Act, which releases it.
    std::unique_lock<std::mutex> lock(mutex_);
    // The header path lives for one message, so every line starts again at the root.
    std::string path;
    std::string answer;
    bool any = false;
    for (std::string_view unit : SplitUnits(line)) {
        const UnitResult result = ExecuteUnit(unit, path, lock);
        // An error is queued and the following units still run.
        if (result.error) PushError(result.error);
        if (!result.answered) continue;
        // The 1 is for the separator, counted even before the first answer.
        if (answer.size() + result.answer.size() + 1 > kMaxAnswerBytes) {
            // The output queue is full: as an instrument does, it reports the overflow and drops
            // the rest of the message.
            PushError(kQueueOverflow);
            break;
        }
        // A flag is used instead of testing for an empty text, so an answer that is itself empty
        // still gets its separator.
        answer += (any ? ";" : "") + result.answer;
        any = true;
    }
    return answer;
}

// Runs a single unit from the root and hands its error back to the caller, without queueing it or
// setting an event bit. An answer is dropped.
int Instrument::Configure(std::string_view command)
{
    std::unique_lock<std::mutex> lock(mutex_);
    std::string path;
    return ExecuteUnit(command, path, lock).error;
}

Instrument::UnitResult Instrument::ExecuteUnit(std::string_view unit, std::string& path,
                                               std::unique_lock<std::mutex>& lock)
{
    UnitResult result;
    size_t blank = 0;
    while (blank < unit.size() && unit[blank] != ' ' && unit[blank] != '\t') ++blank;
    // A copy, because the question mark is taken off and the path put in front.
    std::string header(unit.substr(0, blank));
    const std::vector<std::string_view> params = SplitParameters(unit.substr(blank));
    const bool query = !header.empty() && header.back() == '?';
    if (query) header.pop_back();
    if (header.empty()) return UnitResult{kSyntaxError};

    // A unit without a leading colon continues the path of the one before it.
    if (header.front() != '*') {
        // After "INP:VOLT:RANG" the path is ":INP:VOLT", so a following "AUTO" becomes
        // ":INP:VOLT:AUTO". The stored path already starts with a colon, so the next line adds
        // none.
        if (header.front() != ':' && !path.empty()) header = path + ":" + header;
        if (header.front() != ':') header.insert(header.begin(), ':');
    }
    // Tested before the path is updated, so an oversized header cannot become the path of the next
    // unit.
    if (header.size() > kMaxHeaderLength ||
        static_cast<size_t>(std::count(header.begin(), header.end(), ':')) > kMaxHeaderNodes)
        return UnitResult{kUndefinedHeader};
    // Everything before the last node is kept, even if the header then matches no row. For ":RATE"
    // that is empty, which puts the next unit at the root. Common commands such as "*ESE" leave
    // the path untouched, so they can stand between relative headers.
    if (header.front() != '*') path = header.substr(0, header.rfind(':'));

    HeaderMatch match;
    if (!FindRow(header, model_.bit, match)) return UnitResult{kUndefinedHeader};
    const Row& row = CommandRows()[match.row];
    // A missing option and a query of a set-only header give the same error as an unknown header.
    if (!Exists(row, model_) || !(row.access & (query ? kQuery : kSet))) return UnitResult{kUndefinedHeader};
    if ((match.all && query) || (!match.all && !SuffixValid(row, match.suffix))) return UnitResult{kSuffixOutOfRange};

    if (query) {
        if (row.kind == Kind::Action) {
            // A query passes an empty Value, so an action that can be reached here must not read
            // value.n.
            result.error = Act(row, true, Value{}, params, result.answer, lock);
        } else if (!params.empty()) {
            result.error = kParameterNotAllowed;
        } else if (row.access & kRangeInUse) {
            // Under automatic range the stored row is not the one measuring, so the range is
            // worked out from the latest reading.
            result.answer = FormatValue(row, Context(match.suffix), Value{{RangeInUse(RangeInputOf(row), reading_)}});
        } else {
            // The checks above guarantee that ResetRows created this key, so the lookup does not
            // add an empty value.
            result.answer = FormatValue(row, Context(match.suffix), settings_[{match.row, match.suffix}]);
        }
        if (result.error) return result;
        if (Get("COMMunicate:HEADer") && row.header[0] != '*')
            result.answer = AnswerHeader(row, match.suffix, Get("COMMunicate:VERBose") != 0) + " " + result.answer;
        result.answered = true;
        return result;
    }

    // Only running integration blocks the set; a stopped or timed-up one does not.
    if ((row.access & kIntegLock) && integState_ == IntegState::Running) return UnitResult{kSettingsConflict};
    // Parsing works on a copy that starts from the stored value, so a rejected parameter leaves
    // the setting as it was. The ":ALL" form has no single stored value to start from and begins
    // empty.
    Value value = Stored(row) && !match.all ? settings_[{match.row, match.suffix}] : Value{};
    if (const int error = ParseValue(row, Context(match.suffix), params, value)) return UnitResult{error};
    // Stored before the action runs, because Revalidate must see the new crest factor or averaging
    // type in the map.
    if (Stored(row))
        for (int suffix : match.all ? Suffixes(row) : std::vector<int>{match.suffix})
            settings_[{match.row, suffix}] = value;
    if (row.action != Action::None) result.error = Act(row, false, value, params, result.answer, lock);
    return result;
}

int Instrument::Act(const Row& row, bool query, const Value& value, const std::vector<std::string_view>& params,
                    std::string& answer, std::unique_lock<std::mutex>& lock)
{
    switch (row.action) {
    case Action::Idn:
        // The serial number is built from the instrument's number: 0 gives SIM91001, 2 gives
        // SIM91003.
        answer = std::string("VQSIM,") + model_.name + ",SIM" + std::to_string(91001 + number_) + ",F1.02";
        return 0;
    case Action::Opt:
        answer = model_.optionText;
        return 0;
    case Action::Rst:
        Reset();
        return 0;
    // Empties the queue and both event registers; condition_ describes the present state and is
    // kept.
    case Action::Cls:
        errors_.clear();
        esr_ = 0;
        eesr_ = 0;
        return 0;
    case Action::Esr:
        answer = std::to_string(esr_);
        // Reading clears the register, so each event is reported once.
        esr_ = 0;
        return 0;
    case Action::Stb:
        answer = std::to_string(StatusByte());
        return 0;
    case Action::Opc:
        // Units run one after another to completion, so by the time this is reached earlier
        // operations are done; "*WAI" has nothing to wait for, for the same reason.
        if (query)
            answer = "1";
        else
            esr_ |= 0x01;
        return 0;
    case Action::Wai:
        return 0;
    case Action::Tst:
        answer = "0";
        return 0;
    case Action::StatusError: {
        // Errors leave the queue oldest first, one per query, and an empty queue answers the
        // no-error code.
        const int code = errors_.empty() ? kNoError : errors_.front();
        if (!errors_.empty()) errors_.pop_front();
        answer = std::to_string(code);
        if (Get("STATus:QMESsage")) answer += std::string(",\"") + ErrorText(code) + "\"";
        return 0;
    }
    case Action::Eesr:
        answer = std::to_string(eesr_);
        eesr_ = 0;
        return 0;
    case Action::Condition:
        answer = std::to_string(condition_);
        return 0;
    case Action::CommWait: {
        // Waits for one of the extended events, at most one update interval.
        const unsigned mask = static_cast<unsigned>(value.n[0]);
        // The wait releases the mutex, which lets Tick make the reading whose event ends it; other
        // callers can also change settings meanwhile. An event that is already latched returns at
        // once, and so does a closed instrument. Running out of time is not an error, and the
        // event bits stay set for a later query.
        events_.wait_until(lock, Clock::now() + std::chrono::milliseconds(IntervalLocked()),
                           [&] { return (eesr_ & mask) != 0 || closing_; });
        return 0;
    }
    case Action::IntegStart:
        // Starting from the stopped state carries on with the accumulated values, since nothing is
        // cleared here. After the timer has run out, a reset has to come first.
        if (integState_ == IntegState::Running || integState_ == IntegState::TimeUp) return kSettingsConflict;
        integState_ = IntegState::Running;
        SetCondition(kConditionIntegrating, true);
        return 0;
    case Action::IntegStop:
        if (integState_ != IntegState::Running) return kSettingsConflict;
        integState_ = IntegState::Stopped;
        SetCondition(kConditionIntegrating, false);
        return 0;
    case Action::IntegReset:
        if (integState_ == IntegState::Running) return kSettingsConflict;
        integState_ = IntegState::Reset;
        integSeconds_ = 0;
        std::memset(integ_, 0, sizeof integ_);
        return 0;
    case Action::IntegState:
        answer = IntegStateText();
        return 0;
    case Action::StorePanel: {
        std::map<Key, Value>& panel = panels_[value.n[0]];
        // Emptied first so that a panel holds exactly the settings of its last store.
        panel.clear();
        for (const auto& [key, stored] : settings_)
            if (!(CommandRows()[key.first].access & kKeep)) panel[key] = stored;
        return 0;
    }
    case Action::RecallPanel: {
        const auto it = panels_.find(value.n[0]);
        if (it == panels_.end()) return kExecutionError;
        // Laid over the present settings, so the interface and status values that a panel leaves
        // out survive. The rows' own actions do not run; Revalidate then checks the ranges against
        // the recalled crest factor.
        for (const auto& [key, stored] : it->second) settings_[key] = stored;
        Revalidate();
        return 0;
    }
    case Action::DAPreset: {
        // NORMal puts the channels back to their defaults, INTEGrate onto WP, WPp, WPm, q, qp, qm.
        constexpr int kFirstIntegrationItem = 9;
        const int item = RowIndex("AOUTput:CHANnel<x>");
        // The remainder repeats the six items on models with more channels: channel 1 gets item 9,
        // channel 6 gets 14 and channel 7 gets 9 again.
        for (int channel = 1; channel <= model_.DAChannels(); ++channel)
            settings_[{item, channel}] = value.n[0] == 0 ? DefaultValue(CommandRows()[item], Context(channel))
                                                         : Value{{kFirstIntegrationItem + (channel - 1) % 6, 0, -1}};
        return 0;
    }
    case Action::Bind:
        return 0;
    case Action::CrestFactor:
    case Action::AveragingType:
        Revalidate();
        return 0;
    case Action::VoltageRange:
    case Action::CurrentRange: {
        // A fixed range switches automatic range off, the AUTO range on.
        const bool voltage = row.action == Action::VoltageRange;
        int count = 0;
        const RangeRow* table = RangeTable(voltage ? RangeInput::Voltage : RangeInput::Current, &count);
        const FamilyHeaders& headers = HeadersOf(model_);
        Set(voltage ? headers.voltageAuto : headers.currentAuto, (table[value.n[0]].flags & kRangeAuto) ? 1 : 0);
        return 0;
    }
    case Action::WaveHold:
        // Copies the whole reading so that waveform queries keep answering from it while new
        // readings arrive. Switching on again takes a fresh copy; switching off only makes the
        // queries read the live one.
        if (value.n[0]) heldWave_ = reading_;
        return 0;
    case Action::VoltageMeasuredRange:
    case Action::CurrentMeasuredRange: {
        const bool voltage = row.action == Action::VoltageMeasuredRange;
        const RangeInput input = voltage ? RangeInput::Voltage : RangeInput::Current;
        const int index = RangeInUse(input, reading_);
        int count = 0;
        const RangeRow& range = RangeTable(input, &count)[index];
        // Only current ranges of the external sensor get the prefix.
        answer = std::string(!voltage && (range.flags & (kRangeEX1 | kRangeEX2)) ? "EXT," : "") + range.text;
        return 0;
    }
    case Action::NumericValues:
    case Action::ListValues:
    case Action::Prime:
    case Action::WaveSend:
        return ActOnData(row, params, answer);
    case Action::None:
        break;
    }
    return 0;
}

// An optional item number of a value query: the whole list, or the one item asked for.
static int ItemSpan(const std::vector<std::string_view>& params, int count, int* first, int* last)
{
    *first = 1;
    *last = count;
    if (params.empty()) return 0;
    const std::optional<double> item = ParseNumber(params[0]);
    // The limit is the number of items switched on, not the size of the table. The value is
    // compared as a double before the cast, so a huge number is refused without overflowing, and
    // 2.5 fails the last test.
    if (!item || *item < 1 || *item > count || *item != std::floor(*item)) return kDataOutOfRange;
    *first = *last = static_cast<int>(*item);
    return 0;
}

int Instrument::ActOnData(const Row& row, const std::vector<std::string_view>& params, std::string& answer)
{
    if (params.size() > 1) return kParameterNotAllowed;
    std::vector<float> values;
    int first = 0, last = 0;
    switch (row.action) {
    case Action::NumericValues:
        if (const int error = ItemSpan(params, Get("NUMeric[:NORMal]:NUMber"), &first, &last)) return error;
        for (int item = first; item <= last; ++item) values.push_back(ItemValue(reading_, item));
        break;
    case Action::ListValues: {
        if (const int error = ItemSpan(params, Get("NUMeric:LIST:NUMber"), &first, &last)) return error;
        const int listRow = RowIndex("NUMeric:LIST:ITEM<x>");
        for (int item = first; item <= last; ++item) {
            const Value& list = settings_[{listRow, item}];
            // An unassigned item, or a function with no harmonics, still fills all its slots with
            // the no-data value. The length of the answer thus depends only on how many items were
            // asked for.
            const int harmonic = list.n[0] < 0 ? -1 : ListHarmonic(list.n[0]);
            for (int slot = 0; slot < kHarmSlots; ++slot)
                values.push_back(harmonic < 0 ? kNoData : reading_.harm[std::max(list.n[1], 0)][harmonic][slot]);
        }
        break;
    }
    case Action::Prime: {
        if (params.empty()) return kMissingParameter;
        const std::optional<double> mask = ParseNumber(params[0]);
        const unsigned allowed = kPlainGroups | (model_.Has(kOptG5) ? kHarmGroups : 0u);
        // The limits are tested before the conversion, since casting a negative or oversized
        // double to unsigned is undefined. A mask with even one group the model lacks is refused
        // as a whole.
        if (!mask || *mask < 1 || *mask > 0xFFFF || *mask != std::floor(*mask) ||
            (static_cast<unsigned>(*mask) & ~allowed))
            return kIllegalParameterValue;
        // PrimeSlots returns pointers into the reading, the ranges and the items, so all three are
        // local copies that outlive the loop, and the item list is complete before the pointers
        // are taken.
        Reading copy = reading_;
        std::array<float, 6> ranges = RangeGroup(reading_);
        std::vector<float> items;
        for (int item = 1; item <= kNormalItems; ++item) items.push_back(ItemValue(reading_, item));
        for (float* slot : PrimeSlots(copy, ranges, items, static_cast<unsigned>(*mask), model_))
            values.push_back(*slot);
        break;
    }
    default: {
        if (!params.empty()) return kParameterNotAllowed;
        // A model without the window, observation time or byte order settings sends every point of
        // the default observation, most significant byte first.
        const int start = GetOr("WAVeform:STARt", 0), end = GetOr("WAVeform:END", kWavePoints - 1);
        // The two ends are separate settings, so their order can only be judged when the data is
        // asked for.
        if (start > end) return kSettingsConflict;
        const Reading& source = Get("WAVeform:HOLD") ? heldWave_ : reading_;
        values = WaveSamples(source, Get("WAVeform:TRACe"), GetOr("WAVeform:OBServe", kDefaultObserveMs), start, end);
        ++served_;
        answer = FloatData(values, Get("WAVeform:FORMat") == 1, GetOr("WAVeform:BYTeorder", 1) == 1);
        return 0;
    }
    }
    // Counted only when an answer is produced; the error returns above skip it. These answers
    // follow the numeric format and are sent most significant byte first, while waveforms have
    // settings of their own.
    ++served_;
    answer = FloatData(values, Get("NUMeric:FORMat") == 1, true);
    return 0;
}

std::string Instrument::FloatData(const std::vector<float>& values, bool binary, bool bigEndian) const
{
    if (!binary) {
        std::string text;
        for (size_t i = 0; i < values.size(); ++i) text += (i ? "," : "") + FormatNumber(values[i], 4);
        return text;
    }
    // The block starts with "#", the number of digits in the length, then the length in bytes: 64
    // values make 256 bytes and the prefix "#3256".
    const std::string length = std::to_string(values.size() * 4);
    std::string block = "#" + std::to_string(length.size()) + length;
    for (float value : values) {
        unsigned char bytes[4];
        std::memcpy(bytes, &value, 4);  // the host is little-endian
        // In memory byte 3 is the most significant, so it goes first for big-endian. The value 1.0
        // is sent as 3F 80 00 00, or as 00 00 80 3F the other way round.
        for (int i = 0; i < 4; ++i) block += static_cast<char>(bytes[bigEndian ? 3 - i : i]);
    }
    return block;
}

std::string Instrument::IntegStateText() const
{
    // Both lists are indexed by the state's number and must keep the order of the IntegState
    // enumerators.
    static const char* const kShort[] = {"RES", "STAR", "STOP", "ERR", "TIM"};
    static const char* const kLong[] = {"RESET", "START", "STOP", "ERROR", "TIMEUP"};
    const int state = static_cast<int>(integState_);
    return Get("COMMunicate:VERBose") ? kLong[state] : kShort[state];
}

int Instrument::IntervalLocked() const
{
    const char* header = HeadersOf(model_).rate;
    // A choice of "0.25" becomes 250. Rounding keeps a product that lands just below a whole
    // number from losing a millisecond. The rate row must exist for the model, as its index goes
    // into the table unchecked.
    const std::optional<double> seconds = ParseNumber(ChoiceText(CommandRows()[RowIndex(header)], Get(header)));
    return seconds ? static_cast<int>(std::lround(*seconds * 1000)) : kAutoRateMs;
}

// For callers outside the lock. Code that already holds mutex_ must use IntervalLocked, because a
// std::mutex cannot be locked twice by one thread.
int Instrument::UpdateIntervalMs() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return IntervalLocked();
}

void Instrument::Close()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so that a waiting command cannot miss it between its test and falling
    // asleep.
    closing_ = true;
    events_.notify_all();
}

unsigned Instrument::Readings() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return readings_;
}

unsigned Instrument::BlocksServed() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return served_;
}

void Instrument::Tick(Clock::time_point now)
{
    // One clock serves every instrument: while a long message holds this one, the others go on
    // and this one catches up at a later step.
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    if (!lock || now < next_) return;
    const auto interval = std::chrono::milliseconds(IntervalLocked());
    next_ += interval;
    // Adding the interval to the due time keeps a steady rhythm despite small delays, and a long
    // delay skips the missed steps instead of making them up. With 200 ms and a due time of 1000,
    // a tick at 1050 sets 1200, and one at 1450 sets 1650.
    if (next_ <= now) next_ = now + interval;
    // While the numeric hold is on the instrument keeps its values and signals no update.
    if (Get("HOLD")) return;
    NewReading(interval.count() / 1000.0);
}

void Instrument::NewReading(double dtSeconds)
{
    sourceSeconds_ += dtSeconds;
    // The order matters: the source fills in the measured values, Integrate adds them up, and
    // Finish copies the totals back, so a reading includes its own share.
    source_->Next(reading_, sourceSeconds_);
    Integrate(dtSeconds);
    Finish(reading_);
    ++readings_;
    // Raised and dropped at once, giving the filters both edges; RISE and FALL each latch one
    // event per reading, and the values are complete by then.
    SetCondition(kConditionUpdating, true);
    SetCondition(kConditionUpdating, false);
}

void Instrument::Integrate(double dt)
{
    if (integState_ != IntegState::Running) return;
    integSeconds_ += dt;
    for (int e = 0; e < kElementSlots; ++e) {
        const float p = reading_.func[e][fP], i = reading_.func[e][fIrms] != kNoData ? reading_.func[e][fIrms] : reading_.func[e][fI];
        if (p != kNoData) {
            // Watts times seconds over 3600 gives watt-hours: 100 W for 0.25 s adds about 0.0069.
            // Slot 0 takes the signed sum, slot 1 the positive and slot 2 the negative share;
            // slots 3 to 5 do the same for current.
            integ_[e][0] += p * dt / 3600;
            integ_[e][p >= 0 ? 1 : 2] += p * dt / 3600;
        }
        if (i != kNoData) {
            integ_[e][3] += i * dt / 3600;
            integ_[e][i >= 0 ? 4 : 5] += i * dt / 3600;
        }
    }
    const int timer = RowIndex("INTEGrate:TIMer");
    const std::vector<int>& hms = settings_[{timer, 1}].n;
    const double limit = hms[0] * 3600.0 + hms[1] * 60.0 + hms[2];
    // A timer of 0:0:0 means no limit. A setting of 1, 30, 0 ends after 5400 seconds.
    if (limit <= 0 || integSeconds_ < limit) return;
    if (Get("INTEGrate:MODE") == 1) {
        // Continuous integration starts over at every timer period.
        integSeconds_ = 0;
        std::memset(integ_, 0, sizeof integ_);
        return;
    }
    // The last step may pass the limit, so the elapsed time is set back to read exactly the timer
    // value.
    integSeconds_ = limit;
    integState_ = IntegState::TimeUp;
    SetCondition(kConditionIntegrating, false);
}

static float RangeValue(RangeInput input, int index)
{
    int count = 0;
    return RangeTable(input, &count)[index].value;
}

// Completes a reading with what the instrument itself adds: the quantities of the input mode,
// ranges, integration and MATH.
void Instrument::Finish(Reading& reading) const
{
    const int mode = Get(HeadersOf(model_).mode);  // RMS, VMEan, DC
    const float voltageRange = RangeValue(RangeInput::Voltage, RangeInUse(RangeInput::Voltage, reading));
    const float currentRange = RangeValue(RangeInput::Current, RangeInUse(RangeInput::Current, reading));
    for (int e = 0; e < kElementSlots; ++e) {
        float(&f)[kFunctionCount] = reading.func[e];
        // The mode is added to the function number, so the three voltage quantities must follow
        // one another in the order of the mode choices, and likewise for current. Without a value
        // for that mode, what the source delivered is kept.
        if (f[fUrms + mode] != kNoData) f[fU] = f[fUrms + mode];
        if (f[fIrms + mode] != kNoData) f[fI] = f[fIrms + mode];
        f[fUrange] = voltageRange;
        f[fIrange] = currentRange;
        f[fTime] = static_cast<float>(integSeconds_);
        for (int k = 0; k < 6; ++k) f[fWh + k] = static_cast<float>(integ_[e][k]);
    }
    // Comes after the loop because it works on completed values; the one result is then copied to
    // every element slot.
    const float math = MathValue(reading);
    for (auto& f : reading.func) f[fMath] = math;
}

float Instrument::MathValue(const Reading& reading) const
{
    const int math = Get("MATH");  // position in the MATH list of the command table
    auto crest = [&](int element, int quantity) {
        const float(&f)[kFunctionCount] = reading.func[element];
        const float rms = f[quantity == 0 ? fUrms : fIrms];
        // The larger of the two peaks by magnitude counts: peaks of 141 and -150 with an rms of
        // 100 give 1.5.
        const float high = std::max(std::fabs(f[quantity == 0 ? fUpp : fIpp]), std::fabs(f[quantity == 0 ? fUmp : fImp]));
        return rms > 0 && rms != kNoData ? high / rms : kNoData;
    };
    auto average = [&](int element) {
        // Watt-hours times 3600 over the elapsed seconds is the mean power; before any integration
        // time has passed, the momentary power stands in.
        return integSeconds_ > 0 ? static_cast<float>(integ_[element][0] * 3600 / integSeconds_) : reading.func[element][fP];
    };
    if (math == 0) {
        const int last = model_.HasElement(2) ? 2 : 1;
        // Power of the last element as a percentage of the first: 80 W against 100 W gives 80. A
        // first element at zero or below gives no data, which also avoids the division by zero.
        return reading.func[0][fP] > 0 ? 100 * reading.func[last][fP] / reading.func[0][fP] : kNoData;
    }
    // Positions 1 to 6 run through the elements in pairs, voltage before current: 4 gives element
    // 1 and current. From 13 on, the position less 13 is the element.
    if (math <= 6) return crest((math - 1) / 2, (math - 1) % 2);
    if (math >= 13) return average(math - 13);
    return kNoData;  // the arithmetic functions need operands that this instrument does not set up
}

float Instrument::ItemValue(const Reading& reading, int item) const
{
    // A reading that brings its own item list is answered from it, whatever the item settings say.
    // Items count from 1, and the caller keeps the number within the list.
    if (!reading.items.empty()) return reading.items[item - 1];
    const auto it = settings_.find({RowIndex("NUMeric[:NORMal]:ITEM<x>"), item});
    if (it == settings_.end() || it->second.n[0] < 0) return kNoData;
    // The VQ70 numbers its functions differently, so its number is translated before the slot is
    // looked up.
    const int function = model_.IsVQ70() ? VQ70FunctionSource(it->second.n[0]) : it->second.n[0];
    const float* slot = ItemSlot(reading, function, it->second.n[1], it->second.n[2]);
    return slot ? *slot : kNoData;
}

int Instrument::ListHarmonic(int function) const
{
    if (!model_.IsVQ70()) return ListFunctionToHarm(function);
    const int source = VQ70FunctionSource(function) - kFirstHarmFunction;
    // Anything outside the harmonic functions becomes -1, which ActOnData turns into no data.
    return source >= 0 && source < kHarmFunctionCount ? source : -1;
}

// The range row that measures now: the fixed range, or under automatic range the smallest range
// that holds the largest element's value.
int Instrument::RangeInUse(RangeInput input, const Reading& reading) const
{
    const bool voltage = input == RangeInput::Voltage;
    const FamilyHeaders& headers = HeadersOf(model_);
    // Suffix 1 stands for the whole instrument, also on the VQ70 where each element has its own
    // range setting.
    const int fixed = settings_.at({RowIndex(voltage ? headers.voltageRange : headers.currentRange), 1}).n[0];
    int count = 0;
    const RangeRow* table = RangeTable(input, &count);
    const bool external = !voltage && (table[fixed].flags & (kRangeEX1 | kRangeEX2));
    // External sensor ranges stay fixed even while the automatic setting is on.
    if (external || !Get(voltage ? headers.voltageAuto : headers.currentAuto)) return fixed;
    float largest = 0;
    for (int e = 0; e < 3; ++e) {
        const float value = reading.func[e][voltage ? fUrms : fIrms];
        if (model_.HasElement(e) && value != kNoData) largest = std::max(largest, std::fabs(value));
    }
    int best = -1;
    for (int i = 0; i < count; ++i) {
        if (!RangeAllowed(input, i, model_, CrestFactor())) continue;
        const bool holds = table[i].value >= largest;
        // Works in any table order: a range that holds the value replaces one that does not or a
        // larger one that does, and while none holds, the largest is kept. With 15, 30 and 60, a
        // value of 20 ends at 30, 40 ends at 60, and 100 also ends at 60.
        if (best < 0 || (holds && (table[best].value < largest || table[i].value < table[best].value)) ||
            (!holds && table[best].value < largest && table[i].value > table[best].value))
            best = i;
    }
    // If the model and crest factor allow no range at all, the stored one is used.
    return best < 0 ? fixed : best;
}

std::array<float, 6> Instrument::RangeGroup(const Reading& reading) const
{
    const int current = RangeInUse(RangeInput::Current, reading);
    int count = 0;
    const bool external = RangeTable(RangeInput::Current, &count)[current].flags & (kRangeEX1 | kRangeEX2);
    const FamilyHeaders& headers = HeadersOf(model_);
    // Two groups of three, voltage then current: automatic flag, external flag, range value.
    // Voltage has no external input, hence the constant 0. PrimeSlots receives the array as it
    // stands, so the order must be kept.
    return {static_cast<float>(Get(headers.voltageAuto)), 0.0f,
            RangeValue(RangeInput::Voltage, RangeInUse(RangeInput::Voltage, reading)),
            static_cast<float>(Get(headers.currentAuto)), external ? 1.0f : 0.0f, RangeValue(RangeInput::Current, current)};
}

}  // namespace vqsim
