/*
 * Holds the table of commands the simulated instrument families understand and finds the row that
 * a received header names. Row headers are written in SCPI notation and parsed once, on first use,
 * into pattern nodes kept in a second vector with the same indexes as the table. A lookup splits
 * the header at its colons, passes over rows of other models and matches the rest in table order,
 * so the first fitting row wins. Answers take the opposite path, from a row through its parsed
 * pattern back to header text. Values, limits and options in the rows are only stored here; lookup
 * reads just the header, the model mask and the kAllForm bit.
 */
#include "simulator/CommandTable.h"

#include "simulator/InstrumentTables.h"
#include "simulator/ScpiText.h"

namespace vqsim {

namespace {

// Further access bits are added to this with "|", as in kSQ | kKeep. Of all the access bits, only
// kAllForm influences which header matches; a query-only row is found for a set command too.
constexpr unsigned kSQ = kSet | kQuery;
// These short names keep a row readable. The masks can be joined: k51 | k70 makes one row serve
// both. Two rows may have the same header only if their masks do not overlap, because FindRow
// stops at the first row that fits and the later one would never be reached.
constexpr unsigned kAny = kAllModels;
constexpr unsigned k51 = kVQ51Family;
constexpr unsigned k14 = kVQ14Family;
constexpr unsigned k70 = kVQ70;
// For rows whose header has no "<x>". The matcher goes by the "<x>" in the header text and does
// not read this field, so the two have to be kept in agreement when a row is added.
constexpr Suffix kNoSuffix = Suffix::None;
// For rows that name no action of their own. A row of a value kind may still name one: the RATE
// rows use kStore, the CFACtor rows Action::CrestFactor.
constexpr Action kStore = Action::None;

// Settings of the instruments, the VQ51 family's in the manual's order, then the VQ14 family's and
// the VQ70's. Where the VQ70 has a header of the VQ51 family with the same values, it shares the row.
// Choices carry "@<models in hex>" when only some models offer them and "!N" when only the newer
// editions do, "~" when only exponential averaging offers them (a change of the averaging type
// puts a count it does not offer back to the default); a choice of several parameters is written
// with its commas ("V,1").
const std::vector<Row> kRows = {
    // IEEE 488.2 common commands
    {"*IDN", Kind::Action, kQuery, "", "", kAny, 0, kNoSuffix, 0, Action::Idn},
    {"*OPT", Kind::Action, kQuery, "", "", kAny, 0, kNoSuffix, 0, Action::Opt},
    {"*RST", Kind::Action, kSet, "", "", kAny, 0, kNoSuffix, 0, Action::Rst},
    {"*CLS", Kind::Action, kSet, "", "", kAny, 0, kNoSuffix, 0, Action::Cls},
    {"*ESR", Kind::Action, kQuery, "", "", kAny, 0, kNoSuffix, 0, Action::Esr},
    {"*STB", Kind::Action, kQuery, "", "", kAny, 0, kNoSuffix, 0, Action::Stb},
    {"*ESE", Kind::Int, kSQ | kKeep, "0..255", "0", kAny, 0, kNoSuffix, 0, kStore},
    {"*SRE", Kind::Int, kSQ | kKeep, "0..255", "0", kAny, 0, kNoSuffix, 0, kStore},
    {"*OPC", Kind::Action, kSQ, "", "", kAny, 0, kNoSuffix, 0, Action::Opc},
    {"*WAI", Kind::Action, kSet, "", "", kAny, 0, kNoSuffix, 0, Action::Wai},
    {"*TST", Kind::Action, kQuery, "", "", kAny, 0, kNoSuffix, 0, Action::Tst},
    // status system
    {"STATus:ERRor", Kind::Action, kQuery, "", "", kAny, 0, kNoSuffix, 0, Action::StatusError},
    {"STATus:EESR", Kind::Action, kQuery, "", "", kAny, 0, kNoSuffix, 0, Action::Eesr},
    {"STATus:CONDition", Kind::Action, kQuery, "", "", kAny, 0, kNoSuffix, 0, Action::Condition},
    {"STATus:EESE", Kind::Int, kSQ | kKeep, "0..65535", "0", kAny, 0, kNoSuffix, 0, kStore},
    {"STATus:FILTer<x>", Kind::Choice, kSQ | kKeep, "RISE|FALL|BOTH|NEVer", "NEVer", kAny, 0,
     Suffix::Count, 16, kStore},
    {"STATus:QMESsage", Kind::Bool, kSQ | kKeep, "", "OFF", kAny, 0, kNoSuffix, 0, kStore},
    // communication
    {"COMMunicate:HEADer", Kind::Bool, kSQ | kKeep, "", "ON", kAny, 0, kNoSuffix, 0, kStore},
    {"COMMunicate:VERBose", Kind::Bool, kSQ | kKeep, "", "ON", kAny, 0, kNoSuffix, 0, kStore},
    {"COMMunicate:OVERlap", Kind::Int, kSQ | kKeep, "0..65535", "96", kAny, 0, kNoSuffix, 0, kStore},
    {"COMMunicate:WAIT", Kind::Int, kSet, "0..65535", "0", kAny, 0, kNoSuffix, 0, Action::CommWait},
    // measurement conditions
    {"[INPut]:MODE", Kind::Choice, kSQ, "RMS|VMEan|DC", "RMS", k51, 0, kNoSuffix, 0, kStore},
    {"[INPut]:WIRing", Kind::Choice, kSQ, "P1W2@3|P1W3@C|P3W3@C|P3W4@8|V3A3@8", "", k51, 0, kNoSuffix, 0,
     kStore},
    {"RATE", Kind::Choice, kSQ,
     "100.0E-03|250.0E-03|500.0E-03|1.00E+00|2.00E+00|5.00E+00|10.00E+00!N|20.00E+00!N|AUTO!N", "500.0E-03",
     k51, 0, kNoSuffix, 0, kStore},
    {"[INPut]:SYNChronize", Kind::Choice, kSQ, "VOLTage|CURRent|OFF", "VOLTage", k51, 0, kNoSuffix, 0,
     kStore},
    {"MATH", Kind::Choice, kSQ,
     "EFF@C|CFU1|CFI1|CFU2@8|CFI2@8|CFU3@C|CFI3@C|ADD|SUB|MUL|DIV|DIVA|DIVB|AVW1|AVW2@8|AVW3@C|AVW4@C", "",
     k51, 0, kNoSuffix, 0, kStore},
    {"HOLD", Kind::Bool, kSQ, "", "OFF", k51 | k70, 0, kNoSuffix, 0, kStore},
    {"MEASure:MHOLd", Kind::Bool, kSQ, "", "OFF", k51 | k70, 0, kNoSuffix, 0, kStore},
    {"MEASure:AVERaging[:STATe]", Kind::Bool, kSQ, "", "OFF", k51 | k70, 0, kNoSuffix, 0, kStore},
    {"MEASure:AVERaging:TYPE", Kind::Choice, kSQ, "LINear|EXPonent", "EXPonent", k51 | k70, 0, kNoSuffix, 0,
     Action::AveragingType},
    {"MEASure:AVERaging:COUNt", Kind::Choice, kSQ, "8|16|32|64", "8", k51, 0, kNoSuffix, 0, kStore},
    {"[INPut]:FILTer:LINE", Kind::Bool, kSQ, "", "OFF", k51, 0, kNoSuffix, 0, kStore},
    {"[INPut]:FILTer:FREQuency", Kind::Bool, kSQ, "", "OFF", k51, 0, kNoSuffix, 0, kStore},
    // scaling
    {"[INPut]:SCALing[:STATe]", Kind::Bool, kSQ, "", "OFF", k51, 0, kNoSuffix, 0, kStore},
    {"[INPut]:SCALing:VT:ELEMent<x>", Kind::Real, kSQ | kAllForm, "0.001..9999", "1", k51 | k70, 0,
     Suffix::Element, 0, kStore},
    {"[INPut]:SCALing:CT:ELEMent<x>", Kind::Real, kSQ | kAllForm, "0.001..9999", "1", k51 | k70, 0,
     Suffix::Element, 0, kStore},
    {"[INPut]:SCALing:SFACtor:ELEMent<x>", Kind::Real, kSQ | kAllForm, "0.001..9999", "1", k51 | k70, 0,
     Suffix::Element, 0, kStore},
    {"[INPut]:CURRent:SRATio:ELEMent<x>", Kind::Real, kSQ | kAllForm, "0.001..9999", "10", k51, kOptEX,
     Suffix::Element, 0, kStore},
    // ranges
    {"[INPut]:CFACtor", Kind::Choice, kSQ, "3|6|A6!N", "3", k51, 0, kNoSuffix, 0, Action::CrestFactor},
    {"[INPut]:VOLTage:AUTO", Kind::Bool, kSQ, "", "ON", k51 | k70, 0, kNoSuffix, 0, kStore},
    {"[INPut]:VOLTage:RANGe", Kind::Range, kSQ, "V", "", k51, 0, kNoSuffix, 0, Action::VoltageRange},
    {"[INPut]:VOLTage:MRANGe", Kind::Action, kQuery, "", "", k51, 0, kNoSuffix, 0,
     Action::VoltageMeasuredRange},
    {"[INPut]:CURRent:AUTO", Kind::Bool, kSQ, "", "ON", k51 | k70, 0, kNoSuffix, 0, kStore},
    {"[INPut]:CURRent:RANGe", Kind::Range, kSQ, "I", "", k51, 0, kNoSuffix, 0, Action::CurrentRange},
    {"[INPut]:CURRent:MRANGe", Kind::Action, kQuery, "", "", k51, 0, kNoSuffix, 0,
     Action::CurrentMeasuredRange},
    {"[INPut]:RCONfig", Kind::Bool, kSQ, "", "OFF", k51, 0, kNoSuffix, 0, kStore},
    {"[INPut]:VOLTage:CONFig", Kind::RangeList, kSQ, "V", "", k51, 0, kNoSuffix, 0, kStore},
    {"[INPut]:CURRent:CONFig", Kind::RangeList, kSQ, "I", "", k51, 0, kNoSuffix, 0, kStore},
    {"[INPut]:CURRent:EXTSensor:CONFig", Kind::RangeList, kSQ, "X", "", k51, kOptEX, kNoSuffix, 0, kStore},
    {"[INPut]:VOLTage:POJ", Kind::Jump, kSQ, "V", "", k51, 0, kNoSuffix, 0, kStore},
    {"[INPut]:CURRent:POJ", Kind::Jump, kSQ, "I", "", k51, 0, kNoSuffix, 0, kStore},
    {"[INPut]:CURRent:EXTSensor:POJ", Kind::Jump, kSQ, "X", "", k51, kOptEX, kNoSuffix, 0, kStore},
    // display
    {"DISPlay:NORMal:ITEM<x>", Kind::Item, kSQ, "D", "U,1|I,1|P,1|LAMB,1", k51, 0, Suffix::Count, 4,
     kStore},
    {"DISPlay:HARMonics:ITEM<x>", Kind::Item, kSQ, "H", "U,1|I,1|P,1|LAMB,1", k51, kOptG5, Suffix::Count, 4,
     kStore},
    {"SYSTem:RESolution", Kind::Choice, kSQ, "4|5", "5", k51, 0, kNoSuffix, 0, kStore},
    // setting panels
    {"STORe:PANel", Kind::Int, kSet, "1..4", "1", kAny, 0, kNoSuffix, 0, Action::StorePanel},
    {"RECall:PANel", Kind::Int, kSet, "1..4", "1", kAny, 0, kNoSuffix, 0, Action::RecallPanel},
    {"STORe:STATe", Kind::Bool, kSQ, "", "OFF", kAny, 0, kNoSuffix, 0, kStore},
    {"STORe:INTerval", Kind::Triple, kSQ, "99", "0,0,0", kAny, 0, kNoSuffix, 0, kStore},
    // harmonics
    {"HARMonics:DISPlay[:STATe]", Kind::Bool, kSQ, "", "OFF", k51, kOptG5, kNoSuffix, 0, kStore},
    {"HARMonics:DISPlay:ORDer", Kind::Int, kSQ, "1..50", "1", k51 | k14, kOptG5, kNoSuffix, 0, kStore},
    {"HARMonics:ORDer", Kind::OrderSpan, kSQ, "", "1,50", k51, kOptG5, kNoSuffix, 0, kStore},
    {"HARMonics:PLLSource", Kind::Choice, kSQ, "U1|I1|U2@8|I2@8|U3@C|I3@C", "U1", k51, kOptG5, kNoSuffix, 0,
     kStore},
    {"HARMonics:THD", Kind::Choice, kSQ, "TOTal@F|FUNDamental@F|IEC@70|CSA@70", "TOTal", k51 | k14, kOptG5, kNoSuffix, 0, kStore},
    // D/A output
    {"AOUTput:PRESet", Kind::Choice, kSet, "NORMal|INTEGrate", "NORMal", k51, kOptDA, kNoSuffix, 0,
     Action::DAPreset},
    {"AOUTput:IRTime", Kind::Triple, kSQ, "10000", "1,0,0", k51 | k14, kOptDA, kNoSuffix, 0, kStore},
    {"AOUTput:CHANnel<x>", Kind::Item, kSQ, "A", "", k51, kOptDA, Suffix::DAChannel, 0, kStore},
    // numeric data
    {"NUMeric:FORMat", Kind::Choice, kSQ, "ASCii|FLOat", "ASCii", k51 | k70, 0, kNoSuffix, 0, kStore},
    {"NUMeric[:NORMal]:NUMber", Kind::Int, kSQ, "1..255", "15", k51 | k70, 0, kNoSuffix, 0, kStore},
    {"NUMeric[:NORMal]:ITEM<x>", Kind::Item, kSQ, "N", "", k51, 0, Suffix::Count, 255, kStore},
    {"NUMeric[:NORMal]:VALue", Kind::Action, kQuery, "", "", k51 | k70, 0, kNoSuffix, 0, Action::NumericValues},
    {"NUMeric:LIST:NUMber", Kind::Int, kSQ, "1..64", "8", k51, kOptG5, kNoSuffix, 0, kStore},
    {"NUMeric:LIST:ITEM<x>", Kind::Item, kSQ, "L", "", k51, kOptG5, Suffix::Count, 64, kStore},
    {"NUMeric:LIST:VALue", Kind::Action, kQuery, "", "", k51, kOptG5, kNoSuffix, 0, Action::ListValues},
    {"NUMeric:PRIMe", Kind::Action, kQuery, "", "", k51, 0, kNoSuffix, 0, Action::Prime},
    // waveform data
    {"WAVeform:FORMat", Kind::Choice, kSQ, "ASCii|FLOat", "ASCii", k51, kOptG5, kNoSuffix, 0, kStore},
    {"WAVeform:BYTeorder", Kind::Choice, kSQ, "LSBFirst|MSBFirst", "LSBFirst", k51, kOptG5, kNoSuffix, 0,
     kStore},
    {"WAVeform:STARt", Kind::Int, kSQ, "0..1001", "0", k51, kOptG5, kNoSuffix, 0, kStore},
    {"WAVeform:END", Kind::Int, kSQ, "0..1001", "1001", k51, kOptG5, kNoSuffix, 0, kStore},
    {"WAVeform:TRACe", Kind::Choice, kSQ, "U1|I1|U2@8|I2@8|U3@C|I3@C", "U1", k51, kOptG5, kNoSuffix, 0,
     kStore},
    {"WAVeform:HOLD", Kind::Bool, kSQ, "", "OFF", k51, kOptG5, kNoSuffix, 0, Action::WaveHold},
    {"WAVeform:OBServe", Kind::Int, kSQ, "10..5000", "50", k51, kOptG5, kNoSuffix, 0, kStore},
    {"WAVeform:SEND", Kind::Action, kQuery, "", "", k51, kOptG5, kNoSuffix, 0, Action::WaveSend},
    // integration
    {"INTEGrate:MODE", Kind::Choice, kSQ | kIntegLock, "NORMal|CONTinuous", "NORMal", k51, 0, kNoSuffix, 0,
     kStore},
    {"INTEGrate:TIMer", Kind::Triple, kSQ | kIntegLock, "10000", "0,0,0", k51, 0, kNoSuffix, 0, kStore},
    {"INTEGrate:STARt", Kind::Action, kSet, "", "", k51, 0, kNoSuffix, 0, Action::IntegStart},
    {"INTEGrate:STOP", Kind::Action, kSet, "", "", k51, 0, kNoSuffix, 0, Action::IntegStop},
    {"INTEGrate:RESet", Kind::Action, kSet, "", "", k51, 0, kNoSuffix, 0, Action::IntegReset},
    {"INTEGrate:STATe", Kind::Action, kQuery, "", "", k51, 0, kNoSuffix, 0, Action::IntegState},
    // the instrument's own interfaces
    {"SYSTem:COMMunicate:ETHernet:DHCP", Kind::Bool, kSQ | kKeep, "", "OFF", k51, kOptC7, kNoSuffix, 0,
     kStore},
    {"SYSTem:COMMunicate:ETHernet:IPADdress", Kind::Address, kSQ | kKeep, "", "192,168,0,100", k51, kOptC7,
     kNoSuffix, 0, kStore},
    {"SYSTem:COMMunicate:ETHernet:NETMask", Kind::Address, kSQ | kKeep, "", "255,255,255,0", k51, kOptC7,
     kNoSuffix, 0, kStore},
    {"SYSTem:COMMunicate:ETHernet:GATeway", Kind::Address, kSQ | kKeep, "", "0,0,0,0", k51, kOptC7,
     kNoSuffix, 0, kStore},
    {"SYSTem:COMMunicate:ETHernet:BIND:EXECute", Kind::Action, kSet, "", "", k51, kOptC7, kNoSuffix, 0,
     Action::Bind},
    {"SYSTem:COMMunicate:GPIB:ADDRess", Kind::Int, kSQ | kKeep, "0..30", "1", k51, kOptC1, kNoSuffix, 0,
     kStore},
    {"SYSTem:COMMunicate:RS232:BAUD", Kind::Choice, kSQ | kKeep, "1200|2400|4800|9600|19200|38400|57600",
     "9600", k51, kOptC2, kNoSuffix, 0, kStore},
    {"SYSTem:COMMunicate:RS232:FORMat", Kind::Choice, kSQ | kKeep, "NO_8_1|NO_7_1|EVEN_7_1|ODD_7_1",
     "NO_8_1", k51, kOptC2, kNoSuffix, 0, kStore},
    {"SYSTem:COMMunicate:RS232:HANDshaking", Kind::Choice, kSQ | kKeep, "NO_NO|XON_XON|CTS_RTS", "NO_NO", k51,
     kOptC2, kNoSuffix, 0, kStore},
    {"SYSTem:COMMunicate:RS232:TERMinator", Kind::Choice, kSQ | kKeep, "CRLF|LF|CR", "CRLF", k51, kOptC2,
     kNoSuffix, 0, kStore},
    // the VQ14 family: measurement conditions; the update rate carries the unit S when it is set
    {"CONFigure:MODE", Kind::Choice, kSQ, "RMS|VMEan|DC", "RMS", k14, 0, kNoSuffix, 0, kStore},
    {"CONFigure:WIRing", Kind::Choice, kSQ, "P1W2|P1W3@60|P3W3@60|P3W4@60|V3A3@60", "P1W2", k14, 0, kNoSuffix, 0,
     kStore},
    {"SAMPle:RATE", Kind::Choice, kSQ, "0.10E+00|0.25E+00|0.50E+00|1.00E+00|2.00E+00|5.00E+00", "0.50E+00", k14, 0,
     kNoSuffix, 0, kStore, "S"},
    {"CONFigure:SYNChronize", Kind::Choice, kSQ, "VOLTage|CURRent|OFF", "VOLTage", k14, 0, kNoSuffix, 0, kStore},
    {"CONFigure:MHOLd[:STATe]", Kind::Bool, kSQ, "", "OFF", k14, 0, kNoSuffix, 0, kStore},
    {"CONFigure:AVERaging[:STATe]", Kind::Bool, kSQ, "", "OFF", k14, 0, kNoSuffix, 0, kStore},
    {"CONFigure:AVERaging:TYPE", Kind::Choice, kSQ,
     "LINear,8|LINear,16|LINear,32|LINear,64|EXPonent,8|EXPonent,16|EXPonent,32|EXPonent,64", "LINear,8", k14, 0,
     kNoSuffix, 0, kStore},
    {"CONFigure:LFILter", Kind::Bool, kSQ, "", "OFF", k14, 0, kNoSuffix, 0, kStore},
    {"CONFigure:FILTer", Kind::Bool, kSQ, "", "OFF", k14, 0, kNoSuffix, 0, kStore},
    // MATH: efficiency needs two elements; the 481617 computes nothing on element 2
    {"MATH:TYPE", Kind::Choice, kSQ, "EFFiciency@60|CFACtor|ARITmetic|AVERage", "", k14, 0, kNoSuffix, 0, kStore},
    {"MATH:ARITmetic", Kind::Choice, kSQ, "ADD|SUB|MUL|DIV|DIVA|DIVB", "ADD", k14, 0, kNoSuffix, 0, kStore},
    {"MATH:CFACtor", Kind::Choice, kSQ, "V,1|A,1|V,2@20|A,2@20|V,3@60|A,3@60", "V,1", k14, 0, kNoSuffix, 0, kStore},
    {"MATH:AVERage", Kind::Choice, kSQ, "W,1|W,2@20|W,3@60|W,SIGM@60", "W,1", k14, 0, kNoSuffix, 0, kStore},
    // scaling
    {"CONFigure:SCALing[:STATe]", Kind::Bool, kSQ, "", "OFF", k14, 0, kNoSuffix, 0, kStore},
    {"CONFigure:SCALing:PT:ELEMent<x>", Kind::Real, kSQ, "0.001..9999", "1", k14, 0, Suffix::Element, 0, kStore},
    {"CONFigure:SCALing:CT:ELEMent<x>", Kind::Real, kSQ, "0.001..9999", "1", k14, 0, Suffix::Element, 0, kStore},
    {"CONFigure:SCALing:SFACtor:ELEMent<x>", Kind::Real, kSQ, "0.001..9999", "1", k14, 0, Suffix::Element, 0,
     kStore},
    {"CONFigure:CURRent:ESCaling:ELEMent<x>", Kind::Real, kSQ, "0.001..9999", "10", k14, kOptEX, Suffix::Element, 0,
     kStore},
    // display: three displays; the function keeps one item per display mode
    {"HARMonics[:STATe]", Kind::Bool, kSQ, "", "OFF", k14, kOptG5, kNoSuffix, 0, kStore},
    {"DISPlay<x>:FUNCtion", Kind::ModeItem, kSQ, "F", "V|A|W", k14, 0, Suffix::Count, 3, kStore},
    {"DISPlay<x>:ELEMent", Kind::Choice, kSQ, "1|2@60|3@60", "1", k14, 0, Suffix::Count, 3, kStore},
    {"DISPlay<x>:MODE", Kind::Choice, kSQ, "VALue|RANGe|ESCaling", "VALue", k14, 0, Suffix::Count, 3, kStore},
    {"DISPlay<x>:RESolution", Kind::Choice, kSQ, "HIGH|LOW", "HIGH", k14, 0, Suffix::Count, 3, kStore},
    // harmonics and D/A output
    {"HARMonics:ELEMent", Kind::Choice, kSQ, "1|2@60|3@60", "1", k14, kOptG5, kNoSuffix, 0, kStore},
    {"HARMonics:SYNChronize", Kind::Choice, kSQ, "V,1|A,1|V,2@60|A,2@60|V,3@60|A,3@60", "V,1", k14, kOptG5,
     kNoSuffix, 0, kStore},
    {"AOUTput:CHANnel<x>", Kind::Item, kSQ, "B", "", k14, kOptDA, Suffix::DAChannel, 0, kStore},
    // ranges: AUTO is a range of its own, which switches automatic range on
    {"CONFigure:CFACtor", Kind::Choice, kSQ, "3|6", "3", k14, 0, kNoSuffix, 0, Action::CrestFactor},
    {"CONFigure:VOLTage:AUTO", Kind::Bool, kSQ, "", "ON", k14, 0, kNoSuffix, 0, kStore},
    {"CONFigure:VOLTage:RANGe", Kind::Range, kSQ | kAutoRange, "V", "", k14, 0, kNoSuffix, 0, Action::VoltageRange},
    {"CONFigure:CURRent:AUTO", Kind::Bool, kSQ, "", "ON", k14, 0, kNoSuffix, 0, kStore},
    {"CONFigure:CURRent:RANGe", Kind::Range, kSQ | kAutoRange, "I", "", k14, 0, kNoSuffix, 0, Action::CurrentRange},
    // the VQ70, whatever its options (models 80, 100 and 200 have one, two and three elements): per
    // element settings are asked of one element; the wiring names one unit of elements after another
    {"[INPut]:WIRing", Kind::Choice, kSQ,
     "P1W2@80|P1W2,P1W2@100|P1W3@100|P3W3@100|P1W2,P1W2,P1W2@200|P1W2,P1W3@200|P1W2,P3W3@200|P1W3,P1W2@200|"
     "P3W3,P1W2@200|P3W4@200|V3A3@200",
     "", k70, 0, kNoSuffix, 0, kStore},
    {"RATE", Kind::Choice, kSQ, "100.0E-03|200.0E-03|500.0E-03|1.0E+00|2.0E+00|5.0E+00", "500.0E-03", k70, 0,
     kNoSuffix, 0, kStore},
    {"[INPut]:SYNChronize:ELEMent<x>", Kind::Choice, kSQ, "U1|I1|U2@300|I2@300|U3@200|I3@200|EXTernal|NONE", "U1",
     k70, 0, Suffix::Element, 0, kStore},
    {"MEASure:AVERaging:COUNt", Kind::Choice, kSQ, "2~|4~|8|16|32|64", "8", k70, 0, kNoSuffix, 0, kStore},
    {"[INPut]:FILTer:LINE:ELEMent<x>", Kind::Choice, kSQ, "OFF|500.0E+00|5.5E+03", "OFF", k70, 0, Suffix::Element,
     0, kStore},
    {"[INPut]:FILTer:FREQuency:ELEMent<x>", Kind::Bool, kSQ, "", "OFF", k70, 0, Suffix::Element, 0, kStore},
    {"[INPut]:SCALing[:STATe]:ELEMent<x>", Kind::Bool, kSQ, "", "OFF", k70, 0, Suffix::Element, 0, kStore},
    {"[INPut]:CURRent:SRATio:ELEMent<x>", Kind::Real, kSQ, "0.001..9999", "10", k70, 0, Suffix::Element, 0,
     kStore},
    {"HARMonics:ORDer", Kind::OrderSpan, kSQ, "", "1,50", k70, 0, kNoSuffix, 0, kStore},
    {"HARMonics:PLLSource", Kind::Choice, kSQ, "U1|I1|U2@300|I2@300|U3@200|I3@200|EXTernal|NONE", "U1", k70, 0,
     kNoSuffix, 0, kStore},
    {"HARMonics:THD", Kind::Choice, kSQ, "TOTal|FUNDamental", "TOTal", k70, 0, kNoSuffix, 0, kStore},
    // ranges are set on every element at once (":ALL"); under automatic range a query answers the
    // range in use
    {"[INPut]:CFACtor", Kind::Choice, kSQ, "3|6", "3", k70, 0, kNoSuffix, 0, Action::CrestFactor},
    {"[INPut]:VOLTage:RANGe[:ELEMent<x>]", Kind::Range, kSQ | kAllForm | kAutoRange | kRangeInUse, "V", "", k70, 0,
     Suffix::Element, 0, Action::VoltageRange},
    {"[INPut]:CURRent:RANGe[:ELEMent<x>]", Kind::Range, kSQ | kAllForm | kAutoRange | kRangeInUse, "I", "", k70, 0,
     Suffix::Element, 0, Action::CurrentRange},
    // numeric and waveform data; blocks are always big-endian, waveforms points 0..1001
    {"NUMeric[:NORMal]:ITEM<x>", Kind::Item, kSQ, "Q", "", k70, 0, Suffix::Count, 255, kStore},
    {"NUMeric:LIST:NUMber", Kind::Int, kSQ, "1..64", "8", k70, 0, kNoSuffix, 0, kStore},
    {"NUMeric:LIST:ITEM<x>", Kind::Item, kSQ, "Q", "", k70, 0, Suffix::Count, 64, kStore},
    {"NUMeric:LIST:VALue", Kind::Action, kQuery, "", "", k70, 0, kNoSuffix, 0, Action::ListValues},
    {"WAVeform:FORMat", Kind::Choice, kSQ, "ASCii|FLOat", "ASCii", k70, 0, kNoSuffix, 0, kStore},
    {"WAVeform:TRACe", Kind::Choice, kSQ, "U1|I1|U2@300|I2@300|U3@200|I3@200", "U1", k70, 0, kNoSuffix, 0, kStore},
    {"WAVeform:HOLD", Kind::Bool, kSQ, "", "OFF", k70, 0, kNoSuffix, 0, Action::WaveHold},
    {"WAVeform:SEND", Kind::Action, kQuery, "", "", k70, 0, kNoSuffix, 0, Action::WaveSend},
};

// The parsed header of one table row. It has no link back to its Row; the common index in the two
// vectors is the only tie between them.
struct CompiledRow {
    // The nodes in header order, optional ones included, so that both matching and answering can
    // walk them from the left.
    std::vector<PatternNode> pattern;
};

// Parses all row headers on the first call and returns the same vector from then on. Element r
// belongs to kRows[r]; FindRow and AnswerHeader both depend on that.
const std::vector<CompiledRow>& CompiledRows()
{
    // A function-local static is initialized once, even when several threads arrive together. The
    // first call must come after kRows has been constructed, since whatever it finds there is kept
    // for the rest of the run.
    static const std::vector<CompiledRow> compiled = [] {
        std::vector<CompiledRow> rows;
        // One entry is added per row, without skipping or sorting, which is what keeps the indexes
        // equal.
        for (const Row& row : kRows) rows.push_back({CompilePattern(row.header)});
        return rows;
    }();
    return compiled;
}

// The short form of a mnemonic: its leading characters up to the first lower-case letter.
std::string ShortForm(std::string_view mnemonic)
{
    // Needs the mixed-case notation: "VOLTage" stops at the "a" and gives "VOLT". Digits and "*"
    // do not end the short form, so "RS232" and "*IDN" come out whole. Text already in upper case
    // would give the long form again.
    size_t n = 0;
    while (n < mnemonic.size() && !(mnemonic[n] >= 'a' && mnemonic[n] <= 'z')) ++n;
    return std::string(mnemonic.substr(0, n));
}

// Compares with the ASCII digits directly, so a negative char simply gives false, whereas
// std::isdigit has no defined result for one.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Compares one upper-case token of a header with one pattern node. Only the full short or long
// form counts: for "VOLTage", VOLT and VOLTAGE match but VOLTA does not. The suffix is written
// only when the node takes one and the token matches. Its value is not held against the row's
// limit here, so 0 and 9999 both pass.
bool MatchNode(const PatternNode& node, const std::string& token, int* suffix)
{
    // A number left out means 1: DISP is read as DISP1. The comma expression stores that 1 and
    // yields true; for a node without a suffix the left side is already true and nothing is
    // stored.
    if (token == node.shortForm || token == node.longForm) return !node.suffix || (*suffix = 1, true);
    if (!node.suffix) return false;
    // Walks back over the trailing digits, leaving the length of the part before them: for
    // "ITEM12" it goes from 6 to 4. As the whole run of digits is taken off, a mnemonic that takes
    // a suffix must not itself end in a digit.
    size_t digits = token.size();
    while (digits > 0 && IsDigit(token[digits - 1])) --digits;
    // Without trailing digits the token has already failed the comparison above. At most four
    // digits are let through, so std::stoi gets a number no larger than 9999 and cannot overflow;
    // "ITEM00001" is refused for its length although its value is 1.
    if (digits == token.size() || token.size() - digits > 4) return false;
    const std::string base = token.substr(0, digits);
    // A token made of digits alone has an empty base and fails here, as the node forms are not
    // empty.
    if (base != node.shortForm && base != node.longForm) return false;
    *suffix = std::stoi(token.substr(digits));
    return true;
}

// Matches the pattern from node p on against the tokens from n on, backtracking over optional
// nodes. Each recursive call moves p forward, so the depth is bounded by the pattern's length. On
// failure the match is left as it was on entry.
bool MatchFrom(const std::vector<PatternNode>& pattern, size_t p, const std::vector<std::string>& nodes,
               size_t n, bool allowAll, HeaderMatch& match)
{
    // The end of the pattern is a match only if the tokens are used up as well; otherwise "RATE:X"
    // would be taken for RATE.
    if (p == pattern.size()) return n == nodes.size();
    const PatternNode& node = pattern[p];
    // Tries the header without the optional node first, then with it. For "[INPut]:MODE", the
    // tokens INP, MODE fail here, as MODE does not equal INP, and are then matched with the node
    // in place. This must come before the test for missing tokens, or an optional node at the end
    // could not be left out.
    if (node.optional && MatchFrom(pattern, p + 1, nodes, n, allowAll, match)) return true;
    if (n == nodes.size()) return false;
    const bool last = p + 1 == pattern.size();
    // ALL stands in place of the last, numbered node, as in VOLT:RANG:ALL for
    // "[INPut]:VOLTage:RANGe[:ELEMent<x>]", and must be the last token too. VOLT:RANG alone
    // matches by skipping the node and leaves suffix 1 and all false, the same result as
    // VOLT:RANG:ELEM1.
    if (last && allowAll && node.suffix && nodes[n] == "ALL" && n + 1 == nodes.size()) {
        // Set only where the match is already complete, so it never has to be undone when
        // backtracking.
        match.all = true;
        return true;
    }
    // MatchNode writes to a copy, so that match is touched only once the node is known to fit.
    int suffix = match.suffix;
    if (!MatchNode(node, nodes[n], &suffix)) return false;
    // The nodes after this one may still fail. The earlier suffix is then put back, so that a
    // number read on an abandoned path does not show up in a later result.
    const int before = match.suffix;
    // There is room for one number per header. A pattern with two "<x>" nodes would keep only the
    // later one; the rows here have at most one.
    if (node.suffix) match.suffix = suffix;
    if (MatchFrom(pattern, p + 1, nodes, n + 1, allowAll, match)) return true;
    match.suffix = before;
    return false;
}

}  // namespace

// Hands out the table itself, not a copy. HeaderMatch::row is an index into it, and AnswerHeader
// needs a reference to one of its elements.
const std::vector<Row>& CommandRows() { return kRows; }

// Turns a header in SCPI notation into nodes, one per mnemonic.
// "[INPut]:VOLTage:RANGe[:ELEMent<x>]" gives four: INPUT/INP optional, VOLTAGE/VOLT, RANGE/RANG,
// and ELEMENT/ELEM optional with a suffix. The notation is not validated: a colon or an opening
// bracket must be followed by a mnemonic.
std::vector<PatternNode> CompilePattern(std::string_view notation)
{
    std::vector<PatternNode> nodes;
    size_t i = 0;
    // Each pass reads one mnemonic together with the punctuation around it and leaves i at the
    // start of the next.
    while (i < notation.size()) {
        PatternNode node;
        // The separator between two nodes. It stands before the bracket when the next node is
        // optional, as in "A:[B]", and inside it in "A[:B]"; the second form is handled below.
        if (notation[i] == ':') ++i;
        if (notation[i] == '[') {
            // Makes this one node optional, not all that the brackets enclose. Brackets must
            // therefore hold a single mnemonic: in "[A:B]" only A would be optional.
            node.optional = true;
            ++i;
            if (notation[i] == ':') ++i;
        }
        size_t end = i;
        // An opening bracket ends a mnemonic as well as a colon does, since "RANGe[:ELEMent<x>]"
        // has no colon before the bracket.
        while (end < notation.size() && notation[end] != ':' && notation[end] != '[' && notation[end] != ']')
            ++end;
        std::string_view mnemonic = notation.substr(i, end - i);
        // The marker is removed before the forms are made; otherwise it would become part of the
        // text that tokens are compared with.
        if (mnemonic.size() > 3 && mnemonic.substr(mnemonic.size() - 3) == "<x>") {
            node.suffix = true;
            mnemonic.remove_suffix(3);
        }
        node.longForm = ToUpper(mnemonic);
        // Taken from the mnemonic as written, not from longForm, because the lower-case letters
        // mark where the short form ends.
        node.shortForm = ShortForm(mnemonic);
        nodes.push_back(node);
        i = end;
        // Steps over the closing bracket, so that the next pass starts at a colon, an opening
        // bracket or the end.
        if (i < notation.size() && notation[i] == ']') ++i;
    }
    return nodes;
}

// Matches the whole token list against one pattern. The tokens must be in upper case and free of
// colons. The row index in match is left alone, as a pattern does not know its row.
bool MatchPattern(const std::vector<PatternNode>& pattern, const std::vector<std::string>& nodes,
                  bool allowAll, HeaderMatch& match)
{
    // Both fields are reset first, because matching writes them only when a node calls for it. A
    // header without a number, such as RATE, therefore reports suffix 1.
    match.all = false;
    match.suffix = 1;
    return MatchFrom(pattern, 0, nodes, 0, allowAll, match);
}

// Finds the table row for a header as received, in either case and with or without a leading
// colon. On false, match holds its default values. Options, the suffix limit and whether the row
// may be set or queried are not tested, so a caller that cares has to look at the row.
bool FindRow(std::string_view header, unsigned modelBit, HeaderMatch& match)
{
    match = HeaderMatch{};
    // Only one colon is dropped. "::RATE" keeps its second, which makes an empty first node and is
    // refused below.
    if (!header.empty() && header.front() == ':') header.remove_prefix(1);
    std::vector<std::string> nodes;
    size_t start = 0;
    // Runs one step past the last character, so that the end of the text closes the final node
    // just as a colon does.
    for (size_t i = 0; i <= header.size(); ++i) {
        if (i < header.size() && header[i] != ':') continue;
        // An empty node makes the header invalid. This covers an empty header, a doubled colon as
        // in "INP::MODE" and a colon at the end.
        if (i == start) return false;
        // The pattern forms are in upper case and compared exactly, so this is what makes
        // "volt:rang" and "VOLT:RANG" equal.
        nodes.push_back(ToUpper(header.substr(start, i - start)));
        start = i + 1;
    }
    const std::vector<CompiledRow>& compiled = CompiledRows();
    for (size_t r = 0; r < compiled.size(); ++r) {
        // Decides between rows with the same header. For a VQ70, RATE passes over the VQ51
        // family's row, whose choices include 250.0E-03, and reaches the later one, which offers
        // 200.0E-03 instead.
        if (!(kRows[r].models & modelBit)) continue;
        HeaderMatch candidate;
        // The ALL form is accepted only by rows marked kAllForm; for the others ALL is an ordinary
        // token that does not fit a numbered node.
        if (!MatchPattern(compiled[r].pattern, nodes, (kRows[r].access & kAllForm) != 0, candidate)) continue;
        candidate.row = static_cast<int>(r);
        // The caller's match is filled only here, after success, so nothing from rows that were
        // tried and failed reaches it.
        match = candidate;
        return true;
    }
    return false;
}

// Builds the header text for a row, such as ":INP:SCAL:VT:ELEM2", or ":INPUT:SCALING:VT:ELEMENT2"
// when verbose. FindRow accepts both forms again for a model that has the row. The suffix is
// ignored when the header takes none.
std::string AnswerHeader(const Row& row, int suffix, bool verbose)
{
    std::string text;
    // The row's index comes from its address, so row must be a reference into CommandRows(); a
    // copy of a row would give a meaningless index. Optional nodes are written out too:
    // "MEASure:AVERaging[:STATe]" gives ":MEAS:AVER:STAT".
    for (const PatternNode& node : CompiledRows()[&row - kRows.data()].pattern) {
        // Common commands such as *ESE are written without a colon; the other nodes each get one,
        // the first included.
        if (node.longForm.front() != '*') text += ':';
        text += verbose ? node.longForm : node.shortForm;
        // The number is written even when it is 1, although a received header may leave it out.
        if (node.suffix) text += std::to_string(suffix);
    }
    return text;
}

}  // namespace vqsim
