/*
 * Holds the constant tables that describe each simulated model and the small lookups that read
 * them. A caller first finds its model by name; the bit, options and elements of that row then
 * decide which range rows apply to it. Ranges and vocabulary entries are addressed by their
 * position in a table, so a position means something only together with the table it came from.
 * The tables are constant and last as long as the program, so the lookups hand out pointers into
 * them that nobody frees. A failed lookup is answered with null, false, -1 or a stock text.
 */
#include "simulator/InstrumentTables.h"

#include <iterator>

namespace vqsim {

namespace {

// Options per model: every edition measures harmonics and talks Ethernet; sensors, D/A
// channels and the other interfaces differ so that each variant shows something of its own. The
// VQ14 family measures harmonics too; the VQ14 has the first sensor kind and the comparator, the
// VQ16 the second kind and twelve D/A channels.
const Model kModels[] = {
    {"VQ51", kVQ51, false, 0x1, kOptG5 | kOptEX1 | kOptDA4 | kOptC1 | kOptC7, "C1,C7,EX1,G5,DA4"},
    {"VQ51X", kVQ51X, false, 0x1, kOptG5 | kOptEX2 | kOptC2 | kOptC7, "C2,C7,EX2,G5"},
    {"VQ57", kVQ57, false, 0x5, kOptG5 | kOptEX2 | kOptDA12 | kOptC1 | kOptC7, "C1,C7,EX2,G5,DA12"},
    {"VQ58", kVQ58, false, 0x7, kOptG5 | kOptEX2 | kOptDA12 | kOptC1 | kOptC2 | kOptC7,
     "C1,C2,C7,EX2,G5,DA12"},
    {"VQ51N", kVQ51, true, 0x1, kOptG5 | kOptEX1 | kOptDA4 | kOptC1 | kOptC7, "C1,C7,EX1,G5,DA4"},
    {"VQ51NX", kVQ51X, true, 0x1, kOptG5 | kOptEX2 | kOptC2 | kOptC7, "C2,C7,EX2,G5"},
    {"VQ57N", kVQ57, true, 0x5, kOptG5 | kOptEX2 | kOptDA12 | kOptC1 | kOptC7, "C1,C7,EX2,G5,DA12"},
    {"VQ58N", kVQ58, true, 0x7, kOptG5 | kOptEX2 | kOptDA12 | kOptC1 | kOptC2 | kOptC7,
     "C1,C2,C7,EX2,G5,DA12"},
    // The VQ14 family names its options in words; the VQ16's type code is part of its name, which
    // "*IDN?" reports.
    {"VQ14", kVQ14, false, 0x1, kOptG5 | kOptEX1 | kOptCMP, "HARM,EXT1,CMP"},
    {"VQ16-481628", kVQ16_481628, false, 0x7, kOptG5 | kOptEX2 | kOptDA12, "HARM,EXT2,DA12"},
    {"VQ16-481617", kVQ16_481617, false, 0x7, kOptG5 | kOptEX2 | kOptDA12, "HARM,EXT2,DA12"},
    // The VQ70 with one, two and three elements: with harmonics and the sensor, and without options
    // ("0", as IEEE 488.2 has it).
    {"VQ70-481931", kVQ70_481931, false, 0x1, kOptG5 | kOptEX1, "G5,EX1"},
    {"VQ70-481942", kVQ70_481942, false, 0x3, 0, "0"},
    {"VQ70-481953", kVQ70_481953, false, 0x7, kOptG5 | kOptEX1, "G5,EX1"},
};

// Model bits of the range rows: the VQ51 and the VQ14 family, or the VQ14 family beside the VQ51
// models named. The VQ70 has ranges of its own, after them.
constexpr unsigned kAll = kVQ51Family | kVQ14Family;
// Meant to be combined with VQ51 bits in a row's model mask: 0x1 | k14 is 0x71, the VQ51 and the
// whole VQ14 family, while 0xD | k14 leaves out only the VQ51X (0x2) of those two families.
constexpr unsigned k14 = kVQ14Family;
// Not part of kAll, so a row marked kAll is never offered on a VQ70. A range both groups have,
// such as 5 A, needs a row for each.
constexpr unsigned k70 = kVQ70;

// Direct and external-sensor ranges share this table; the sensor bits in the flags tell them
// apart, and values of sensor rows are volts. Crest factor 6 rows hold half the value of their
// crest factor 3 partners, as 5 A becomes 2.5 A. The text alone does not identify a row: "1.0E+00"
// stands for a sensor range at crest factor 3 and a direct range at crest factor 6, so model and
// flags must be checked too.
const RangeRow kCurrentRanges[] = {
    {"0.005E+00", 0.005f, 0x1 | k14, 0x01},   {"0.010E+00", 0.01f, 0x1 | k14, 0x01},
    {"0.020E+00", 0.02f, 0x1 | k14, 0x01},    {"0.050E+00", 0.05f, 0x1 | k14, 0x01},
    {"0.100E+00", 0.1f, 0x1 | k14, 0x01},     {"0.200E+00", 0.2f, 0x1 | k14, 0x01},
    {"0.500E+00", 0.5f, 0xD | k14, 0x01},     {"1.000E+00", 1.0f, kAll, 0x01},
    {"2.000E+00", 2.0f, kAll, 0x01},          {"5.000E+00", 5.0f, kAll, 0x01},
    {"10.000E+00", 10.0f, kAll, 0x01},        {"20.000E+00", 20.0f, kAll, 0x01},
    {"40.000E+00", 40.0f, 0x2, 0x01},         {"AUTO", 20.0f, kAll, 0x81},
    {"50.0E-03", 0.05f, kAll, 0x21},          {"100.0E-03", 0.1f, kAll, 0x21},
    {"200.0E-03", 0.2f, kAll, 0x21},          {"500.0E-03", 0.5f, 0xF, 0x21},
    {"1.0E+00", 1.0f, 0xF, 0x21},             {"2.0E+00", 2.0f, 0xF, 0x21},
    {"2.5E+00", 2.5f, kAll, 0x11},            {"5.0E+00", 5.0f, kAll, 0x11},
    {"10.0E+00", 10.0f, kAll, 0x11},          {"2.5E-03", 0.0025f, 0x1 | k14, 0x02},
    {"0.005E+00", 0.005f, 0x1 | k14, 0x02},   {"0.010E+00", 0.01f, 0x1 | k14, 0x02},
    {"0.025E+00", 0.025f, 0x1 | k14, 0x02},   {"0.050E+00", 0.05f, 0x1 | k14, 0x02},
    {"0.100E+00", 0.1f, 0x1 | k14, 0x02},     {"0.250E+00", 0.25f, 0xD | k14, 0x02},
    {"0.5E+00", 0.5f, kAll, 0x02},            {"1.0E+00", 1.0f, kAll, 0x02},
    {"2.5E+00", 2.5f, kAll, 0x02},            {"5.0E+00", 5.0f, kAll, 0x02},
    {"10.0E+00", 10.0f, kAll, 0x02},          {"20.0E+00", 20.0f, 0x2, 0x02},
    {"AUTO", 10.0f, kAll, 0x82},              {"25.0E-03", 0.025f, kAll, 0x22},
    {"50.0E-03", 0.05f, kAll, 0x22},          {"100.0E-03", 0.1f, kAll, 0x22},
    {"250.0E-03", 0.25f, 0xF, 0x22},          {"500.0E-03", 0.5f, 0xF, 0x22},
    {"1.0E+00", 1.0f, 0xF, 0x22},             {"1.25E+00", 1.25f, kAll, 0x12},
    {"2.5E+00", 2.5f, kAll, 0x12},            {"5.0E+00", 5.0f, kAll, 0x12},
    // VQ70
    {"500.0E-03", 0.5f, k70, 0x01},   {"1.0E+00", 1.0f, k70, 0x01},     {"2.0E+00", 2.0f, k70, 0x01},
    {"5.0E+00", 5.0f, k70, 0x01},     {"10.0E+00", 10.0f, k70, 0x01},   {"20.0E+00", 20.0f, k70, 0x01},
    {"40.0E+00", 40.0f, k70, 0x01},   {"AUTO", 40.0f, k70, 0x81},       {"50.0E-03", 0.05f, k70, 0x11},
    {"100.0E-03", 0.1f, k70, 0x11},   {"200.0E-03", 0.2f, k70, 0x11},   {"500.0E-03", 0.5f, k70, 0x11},
    {"1.0E+00", 1.0f, k70, 0x11},     {"2.0E+00", 2.0f, k70, 0x11},     {"5.0E+00", 5.0f, k70, 0x11},
    {"10.0E+00", 10.0f, k70, 0x11},   {"250.0E-03", 0.25f, k70, 0x02},  {"500.0E-03", 0.5f, k70, 0x02},
    {"1.0E+00", 1.0f, k70, 0x02},     {"2.5E+00", 2.5f, k70, 0x02},     {"5.0E+00", 5.0f, k70, 0x02},
    {"10.0E+00", 10.0f, k70, 0x02},   {"20.0E+00", 20.0f, k70, 0x02},   {"AUTO", 20.0f, k70, 0x82},
    {"25.0E-03", 0.025f, k70, 0x12},  {"50.0E-03", 0.05f, k70, 0x12},   {"100.0E-03", 0.1f, k70, 0x12},
    {"250.0E-03", 0.25f, k70, 0x12},  {"500.0E-03", 0.5f, k70, 0x12},   {"1.0E+00", 1.0f, k70, 0x12},
    {"2.5E+00", 2.5f, k70, 0x12},     {"5.0E+00", 5.0f, k70, 0x12},
};

// Equal texts recur here as well: "15.0E+00" is row 0 (crest factor 3) and row 8 (crest factor 6),
// and appears again in both VQ70 groups. Each AUTO row carries the largest fixed range of its
// group, for example 600 V at crest factor 3 and 300 V at crest factor 6. Inserting a row shifts
// the index of every later one.
const RangeRow kVoltageRanges[] = {
    {"15.0E+00", 15, kAll, 0x01},  {"30.0E+00", 30, kAll, 0x01},   {"60.0E+00", 60, kAll, 0x01},
    {"150.0E+00", 150, kAll, 0x01}, {"300.0E+00", 300, kAll, 0x01}, {"600.0E+00", 600, kAll, 0x01},
    {"AUTO", 600, kAll, 0x81},     {"7.5E+00", 7.5f, kAll, 0x02},  {"15.0E+00", 15, kAll, 0x02},
    {"30.0E+00", 30, kAll, 0x02},  {"75.0E+00", 75, kAll, 0x02},   {"150.0E+00", 150, kAll, 0x02},
    {"300.0E+00", 300, kAll, 0x02}, {"AUTO", 300, kAll, 0x82},
    // VQ70
    {"15.0E+00", 15, k70, 0x01},   {"30.0E+00", 30, k70, 0x01},   {"60.0E+00", 60, k70, 0x01},
    {"100.0E+00", 100, k70, 0x01}, {"150.0E+00", 150, k70, 0x01}, {"300.0E+00", 300, k70, 0x01},
    {"600.0E+00", 600, k70, 0x01}, {"1.0E+03", 1000, k70, 0x01},  {"AUTO", 1000, k70, 0x81},
    {"7.5E+00", 7.5f, k70, 0x02},  {"15.0E+00", 15, k70, 0x02},   {"30.0E+00", 30, k70, 0x02},
    {"50.0E+00", 50, k70, 0x02},   {"75.0E+00", 75, k70, 0x02},   {"150.0E+00", 150, k70, 0x02},
    {"300.0E+00", 300, k70, 0x02}, {"500.0E+00", 500, k70, 0x02}, {"AUTO", 500, k70, 0x82},
};

// Short names that keep the vocabulary rows readable. This one marks quantities that belong to the
// whole instrument, such as TIME in the normal functions.
constexpr unsigned kNo = kItemNoElement;
// For quantities that exist once per harmonic order, such as UK: they need the harmonics option
// and also take an order.
constexpr unsigned kHo = kItemHarmonic | kItemOrder;
// For harmonic results without an order of their own, such as UTHD, which is one figure for the
// whole spectrum.
constexpr unsigned kH = kItemHarmonic;

// Functions of the normal numeric items, in the order of the instrument's function list.
const ItemRow kNumericFunctions[] = {
    {"U", 0},     {"URMS", 0},  {"UMN", 0},    {"UDC", 0},     {"URMN", 0},    {"UAC", 0},
    {"URAN", kNo}, {"I", 0},    {"IRMS", 0},   {"IMN", 0},     {"IDC", 0},     {"IRMN", 0},
    {"IAC", 0},   {"IRAN", kNo}, {"P", 0},     {"S", 0},       {"Q", 0},       {"LAMB", 0},
    {"PHI", 0},   {"FU", 0},    {"FI", 0},     {"UPP", 0},     {"UMP", 0},     {"IPP", 0},
    {"IMP", 0},   {"PPP", 0},   {"PMP", 0},    {"MATH", kNo},  {"TIME", kNo},  {"WH", 0},
    {"WHP", 0},   {"WHM", 0},   {"AH", 0},     {"AHP", 0},     {"AHM", 0},     {"UK", kHo},
    {"IK", kHo},  {"PK", kHo},  {"LAMBDAK", kHo}, {"PHIK", kHo}, {"PHIU", kHo}, {"PHII", kHo},
    {"UHDF", kHo}, {"IHDF", kHo}, {"PHDF", kHo}, {"UTHD", kH},  {"ITHD", kH},
};

const ItemRow kListFunctions[] = {
    {"U", kH}, {"I", kH}, {"P", kH}, {"PHIU", kH}, {"PHII", kH}, {"UHDF", kH}, {"IHDF", kH}, {"PHDF", kH},
};

// Display items; bits 8..11 allow the item on displays 1..4.
const ItemRow kDisplayItems[] = {
    {"U", 0xF00},    {"I", 0xF00},    {"P", 0xF00},    {"S", 0x100},    {"Q", 0x100},
    {"LAMB", 0xA00}, {"PHI", 0x200},  {"FU", 0x800},   {"FI", 0x800},   {"UPP", 0x400},
    {"UMP", 0x400},  {"IPP", 0x400},  {"IMP", 0x400},  {"PPP", 0x400},  {"PMP", 0x400},
    {"WH", 0x400},   {"WHP", 0x400},  {"WHM", 0x400},  {"AH", 0x400},   {"AHP", 0x400},
    {"AHM", 0x400},  {"TIME", 0x100}, {"MATH", 0x400}, {"UTHD", 0x800}, {"ITHD", 0x800},
};

// Same display bits as above, but the choice differs while harmonics are shown: LAMB is 0x800,
// display 4 only, where the normal table has 0xA00, displays 2 and 4. ORD exists only in the
// harmonic tables and only on display 1.
const ItemRow kHarmDisplayItems[] = {
    {"U", 0xF00},    {"I", 0xF00},    {"P", 0xF00},    {"LAMB", 0x800}, {"UHDF", 0x200},
    {"IHDF", 0x200}, {"PHDF", 0x200}, {"PHIU", 0x200}, {"PHII", 0x200}, {"FU", 0x800},
    {"FI", 0x800},   {"UTHD", 0x800}, {"ITHD", 0x800}, {"ORD", 0x100},
};

// No display bits here, since a D/A channel is not tied to a display. MATH and NONE name no
// element; NONE is found in no other vocabulary.
const ItemRow kDAItems[] = {
    {"U", 0},   {"I", 0},   {"P", 0},   {"S", 0},   {"Q", 0},    {"LAMB", 0},  {"PHI", 0},
    {"FU", 0},  {"FI", 0},  {"WH", 0},  {"WHP", 0}, {"WHM", 0},  {"AH", 0},    {"AHP", 0},
    {"AHM", 0}, {"MATH", kNo}, {"UP", 0}, {"IP", 0}, {"NONE", kNo},
};

// The VQ14 family's display functions, normal and harmonic; bits 8..10 allow them on displays 1..3.
const ItemRow kVQ14DisplayItems[] = {
    {"V", 0x700},    {"A", 0x700},   {"W", 0x700},   {"VA", 0x100},  {"VAR", 0x100}, {"PF", 0x200},
    {"DEGR", 0x200}, {"VHZ", 0x400}, {"AHZ", 0x400}, {"WH", 0x400},  {"WHP", 0x400}, {"WHM", 0x400},
    {"AH", 0x400},   {"AHP", 0x400}, {"AHM", 0x400}, {"VPK", 0x400}, {"APK", 0x400}, {"TIME", 0x100},
    {"MATH", 0x400},
};

// Decoded like the normal table: 0x700 allows displays 1 to 3, 0x200 only display 2 and 0x400 only
// display 3.
const ItemRow kVQ14HarmDisplayItems[] = {
    {"V", 0x700},    {"A", 0x700},    {"W", 0x700},    {"PF", 0x200},   {"VHZ", 0x400},
    {"AHZ", 0x400},  {"VTHD", 0x200}, {"ATHD", 0x200}, {"VCON", 0x200}, {"ACON", 0x200},
    {"WCON", 0x200}, {"VDEG", 0x200}, {"ADEG", 0x200}, {"ORD", 0x100},
};

// What a D/A channel of the VQ14 family outputs: every display function but TIME, each of an
// element, MATH too.
const ItemRow kVQ14DAItems[] = {
    {"V", 0},   {"A", 0},   {"W", 0},   {"VA", 0},  {"VAR", 0}, {"PF", 0},  {"DEGR", 0}, {"VHZ", 0}, {"AHZ", 0},
    {"WH", 0},  {"WHP", 0}, {"WHM", 0}, {"AH", 0},  {"AHP", 0}, {"AHM", 0}, {"VPK", 0},  {"APK", 0}, {"MATH", 0},
};

// The VQ70's functions. Only the quantities of one harmonic order take an order; every other item
// answers its order as TOT.
const ItemRow kVQ70Functions[] = {
    {"URMS", 0},     {"UMN", 0},      {"UDC", 0},     {"URMN", 0},    {"UAC", 0},      {"IRMS", 0},
    {"IMN", 0},      {"IDC", 0},      {"IRMN", 0},    {"IAC", 0},     {"P", 0},        {"S", 0},
    {"Q", 0},        {"LAMB", 0},     {"PHI", 0},     {"FU", 0},      {"FI", 0},       {"UPP", 0},
    {"UMP", 0},      {"IPP", 0},      {"IMP", 0},     {"CFU", 0},     {"CFI", 0},      {"TIME", 0},
    {"WH", 0},       {"WHP", 0},      {"WHM", 0},     {"AH", 0},      {"AHP", 0},      {"AHM", 0},
    {"WS", 0},       {"WQ", 0},       {"ETA1", 0},    {"ETA2", 0},    {"F1", 0},       {"F2", 0},
    {"F3", 0},       {"F4", 0},       {"F5", 0},      {"F6", 0},      {"F7", 0},       {"F8", 0},
    {"UK", kItemOrder}, {"IK", kItemOrder}, {"PK", kItemOrder}, {"SK", kItemOrder}, {"QK", kItemOrder},
    {"LAMBDAK", kItemOrder}, {"PHIK", kItemOrder}, {"PHIU", kItemOrder}, {"PHII", kItemOrder},
    {"UHDF", kItemOrder}, {"IHDF", kItemOrder}, {"PHDF", kItemOrder}, {"UTHD", 0}, {"ITHD", 0},
    {"PTHD", 0},     {"PHI_U1U2", 0}, {"PHI_U1U3", 0}, {"PHI_U1I1", 0}, {"PHI_U1I2", 0}, {"PHI_U1I3", 0},
    {"DELTA1", 0},   {"DELTA2", 0},   {"DELTA3", 0},  {"DELTA4", 0},
};

// Pairs a code with its text. The lookup compares codes, so the order of the rows carries no
// meaning.
struct ErrorRow {
    int code;
    const char* text;
};

// Every ErrorCode enumerator has a row here. A new code needs one as well, or it is reported with
// the fallback text.
const ErrorRow kErrors[] = {
    {kNoError, "No error"},
    {kCommandError, "Command error"},
    {kSyntaxError, "Syntax error"},
    {kInvalidSeparator, "Invalid separator"},
    {kParameterNotAllowed, "Parameter not allowed"},
    {kMissingParameter, "Missing parameter"},
    {kUndefinedHeader, "Undefined header"},
    {kSuffixOutOfRange, "Header suffix out of range"},
    {kExecutionError, "Execution error"},
    {kSettingsConflict, "Settings conflict"},
    {kDataOutOfRange, "Data out of range"},
    {kIllegalParameterValue, "Illegal parameter value"},
    {kHardwareMissing, "Hardware missing"},
    {kQueueOverflow, "Queue overflow"},
    {kQueryInterrupted, "Query INTERRUPTED"},
};

}  // namespace

// Counts fitted elements, which is not the same as the highest element number: the VQ57 has
// elements 0x5, that is 1 and 3, and gives 1 + 0 + 1 = 2. To ask about a particular element use
// HasElement.
int Model::ElementCount() const
{
    // The shift binds tighter than the &, so each term is a single bit, 0 or 1. Bits above the
    // third are not counted.
    return static_cast<int>((elements & 1) + (elements >> 1 & 1) + (elements >> 2 & 1));
}

// Models must be told apart by name, not by bit: the VQ51 and the VQ51N share kVQ51 and so the
// same ranges, but differ in nEdition.
const Model* FindModel(std::string_view name)
{
    // The whole name is compared, with case: "VQ51" does not match the VQ51X, and "VQ16" without
    // its type code matches nothing.
    for (const Model& model : kModels)
        if (name == model.name) return &model;
    // Callers must test for null before using the model.
    return nullptr;
}

// Gives the unfiltered table: the count includes the AUTO rows and the rows of all models and
// crest factors. An index therefore means the same row on every model, and RangeAllowed decides
// whether it may be used. The count pointer is written without a check and must not be null.
const RangeRow* RangeTable(RangeInput input, int* count)
{
    if (input == RangeInput::Voltage) {
        *count = static_cast<int>(std::size(kVoltageRanges));
        return kVoltageRanges;
    }
    *count = static_cast<int>(std::size(kCurrentRanges));
    // Reached for Current and External alike, so the same index can be asked about under either
    // input, with different answers from RangeAllowed.
    return kCurrentRanges;
}

// A row passes only if model, crest factor and sensor kind all fit. Example: current row 12, 40 A
// with mask 0x2 and flag 0x01, is allowed on a VQ51X at crest factor 3, but not on a VQ57 (0x4 &
// 0x2 is 0) nor at crest factor 6.
bool RangeAllowed(RangeInput input, int index, const Model& model, int crestFactor)
{
    int count = 0;
    const RangeRow* table = RangeTable(input, &count);
    // Must come before the row is touched, as the index may lie outside the table; -1 is simply
    // refused.
    if (index < 0 || index >= count) return false;
    const RangeRow& row = table[index];
    // A crest factor other than 3 or 6 gives the mask 0, which matches no row, so every range is
    // refused.
    const unsigned crest = crestFactor == 3 ? kRangeCF3 : crestFactor == 6 ? kRangeCF6 : 0u;
    // AUTO rows are refused although their model and crest bits fit, because they are a mode and
    // not a fixed range.
    if (!(row.models & model.bit) || !(row.flags & crest) || (row.flags & kRangeAuto)) return false;
    const unsigned sensor = row.flags & (kRangeEX1 | kRangeEX2);
    // Keeps sensor rows out of the direct current ranges. Voltage rows carry no sensor bits, so
    // they pass here.
    if (input != RangeInput::External) return sensor == 0;
    // A direct row has sensor 0 and fails both halves. Row 20, "2.5E+00" of the first kind, is
    // thus offered on the VQ14 with kOptEX1 but not on the VQ16 with kOptEX2; a model with neither
    // option has no external range.
    return (sensor == kRangeEX1 && model.Has(kOptEX1)) || (sensor == kRangeEX2 && model.Has(kOptEX2));
}

// Positions in the returned table are only valid for that vocabulary: P is 14 in Numeric but 2 in
// List. The count pointer must not be null.
const ItemRow* VocabularyTable(Vocabulary vocabulary, int* count)
{
    switch (vocabulary) {
    case Vocabulary::Numeric:
        *count = static_cast<int>(std::size(kNumericFunctions));
        return kNumericFunctions;
    case Vocabulary::List:
        *count = static_cast<int>(std::size(kListFunctions));
        return kListFunctions;
    case Vocabulary::Display:
        *count = static_cast<int>(std::size(kDisplayItems));
        return kDisplayItems;
    case Vocabulary::HarmDisplay:
        *count = static_cast<int>(std::size(kHarmDisplayItems));
        return kHarmDisplayItems;
    case Vocabulary::VQ14Display:
        *count = static_cast<int>(std::size(kVQ14DisplayItems));
        return kVQ14DisplayItems;
    case Vocabulary::VQ14HarmDisplay:
        *count = static_cast<int>(std::size(kVQ14HarmDisplayItems));
        return kVQ14HarmDisplayItems;
    case Vocabulary::VQ14DAOutput:
        *count = static_cast<int>(std::size(kVQ14DAItems));
        return kVQ14DAItems;
    case Vocabulary::VQ70Numeric:
        *count = static_cast<int>(std::size(kVQ70Functions));
        return kVQ70Functions;
    // Leaves the switch for the D/A table below, which also serves any value outside the
    // enumerators, so the result is never null and the count is always set.
    case Vocabulary::DAOutput:
        break;
    }
    *count = static_cast<int>(std::size(kDAItems));
    return kDAItems;
}

// A function the instrument's function list has under the same mnemonic.
int VQ70FunctionSource(int function)
{
    // A position outside the table gets the same answer as a function without a source, so callers
    // need only one test.
    if (function < 0 || function >= static_cast<int>(std::size(kVQ70Functions))) return -1;
    // Matches by text, since the two lists are ordered differently: URMS is 0 in the VQ70's list
    // and 1 in the instrument's, P is 10 and 14. Flags are not compared. Renaming a mnemonic in
    // only one of the tables would break the link without any error.
    for (int i = 0; i < static_cast<int>(std::size(kNumericFunctions)); ++i)
        if (std::string_view(kNumericFunctions[i].keyword) == kVQ70Functions[function].keyword) return i;
    // Reached for functions only the VQ70 has, such as CFU, SK or ETA1.
    return -1;
}

const char* ErrorText(int code)
{
    for (const ErrorRow& row : kErrors)
        if (row.code == code) return row.text;
    // An unlisted code still yields a text, so the result can be used without a null check.
    return "Unknown error";
}

}  // namespace vqsim
