// What the simulated instruments are (the VQ51 family, the VQ14 and the VQ16, the VQ70): models and
// their options, the range tables, the function and item vocabularies, and the error list of the
// error queue.
#pragma once

#include <string>
#include <string_view>

namespace vqsim {

// Model bits, as the range and choice tables name the hardware variants. The two VQ16 type codes
// differ only in the MATH functions: the 481617 computes none on element 2. The VQ70's type code
// says how many elements it has.
enum : unsigned {
    kVQ51 = 0x1, kVQ51X = 0x2, kVQ57 = 0x4, kVQ58 = 0x8,
    kVQ14 = 0x10, kVQ16_481628 = 0x20, kVQ16_481617 = 0x40,
    kVQ70_481931 = 0x80, kVQ70_481942 = 0x100, kVQ70_481953 = 0x200,
    kVQ51Family = 0xF,
    kVQ16 = kVQ16_481628 | kVQ16_481617,
    kVQ14Family = kVQ14 | kVQ16,
    kVQ70 = kVQ70_481931 | kVQ70_481942 | kVQ70_481953,
    kAllModels = kVQ51Family | kVQ14Family | kVQ70,
};

// Installed options.
enum : unsigned {
    kOptG5 = 0x1,     // harmonics and waveforms ("HARM" on the VQ14 family)
    kOptEX1 = 0x2,    // external current sensor, first kind ("EXT1" on the VQ14 family)
    kOptEX2 = 0x4,    // external current sensor, second kind ("EXT2")
    kOptDA4 = 0x8,    // four D/A channels
    kOptDA12 = 0x10,  // twelve D/A channels
    kOptC1 = 0x20,    // GPIB
    kOptC2 = 0x40,    // RS-232
    kOptC7 = 0x80,    // Ethernet
    kOptCMP = 0x100,  // comparator, with four D/A channels (VQ14 family)
    kOptEX = kOptEX1 | kOptEX2,
    kOptDA = kOptDA4 | kOptDA12 | kOptCMP,
};

struct Model {
    const char* name;
    unsigned bit;           // kVQ51 ... kVQ16_481617
    bool nEdition;          // the newer editions: more update rates, "A6", longer observation
    unsigned elements;      // fitted input elements, bit 0 = element 1
    unsigned options;
    const char* optionText; // the "*OPT?" answer

    int ElementCount() const;
    bool HasElement(int element) const { return element >= 0 && element < 3 && (elements >> element & 1); }
    bool Has(unsigned option) const { return (options & option) != 0; }
    int DAChannels() const { return Has(kOptDA12) ? 12 : Has(kOptDA4 | kOptCMP) ? 4 : 0; }
    bool InVQ14Family() const { return (bit & kVQ14Family) != 0; }
    bool IsVQ70() const { return (bit & kVQ70) != 0; }
};

// The model of a "/EQ:" name, or null.
const Model* FindModel(std::string_view name);

// One row of a range table. Flags: 0x1 crest factor 3, 0x2 crest factor 6, 0x10 external
// sensor of the first kind, 0x20 of the second kind, 0x80 the AUTO row.
struct RangeRow {
    const char* text;  // as the instrument writes it
    float value;       // volts or amperes (volts for external-sensor rows)
    unsigned models;
    unsigned flags;
};

enum : unsigned { kRangeCF3 = 0x1, kRangeCF6 = 0x2, kRangeEX1 = 0x10, kRangeEX2 = 0x20, kRangeAuto = 0x80 };

enum class RangeInput { Voltage, Current, External };

// The whole table of an input; the external-sensor rows are in the current table.
const RangeRow* RangeTable(RangeInput input, int* count);

// True when row `index` of the input's table is a fixed range this model offers at this crest
// factor (3 or 6); for the external input, only rows of the installed sensor kind.
bool RangeAllowed(RangeInput input, int index, const Model& model, int crestFactor);

// One entry of a function or item vocabulary.
struct ItemRow {
    const char* keyword;
    unsigned flags;
};

enum : unsigned {
    kItemNoElement = 0x1,  // the item names no element
    kItemOrder = 0x2,      // the item takes a harmonic order
    kItemHarmonic = 0x4,   // needs the harmonics option
};

enum class Vocabulary {
    Numeric, List, Display, HarmDisplay, DAOutput,
    VQ14Display, VQ14HarmDisplay, VQ14DAOutput,  // the display functions and D/A items of the VQ14 family
    VQ70Numeric,  // the VQ70's functions, of its normal and its list items
};

// The rows of a vocabulary. Display vocabularies carry the allowed displays in bits 8..11.
const ItemRow* VocabularyTable(Vocabulary vocabulary, int* count);

// The position of a function of the VQ70 in the instrument's function list (Numeric, the
// positions of a reading), or -1 when the reading has no such quantity.
int VQ70FunctionSource(int function);

// Error list of the error queue: IEEE 488.2 codes and texts.
enum ErrorCode : int {
    kNoError = 0,
    kCommandError = -100,
    kSyntaxError = -102,
    kInvalidSeparator = -103,
    kParameterNotAllowed = -108,
    kMissingParameter = -109,
    kUndefinedHeader = -113,
    kSuffixOutOfRange = -114,
    kExecutionError = -200,
    kSettingsConflict = -221,
    kDataOutOfRange = -222,
    kIllegalParameterValue = -224,
    kHardwareMissing = -241,
    kQueueOverflow = -350,
    kQueryInterrupted = -410,
};

const char* ErrorText(int code);

}  // namespace vqsim
