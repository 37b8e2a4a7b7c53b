// The instrument's command table: one row per command header, written in the manual's notation
// (upper case = short form, "[...]" = optional node, "<x>" = numeric suffix), with the kind of its
// parameter, allowed values, default, the models and options that have it, and, for the few
// commands that act rather than store, the action they trigger.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vqsim {

enum class Kind {
    Action,     // no stored value; the action answers or acts
    Choice,     // one of the "|"-separated mnemonics or numbers of `values`
    Bool,       // OFF/ON or 0/1, answered 0/1
    Int,        // integer within "min..max"
    Real,       // real within "min..max"
    Triple,     // hours (0..`values`), minutes, seconds
    Address,    // four bytes of an IPv4 address
    OrderSpan,  // lowest (0..1) and highest (1..50) harmonic order
    Range,      // a fixed range of input "V" or "I" (current ranges also in the "EXT,<range>" form)
    RangeList,  // "ALL" or ranges of input "V", "I" or "X" (external sensor)
    Jump,       // "OFF" or a range of input "V", "I" or "X"
    Item,       // an item of vocabulary "N" numeric, "L" list, "D"/"H" display, "A" D/A output,
                // "B" D/A output of the VQ14 family
    ModeItem,   // a display function of vocabulary "F" (the VQ14 family's), one per display mode:
                // the normal list, or the harmonic list while the harmonic display is on
};

enum class Suffix { None, Element, Count, DAChannel };

enum class Action {
    None,
    Idn, Opt, Rst, Cls, Esr, Stb, Opc, Wai, Tst,
    StatusError, Eesr, Condition, CommWait,
    IntegStart, IntegStop, IntegReset, IntegState,
    StorePanel, RecallPanel, DAPreset, Bind,
    NumericValues, ListValues, Prime, WaveSend,
    VoltageMeasuredRange, CurrentMeasuredRange,
    CrestFactor, AveragingType, VoltageRange, CurrentRange, WaveHold,
};

enum : unsigned {
    kSet = 0x1,        // the header takes a set
    kQuery = 0x2,      // the header takes a query
    kKeep = 0x4,       // "*RST" leaves the value alone (interface and status settings)
    kAllForm = 0x8,    // ":ALL" in place of the suffixed last node sets every suffix
    kIntegLock = 0x10, // refused while integration runs
    kAutoRange = 0x20, // a Range row that also takes "AUTO", which switches automatic range on
    kRangeInUse = 0x40, // a Range row whose query answers the range in use under automatic range
};

struct Row {
    const char* header;
    Kind kind;
    unsigned access;
    const char* values;
    const char* def;
    unsigned models;
    unsigned options;
    Suffix suffix;
    int suffixMax;  // for Suffix::Count
    Action action;
    const char* unit = "";  // the unit a numeric choice may carry ("0.50E+00S")
};

const std::vector<Row>& CommandRows();

// The result of matching a received header against the table.
struct HeaderMatch {
    int row = -1;
    int suffix = 1;    // the numeric suffix, 1 when the header carries none
    bool all = false;  // the ":ALL" form
};

// One node of a compiled header pattern.
struct PatternNode {
    std::string longForm;   // upper case
    std::string shortForm;  // upper case
    bool optional = false;
    bool suffix = false;
};

std::vector<PatternNode> CompilePattern(std::string_view notation);

// Matches the nodes of a received header ("INP:CURR:RANG", case free, without ":" or "?" at the
// ends) against one pattern. Fills the suffix; false when it does not match.
bool MatchPattern(const std::vector<PatternNode>& pattern, const std::vector<std::string>& nodes,
                  bool allowAll, HeaderMatch& match);

// Finds the row of a received header among the rows of the model `modelBit` (families share
// some headers with their own values). Returns false and leaves row -1 when no row has it.
bool FindRow(std::string_view header, unsigned modelBit, HeaderMatch& match);

// The header as the instrument writes it before an answer: short or long form, with suffix.
std::string AnswerHeader(const Row& row, int suffix, bool verbose);

}  // namespace vqsim
