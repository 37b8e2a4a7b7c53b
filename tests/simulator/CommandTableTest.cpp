// The instrument as the drivers see it: settings round-trip through set and query in the answer
// forms the drivers parse, refused values land in the error queue, "*RST" restores defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "simulator/Instrument.h"
#include "simulator/ScpiText.h"

using namespace vqsim;

namespace {

// The name must be one that FindModel knows, because its result is dereferenced unchecked. The
// instrument measures a synthetic source made for the same model.
Instrument MakeInstrument(const char* model)
{
    return Instrument(*FindModel(model), 0, MakeSyntheticSource(*FindModel(model)));
}

// An instrument that answers as the drivers leave it after connecting: no headers, short forms.
struct Session {
    explicit Session(const char* model) : instrument(MakeInstrument(model))
    {
        // With headers on, an answer would read ":INP:MODE RMS" where the tests compare with
        // "RMS".
        instrument.Execute(":COMM:HEAD OFF;:COMM:VERB OFF");
    }
    std::string operator()(const std::string& line) { return instrument.Execute(line); }
    // The code of the next error-queue entry, with or without its message.
    std::string NextError()
    {
        // Reading an entry takes it off the queue, so repeated calls walk through the errors until
        // "0" says that it is empty.
        const std::string entry = instrument.Execute(":STAT:ERR?");
        // An entry without a message has no comma; find then gives npos and substr returns the
        // whole entry. With a message, -113,"Undefined header" is cut to -113.
        return entry.substr(0, entry.find(','));
    }
    Instrument instrument;
};

const char* const kModels[] = {"VQ51",  "VQ51X", "VQ57",        "VQ58",        "VQ51N",       "VQ51NX",
                               "VQ57N", "VQ58N", "VQ14",        "VQ16-481628", "VQ16-481617", "VQ70-481931",
                               "VQ70-481942", "VQ70-481953"};

// A header of the table as a driver would write it: the short form of every node, optional
// nodes included, the suffix filled in.
std::string DriverHeader(const Row& row, int suffix) { return AnswerHeader(row, suffix, false); }

// Parameters that exercise one stored row, with the answer each must give.
std::vector<std::pair<std::string, std::string>> Candidates(const Row& row, const Model& model, int crest)
{
    std::vector<std::pair<std::string, std::string>> cases;
    // In each pair the first text is sent and the second is the expected answer. The last pair of
    // a row is the value the instrument is left with, which matters because the caller keeps one
    // session for a whole model.
    switch (row.kind) {
    case Kind::Choice: {
        // The first choice (the default of most rows) comes last, so the walk leaves it set: the
        // averaging type, which comes before the counts, at linear.
        const KindContext linear{model, crest, 1, false};
        std::vector<int> offered = OfferedChoices(row, linear);
        // Moves the first choice to the end and keeps the order of the rest: positions 0, 1, 2
        // become 1, 2, 0. The list must not be empty, or begin() + 1 would pass its end.
        std::rotate(offered.begin(), offered.begin() + 1, offered.end());
        for (int position : offered) {
            const std::string text = ChoiceText(row, position);
            // The full spelling is sent in capitals and the short form must come back.
            cases.push_back({ToUpper(text), ShortChoice(text)});
        }
        break;
    }
    case Kind::Bool:
        // Words and digits are both accepted, but the answer is a digit in either case.
        cases = {{"ON", "1"}, {"OFF", "0"}, {"1", "1"}};
        break;
    case Kind::Int: {
        const std::string values = row.values;
        // The limits are stored as one text with two dots between them: "1..99" splits into "1"
        // and "99", the + 2 skipping the dots.
        const std::string low = values.substr(0, values.find("..")), high = values.substr(values.find("..") + 2);
        // Both ends of the range must be accepted, which an off-by-one in the limit check would
        // break.
        cases = {{high, high}, {low, low}};
        break;
    }
    case Kind::Real:
        // The answer is a shortened form of the number sent: trailing zeros go, the E is a capital
        // and the exponent has two digits, so E+001 comes back as E+01.
        cases = {{"2.500000e+00", "2.5E+00"}, {"1.2345678E+001", "1.2345678E+01"}};
        break;
    case Kind::Triple:
        // 59 is the highest minute accepted; the refusal test further down sends 60 and expects an
        // error.
        cases = {{"1,2,3", "1,2,3"}, {"0,59,59", "0,59,59"}};
        break;
    case Kind::Address:
        cases = {{"10,0,0,7", "10,0,0,7"}};
        break;
    case Kind::OrderSpan:
        // 50 is the highest order accepted; 51 is among the refused values further down.
        cases = {{"1,40", "1,40"}, {"0,50", "0,50"}};
        break;
    case Kind::Range:
    case Kind::Jump:
    case Kind::RangeList: {
        const RangeInput input = RangeInputOf(row);
        int count = 0;
        // RangeTable hands back the array and sets count through the pointer, so count is valid
        // only after this call.
        const RangeRow* table = RangeTable(input, &count);
        std::vector<std::string> texts;
        // The table holds more ranges than one model offers, so entries are kept only if this
        // model allows them at the given crest factor.
        for (int i = 0; i < count; ++i)
            if (RangeAllowed(input, i, model, crest)) texts.push_back(table[i].text);
        for (const std::string& text : texts) cases.push_back({text, text});
        // Sensor ranges belong to the current input of models with the option. They come from a
        // table query of their own and carry the prefix "EXT," in both the command and the answer.
        if (row.kind == Kind::Range && input == RangeInput::Current && model.Has(kOptEX))
            for (int i = 0; i < count; ++i)
                if (RangeAllowed(RangeInput::External, i, model, crest))
                    cases.push_back({std::string("EXT,") + table[i].text, std::string("EXT,") + table[i].text});
        if (row.kind == Kind::Jump) cases.push_back({"OFF", "OFF"});
        // Where the range in use is answered, AUTO has its own cases.
        if ((row.access & kAutoRange) && !(row.access & kRangeInUse)) cases.push_back({"AUTO", "AUTO"});
        // Two ranges are sent in reverse to show that the answer follows the table and not the
        // order of sending: texts[1],texts[0] comes back as texts[0],texts[1]. ALL comes last, so
        // the full list stays set for the rows that follow.
        if (row.kind == Kind::RangeList && texts.size() >= 2) {
            cases.push_back({texts[1] + "," + texts[0], texts[0] + "," + texts[1]});
            cases.push_back({"ALL", "ALL"});
        }
        break;
    }
    case Kind::Item:
        // The first letter of the row's values selects the family of items, and the families
        // answer differently. Under 'N' the item URMS,1,Total comes back as URMS,1, while under
        // 'Q' even URMS,1 comes back as URMS,1,TOT. Under 'B' a plain MATH gains an element and
        // becomes MATH,1.
        switch (row.values[0]) {
        case 'N': cases = {{"URMS,1,Total", "URMS,1"}, {"UK,1,3", "UK,1,3"}, {"IK,1,Total", "IK,1,TOT"},
                           {"TIME", "TIME"}, {"NONE", "NONE"}};
                  break;
        case 'L': cases = {{"PHIU,1", "PHIU,1"}, {"IHDF,1", "IHDF,1"}}; break;
        case 'A': cases = {{"MATH", "MATH"}, {"WH,1", "WH,1"}, {"NONE", "NONE"}}; break;
        case 'B': cases = {{"MATH", "MATH,1"}, {"WH,1", "WH,1"}, {"OFF", "OFF"}}; break;
        case 'Q': cases = {{"URMS,1", "URMS,1,TOT"}, {"UK,1,3", "UK,1,3"}, {"TIME,1,Total", "TIME,1,TOT"},
                           {"NONE", "NONE"}};
                  break;
        default: cases = {{"P,1", "P,1"}, {"U,1", "U,1"}}; break;
        }
        break;
    case Kind::ModeItem:
        // The lower-case w must come back as a capital.
        cases = {{"w", "W"}, {"V", "V"}};  // on every display, in either mode
        break;
    // An action stores nothing that could be queried, so it has no pairs; the caller passes over
    // such rows as well.
    case Kind::Action:
        break;
    }
    return cases;
}

}  // namespace

// Walks the command table for each model, sends every candidate value and expects the matching
// answer and an empty error queue. A new row is covered without a change here as long as its kind
// has cases in Candidates.
TEST(CommandTable, EveryRowRoundTripsOnEveryModel)
{
    for (const char* name : kModels) {
        const Model& model = *FindModel(name);
        // One session serves all rows of a model, so a value left by one row is in force for the
        // rows after it.
        Session session(name);
        for (const Row& row : CommandRows()) {
            // A round trip needs both directions, so rows that can only be set or only be queried
            // are left out.
            if (row.kind == Kind::Action || !(row.access & kSet) || !(row.access & kQuery)) continue;
            // A row counts when its model bits include this model and, if it names options, the
            // model has them.
            if (!(row.models & model.bit) || (row.options && !model.Has(row.options))) continue;
            if (std::strncmp(row.header, "COMMunicate", 11) == 0) continue;  // would change the answer form
            // An element row is tried with element 3 on models without the first element and with
            // element 1 on the others. Rows with another kind of suffix get 1.
            const int suffix = row.suffix == Suffix::Element && !model.HasElement(0) ? 3 : 1;
            // The candidates are picked for crest factor 3, so the ranges fit only while the
            // session itself stands at crest factor 3.
            for (const auto& [parameter, answer] : Candidates(row, model, 3)) {
                const std::string header = DriverHeader(row, suffix);
                SCOPED_TRACE(std::string(name) + " " + header + " " + parameter);
                session(header + " " + parameter);
                EXPECT_EQ(session(header + "?"), answer);
                // The queue is read after each value, which ties an error to the command that
                // caused it and leaves the queue empty for the next.
                EXPECT_EQ(session.NextError(), "0");
            }
        }
    }
}

// Fixed exchanges that pin down exact answer texts and the effect of one setting on another, which
// the walk over single rows cannot show.
TEST(CommandTable, DriverExchangesGiveTheFormsTheDriversParse)
{
    // The set line is sent first and must answer nothing; then the query line must give exactly
    // the answer. An empty set line looks at the instrument as it starts.
    struct Case {
        const char* name;
        const char* model;
        const char* set;
        const char* query;
        const char* answer;
    };
    // Several cases show one setting moving another. With crest factor 6 the 600 V range becomes
    // 300 V. A fixed current range turns automatic ranging off. Under AUTO the VQ14 answers the
    // word AUTO, while the VQ70 answers the range in use, 300.0E+00. Going back to linear
    // averaging turns a count of 4, set under exponential averaging, into 8, but leaves a count of
    // 64 alone. In a compound line, FREQ after :INP:FILT:LINE is read under the same :INP:FILT
    // path.
    static const Case kCases[] = {
        {"update rate of an N edition", "VQ58N", ":RATE AUTO", ":RATE?", "AUTO"},
        {"update rate with a 3-digit exponent", "VQ51", ":RATE 2.00E+000", ":RATE?", "2.00E+00"},
        {"wiring of three elements", "VQ58", ":INP:WIR P3W4", ":INP:WIR?", "P3W4"},
        {"crest factor A6", "VQ57N", ":INP:CFAC A6", ":INP:CFAC?", "A6"},
        {"crest factor 6 moves the voltage range", "VQ51", ":INP:VOLT:RANG 600.0E+00;:INP:CFAC 6",
         ":INP:VOLT:RANG?", "300.0E+00"},
        {"fixed range switches auto off", "VQ51", ":INP:CURR:AUTO ON;:INP:CURR:RANG 0.005E+00",
         ":INP:CURR:AUTO?;:INP:CURR:RANG?", "0;0.005E+00"},
        {"external sensor range", "VQ51", ":INP:CURR:RANG EXT,5.0E+00", ":INP:CURR:RANG?", "EXT,5.0E+00"},
        {"sigma element item", "VQ57", ":NUM:NORM:ITEM7 P,SIGM,Total", ":NUM:NORM:ITEM7?", "P,SIGMA"},
        {"VQ57 element 3", "VQ57", ":INP:SCAL:VT:ELEM3 2.000000e+00", ":INP:SCAL:VT:ELEM3?", "2E+00"},
        {"all elements at once", "VQ58", ":INP:SCAL:CT:ALL 5.000000e+00", ":INP:SCAL:CT:ELEM2?", "5E+00"},
        {"display order", "VQ51", ":HARM:DISP:ORD 7", ":HARM:DISP:ORD?", "7"},
        {"PLL source", "VQ58", ":HARM:PLLS I3", ":HARM:PLLS?", "I3"},
        {"D/A preset to integration", "VQ58", ":AOUT:PRES INTEG", ":AOUT:CHAN2?", "WHP,1"},
        {"integration state at start", "VQ51", "", ":INTEG:STAT?", "RES"},
        {"panel recalled", "VQ51", ":INP:MODE DC;:STOR:PAN 2;:INP:MODE RMS;:REC:PAN 2", ":INP:MODE?", "DC"},
        {"header of an answer", "VQ51", ":COMM:HEAD ON", ":INP:MODE?", ":INP:MODE RMS"},
        {"verbose header", "VQ51", ":COMM:HEAD ON;:COMM:VERB ON", ":INP:MODE?", ":INPUT:MODE RMS"},
        {"compound with a relative path", "VQ51", ":INP:FILT:LINE ON;FREQ ON", ":INP:FILT:LINE?;FREQ?", "1;1"},
        {"common commands carry no header", "VQ51", ":COMM:HEAD ON", "*OPT?", "C1,C7,EX1,G5,DA4"},
        {"identification", "VQ51NX", "", "*IDN?", "VQSIM,VQ51NX,SIM91001,F1.02"},
        {"error with message", "VQ51", ":STAT:QMES ON;:NO:SUCH", ":STAT:ERR?;:STAT:ERR?",
         "-113,\"Undefined header\";0,\"No error\""},
        {"VQ14 rate set with its unit", "VQ14", ":SAMP:RATE 0.50E+00S", ":SAMP:RATE?", "0.50E+00"},
        {"VQ14 averaging type and count as one pair", "VQ14", ":CONF:AVER:TYPE EXP,64", ":CONF:AVER:TYPE?", "EXP,64"},
        {"VQ14 display mode", "VQ14", ":DISP1:MODE ESC", ":DISP1:MODE?", "ESC"},
        {"VQ14 display function per mode", "VQ14", ":DISP2:FUNC DEGR;:HARM:STAT ON;:DISP2:FUNC VTHD",
         ":DISP2:FUNC?;:HARM:STAT OFF;:DISP2:FUNC?", "VTHD;DEGR"},
        {"VQ14 THD formula", "VQ14", ":HARM:THD CSA", ":HARM:THD?", "CSA"},
        {"VQ14 D/A channel off", "VQ14", ":AOUT:CHAN3 OFF", ":AOUT:CHAN3?", "OFF"},
        {"VQ14 D/A channel of MATH", "VQ14", ":AOUT:CHAN4 MATH,1", ":AOUT:CHAN4?", "MATH,1"},
        {"VQ14 AUTO range switches auto on", "VQ14", ":CONF:VOLT:AUTO OFF;:CONF:VOLT:RANG AUTO",
         ":CONF:VOLT:AUTO?;:CONF:VOLT:RANG?", "1;AUTO"},
        {"VQ14 fixed range switches auto off", "VQ14", ":CONF:CURR:RANG 0.5", ":CONF:CURR:AUTO?;:CONF:CURR:RANG?",
         "0;0.500E+00"},
        {"VQ14 range text at crest factor 6", "VQ14", ":CONF:CFAC 6;:CONF:CURR:RANG 0.5", ":CONF:CURR:RANG?",
         "0.5E+00"},
        {"VQ14 AUTO kept through a crest factor change", "VQ14", ":CONF:CURR:RANG AUTO;:CONF:CFAC 6",
         ":CONF:CURR:RANG?", "AUTO"},
        {"VQ14 sensor range of the first kind", "VQ14", ":CONF:CURR:RANG EXT,10.0E+00", ":CONF:CURR:RANG?",
         "EXT,10.0E+00"},
        {"VQ14 panel recalled", "VQ14", ":CONF:MODE DC;:STOR:PAN 2;:CONF:MODE RMS;:REC:PAN 2", ":CONF:MODE?", "DC"},
        {"VQ16 MATH crest factor of element 3", "VQ16-481617", ":MATH:CFAC A,3", ":MATH:CFAC?", "A,3"},
        {"VQ16 PLL source", "VQ16-481628", ":HARM:SYNC A,2", ":HARM:SYNC?", "A,2"},
        {"VQ16 identification names its type code", "VQ16-481617", "", "*IDN?;*OPT?",
         "VQSIM,VQ16-481617,SIM91001,F1.02;HARM,EXT2,DA12"},
        {"VQ70 identification names its type code", "VQ70-481942", "", "*IDN?;*OPT?",
         "VQSIM,VQ70-481942,SIM91001,F1.02;0"},
        {"VQ70 wiring of two units", "VQ70-481953", ":INP:WIR P1W3,P1W2", ":INP:WIR?", "P1W3,P1W2"},
        {"VQ70 rate", "VQ70-481931", "RATE 1.0E+000", "RATE?", "1.0E+00"},
        {"VQ70 sync source", "VQ70-481942", ":INP:SYNC:ELEM1 EXT", ":INP:SYNC:ELEM1?", "EXT"},
        {"VQ70 line filter", "VQ70-481931", ":INP:FILT:LINE:ELEM1 5.5E+03", ":INP:FILT:LINE:ELEM1?", "5.5E+03"},
        {"VQ70 items answer an order", "VQ70-481931", ":NUM:NORM:ITEM1 URMS,1;:NUM:NORM:ITEM2 UK,1,5",
         ":NUM:NORM:ITEM1?;:NUM:NORM:ITEM2?", "URMS,1,TOT;UK,1,5"},
        {"VQ70 ranges of every element", "VQ70-481953", ":INP:CURR:RANG:ALL EXT,2.0E+00",
         ":INP:CURR:RANG:ELEM1?;:INP:CURR:RANG:ELEM3?;:INP:CURR:AUTO?", "EXT,2.0E+00;EXT,2.0E+00;0"},
        {"VQ70 voltage range of crest factor 6", "VQ70-481931", ":INP:CFAC 6;:INP:VOLT:RANG:ALL 50.0E+00",
         ":INP:VOLT:RANG?", "50.0E+00"},
        {"VQ70 AUTO answers the range in use", "VQ70-481931", ":INP:VOLT:RANG:ALL AUTO",
         ":INP:VOLT:AUTO?;:INP:VOLT:RANG?", "1;300.0E+00"},
        {"VQ70 automatic range answers the range in use", "VQ70-481942",
         ":INP:CURR:RANG:ALL 40.0E+00;:INP:CURR:AUTO ON", ":INP:CURR:RANG:ELEM2?", "5.0E+00"},
        {"VQ70 harmonics without the option", "VQ70-481942", ":HARM:ORD 1,40;:HARM:PLLS I2",
         ":HARM:ORD?;:HARM:PLLS?;:HARM:THD?", "1,40;I2;TOT"},
        {"VQ70 list items without the option", "VQ70-481942", ":NUM:LIST:NUM 2;:NUM:LIST:ITEM2 PHIU,2",
         ":NUM:LIST:NUM?;:NUM:LIST:ITEM2?", "2;PHIU,2,TOT"},
        {"VQ70 count of exponential averaging", "VQ70-481931", ":MEAS:AVER:TYPE EXP;:MEAS:AVER:COUN 2",
         ":MEAS:AVER:COUN?", "2"},
        {"VQ70 linear averaging puts that count back", "VQ70-481942",
         ":MEAS:AVER:TYPE EXP;:MEAS:AVER:COUN 4;:MEAS:AVER:TYPE LIN", ":MEAS:AVER:COUN?", "8"},
        {"VQ70 linear averaging keeps its own count", "VQ70-481953",
         ":MEAS:AVER:COUN 64;:MEAS:AVER:TYPE LIN", ":MEAS:AVER:COUN?", "64"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh session for each case keeps the settings of one from reaching the next.
        Session session(c.model);
        EXPECT_EQ(session(c.set), "");
        EXPECT_EQ(session(c.query), c.answer);
    }
}

// A refused command must do two things: put exactly one error in the queue and leave the setting
// as it was.
TEST(CommandTable, ValuesOutsideTheAllowedSetAreRefusedWithAnError)
{
    // The table below keeps a pointer into this string, so the string is static like the table and
    // stands before it. The header is 205 characters long, :INP: and 200 times M.
    static const std::string kLongHeader = ":INP:" + std::string(200, 'M') + " 1";
    struct Case {
        const char* name;
        const char* model;
        const char* set;
        const char* query;
        const char* error;
    };
    // The cases separate the kinds of refusal. A header the model does not know gives -113, a
    // suffix beyond what it has -114, and an absent parameter -109. For integers, 1E12 is a number
    // that does not fit an int and gives -222, while 1E999 is beyond a double and is refused with
    // -224 like inf and NAN. A command that does not suit the present state, such as a stop
    // without a start, gives -221.
    static const Case kCases[] = {
        {"rate of the N editions only", "VQ51", ":RATE 10.00E+00", ":RATE?", "-224"},
        {"A6 on a first edition", "VQ57", ":INP:CFAC A6", ":INP:CFAC?", "-224"},
        {"wiring of three elements on one", "VQ51", ":INP:WIR P3W4", ":INP:WIR?", "-224"},
        {"40 A only on the high-current model", "VQ51", ":INP:CURR:RANG 40.0E+00", ":INP:CURR:RANG?", "-224"},
        {"element 2 on a VQ57", "VQ57", ":INP:SCAL:VT:ELEM2 2.0", ":INP:SCAL:VT:ELEM3?", "-114"},
        {"ratio out of range", "VQ51", ":INP:SCAL:VT:ELEM1 1.0E+05", ":INP:SCAL:VT:ELEM1?", "-222"},
        {"item beyond 255", "VQ51", ":NUM:NORM:ITEM256 U,1", ":NUM:NORM:ITEM1?", "-114"},
        {"display item not on display 1", "VQ51", ":DISP:NORM:ITEM1 LAMB,1", ":DISP:NORM:ITEM1?", "-224"},
        {"sigma on one element", "VQ51", ":NUM:NORM:ITEM1 U,SIGMA", ":NUM:NORM:ITEM1?", "-224"},
        {"minutes of 60", "VQ51", ":INTEG:TIM 1,60,0", ":INTEG:TIM?", "-222"},
        {"missing parameter", "VQ51", ":INP:MODE", ":INP:MODE?", "-109"},
        {"unknown header", "VQ51", ":INP:NOTHING 1", ":INP:MODE?", "-113"},
        {"query-only header set", "VQ51", ":INTEG:STAT RES", ":INTEG:STAT?", "-113"},
        {"harmonic order beyond 50", "VQ51", ":HARM:ORD 1,51", ":HARM:ORD?", "-222"},
        {"D/A channel 5 with four channels", "VQ51", ":AOUT:CHAN5 U,1", ":AOUT:CHAN4?", "-114"},
        {"stop without a start", "VQ51", ":INTEG:STOP", ":INTEG:STAT?", "-221"},
        {"recall of an empty panel", "VQ51", ":REC:PAN 3", ":INP:MODE?", "-200"},
        {"AUTO is no range of the VQ51", "VQ51", ":INP:VOLT:RANG AUTO", ":INP:VOLT:RANG?", "-224"},
        {"a VQ14 header on a VQ51", "VQ51", ":CONF:MODE DC", ":INP:MODE?", "-113"},
        {"a VQ51 header on a VQ14", "VQ14", ":INP:MODE DC", ":CONF:MODE?", "-113"},
        {"a VQ51 header the VQ70 lacks", "VQ70-481931", ":INP:MODE DC", ":INP:WIR?", "-113"},
        {"VQ70 rate of the VQ51", "VQ70-481931", "RATE 250.0E-03", "RATE?", "-224"},
        {"VQ70 wiring of another element count", "VQ70-481942", ":INP:WIR P3W4", ":INP:WIR?", "-224"},
        {"VQ70 element 3 of two", "VQ70-481942", ":INP:SCAL:VT:ELEM3 2.0", ":INP:SCAL:VT:ELEM2?", "-114"},
        {"VQ70 sync source of element 3 of two", "VQ70-481942", ":INP:SYNC:ELEM1 U3", ":INP:SYNC:ELEM1?", "-224"},
        {"VQ70 sensor range without the sensor", "VQ70-481942", ":INP:CURR:RANG:ALL EXT,1.0E+00",
         ":INP:CURR:RANG:ELEM1?", "-241"},
        {"VQ70 range a VQ51 range", "VQ70-481931", ":INP:CURR:RANG:ALL 0.005E+00", ":INP:CURR:RANG:ELEM1?", "-224"},
        {"VQ70 range query of every element", "VQ70-481931", ":INP:CURR:RANG:ALL?", ":INP:CFAC?", "-114"},
        {"VQ70 count of exponential averaging under linear", "VQ70-481931",
         ":MEAS:AVER:TYPE LIN;:MEAS:AVER:COUN 2", ":MEAS:AVER:COUN?", "-221"},
        {"rate with another unit", "VQ14", ":SAMP:RATE 0.50E+00V", ":SAMP:RATE?", "-224"},
        {"averaging type without its count", "VQ14", ":CONF:AVER:TYPE LIN", ":CONF:AVER:TYPE?", "-109"},
        {"wiring of three elements on a VQ14", "VQ14", ":CONF:WIR P3W4", ":CONF:WIR?", "-224"},
        {"efficiency on a VQ14", "VQ14", ":MATH:TYPE EFF", ":MATH:TYPE?", "-224"},
        {"MATH of element 2 on the 481617", "VQ16-481617", ":MATH:CFAC V,2", ":MATH:CFAC?", "-224"},
        {"average of element 2 on the 481617", "VQ16-481617", ":MATH:AVER W,2", ":MATH:AVER?", "-224"},
        {"function not on display 1", "VQ14", ":DISP1:FUNC PF", ":DISP1:FUNC?", "-224"},
        {"D/A channel 5 with the comparator", "VQ14", ":AOUT:CHAN5 V,1", ":AOUT:CHAN4?", "-114"},
        {"TIME on a D/A channel", "VQ14", ":AOUT:CHAN1 TIME,1", ":AOUT:CHAN1?", "-224"},
        {"sensor range of the other kind", "VQ14", ":CONF:CURR:RANG EXT,200.0E-03", ":CONF:CURR:RANG?", "-224"},
        {"integer not a number", "VQ51", ":WAV:STAR NAN", ":WAV:STAR?", "-224"},
        {"integer negative not a number", "VQ51", ":WAV:END -nan", ":WAV:END?", "-224"},
        {"integer infinite", "VQ51", ":NUM:NORM:NUM inf", ":NUM:NORM:NUM?", "-224"},
        {"integer beyond a double", "VQ51", ":WAV:STAR 1E999", ":WAV:STAR?", "-224"},
        {"integer beyond an int", "VQ51", ":WAV:STAR 1E12", ":WAV:STAR?", "-222"},
        {"real not a number", "VQ51", ":INP:SCAL:VT:ELEM1 NAN", ":INP:SCAL:VT:ELEM1?", "-224"},
        {"real infinite", "VQ51", ":INP:SCAL:CT:ELEM1 INFINITY", ":INP:SCAL:CT:ELEM1?", "-224"},
        {"hours of a timer infinite", "VQ51", ":INTEG:TIM INF,0,0", ":INTEG:TIM?", "-224"},
        {"prime mask not a number", "VQ51", ":NUM:PRIM? NAN", ":INP:MODE?", "-224"},
        {"prime mask with a fraction", "VQ51", ":NUM:PRIM? 1.5", ":INP:MODE?", "-224"},
        {"value item not a number", "VQ51", ":NUM:NORM:VAL? NAN", ":INP:MODE?", "-222"},
        {"header nested too deep", "VQ51", ":INP:A:B:C:D:E:F:G:H 1", ":INP:MODE?", "-113"},
        {"header too long", "VQ51", kLongHeader.c_str(), ":INP:MODE?", "-113"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Session session(c.model);
        // The value is read before the command, so no default has to be written into the table.
        // This query must not cause an error itself, because the check below would read that one
        // first. Where the refused command has no setting to ask for, the query names an unrelated
        // one.
        const std::string before = session(c.query);
        session(c.set);
        EXPECT_EQ(session.NextError(), c.error);
        // A second entry would mean that one bad command was reported twice.
        EXPECT_EQ(session.NextError(), "0");
        EXPECT_EQ(session(c.query), before);
    }
}

// A long message with many queries must not build an answer of unlimited size: the output stops at
// the limit, one error is queued and the instrument stays usable.
TEST(CommandTable, OneMessageAnswersAtMostItsOutputLimit)
{
    // Some 12 kB per waveform in ASCII: 200 of them would be 2.4 MB.
    Session session("VQ51");
    std::string line;
    for (int i = 0; i < 200; ++i) line += ":WAV:SEND?;";
    // The set command at the end shows whether anything is still carried out after the limit was
    // hit.
    const std::string answer = session(line + ":INP:MODE DC");
    // The limit is 1,048,576 bytes, less than half of what the 200 waveforms would need.
    EXPECT_LE(answer.size(), 1u << 20);
    // The lower bound shows that the answer was filled up to near the limit and not thrown away:
    // with units of about 12 kB, stopping before the one that no longer fits still leaves over
    // 1,030,000 bytes.
    EXPECT_GT(answer.size(), 1000000u);
    // One error stands for the whole message, however many queries were left.
    EXPECT_EQ(session.NextError(), "-350");
    EXPECT_EQ(session.NextError(), "0");
    EXPECT_EQ(session(":INP:MODE?"), "RMS");  // the rest of the message was dropped
    // The next message is answered in full, so the limit applies to one message and not to the
    // session.
    EXPECT_EQ(session("*IDN?"), "VQSIM,VQ51,SIM91001,F1.02");
}

TEST(CommandTable, RelativeHeadersChainedOnOneLineStayBounded)
{
    // Every unit continues the path of the one before; the path stops growing at the deepest
    // header allowed, so a long line costs linear time.
    Session session("VQ51");
    std::string line = ":INP:CURR:AUTO ON";
    // The first unit leaves the path at :INP:CURR, so the next is read as :INP:CURR:CURR:AUTO, the
    // one after as :INP:CURR:CURR:CURR:AUTO, and so on. None of these headers exists.
    for (int i = 0; i < 5000; ++i) line += ";CURR:AUTO ON";
    session(line);
    std::vector<std::string> errors;
    // Reads until the queue says "0"; the loop ends because the queue holds a limited number of
    // errors.
    for (std::string error = session.NextError(); error != "0"; error = session.NextError()) errors.push_back(error);
    // This has to stop the test, since front and back may not be called on an empty vector.
    ASSERT_FALSE(errors.empty());
    // Errors come out oldest first, so the first undefined header is at the front and the overflow
    // mark at the back.
    EXPECT_EQ(errors.front(), "-113");
    EXPECT_EQ(errors.back(), "-350");  // the queue overflowed
    // A leading colon starts again from the root, so the long chain has no effect on this line.
    // AUTO? continues the path :INP:CURR and reads the value just set.
    EXPECT_EQ(session(":INP:CURR:AUTO OFF;AUTO?"), "0");
}

TEST(CommandTable, ResetRestoresDefaultsButKeepsTheInterface)
{
    Session session("VQ58N");
    const char* const kQueries[] = {":INP:MODE?", ":RATE?", ":INP:CFAC?", ":INP:VOLT:RANG?", ":NUM:NORM:ITEM9?",
                                    ":DISP:HARM:ITEM2?", ":INTEG:TIM?", ":WAV:TRAC?", ":INP:SCAL:SFAC:ELEM2?"};
    std::vector<std::string> defaults;
    // The defaults are taken from the fresh instrument, so the test holds for whatever values they
    // have.
    for (const char* query : kQueries) defaults.push_back(session(query));
    // The literals join into one message. Its first nine settings match kQueries one for one; the
    // address and the status filter at the end are the ones that a reset must leave alone.
    session(":INP:MODE DC;:RATE 5.00E+00;:INP:CFAC 6;:INP:VOLT:RANG 7.5E+00;:NUM:NORM:ITEM9 S,3;"
            ":DISP:HARM:ITEM2 IHDF,2;:INTEG:TIM 1,0,0;:WAV:TRAC I3;:INP:SCAL:SFAC:ELEM2 3.0;"
            ":SYST:COMM:ETH:IPAD 10,1,2,3;:STAT:FILT1 FALL");
    session("*RST");
    // defaults was filled in the order of kQueries, so one index serves both.
    for (size_t i = 0; i < std::size(kQueries); ++i) {
        SCOPED_TRACE(kQueries[i]);
        EXPECT_EQ(session(kQueries[i]), defaults[i]);
    }
    // The Session constructor switched headers off. Had the reset switched them on, the answers
    // compared above would carry headers too.
    EXPECT_EQ(session(":COMM:HEAD?"), "0");
    EXPECT_EQ(session(":SYST:COMM:ETH:IPAD?"), "10,1,2,3");
    EXPECT_EQ(session(":STAT:FILT1?"), "FALL");
}

TEST(CommandTable, LongShortFormsAndCaseNameTheSameSetting)
{
    // Beside long, short and mixed forms, the list has a header without the optional INP node, one
    // without the leading colon, and a number with a small e and a one-digit exponent.
    static const char* const kSpellings[] = {
        ":INPUT:CURRENT:RANGE 2.0E+00", ":inp:curr:rang 2.0E+00", ":Input:Curr:RANGe 2.0E+00",
        ":CURR:RANG 2.0E+00", "INP:CURRENT:RANG 2.0e0",
    };
    for (const char* spelling : kSpellings) {
        SCOPED_TRACE(spelling);
        // With a shared session, a spelling that did nothing would pass on the value set by the
        // one before.
        Session session("VQ51");
        session(spelling);
        EXPECT_EQ(session.NextError(), "0");
        // The answer is the range's own text, 2.000E+00, whichever way the number was written in
        // the command.
        EXPECT_EQ(session(":INPUT:CURRENT:RANGE?"), "2.000E+00");
    }
    Session session("VQ51");
    session(":INP:CURRE:RANG 2.0E+00");  // neither short nor long form
    EXPECT_EQ(session.NextError(), "-113");
}
