// What the instruments of the VQ51 family are: models and their options, the range tables,
// the function and item vocabularies, and the error list of the error queue.
#pragma once

#include <string>
#include <string_view>

namespace vqsim {

// Model bits, as the range and choice tables name the hardware variants.
enum : unsigned { kVQ51 = 0x1, kVQ51X = 0x2, kVQ57 = 0x4, kVQ58 = 0x8, kAllModels = 0xF };

// Installed options.
enum : unsigned {
    kOptG5 = 0x1,     // harmonics and waveforms
    kOptEX1 = 0x2,    // external current sensor, first kind
    kOptEX2 = 0x4,    // external current sensor, second kind
    kOptDA4 = 0x8,    // four D/A channels
    kOptDA12 = 0x10,  // twelve D/A channels
    kOptC1 = 0x20,    // GPIB
    kOptC2 = 0x40,    // RS-232
    kOptC7 = 0x80,    // Ethernet
    kOptEX = kOptEX1 | kOptEX2,
    kOptDA = kOptDA4 | kOptDA12,
};

struct Model {
    const char* name;
    unsigned bit;           // kVQ51 ... kVQ58
    bool nEdition;          // the newer editions: more update rates, "A6", longer observation
    unsigned elements;      // fitted input elements, bit 0 = element 1
    unsigned options;
    const char* optionText; // the "*OPT?" answer

    int ElementCount() const;
    bool HasElement(int element) const { return element >= 0 && element < 3 && (elements >> element & 1); }
    bool Has(unsigned option) const { return (options & option) != 0; }
    int DAChannels() const { return Has(kOptDA12) ? 12 : Has(kOptDA4) ? 4 : 0; }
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

enum class Vocabulary { Numeric, List, Display, HarmDisplay, DAOutput };

// The rows of a vocabulary. Display vocabularies carry the allowed displays in bits 8..11.
const ItemRow* VocabularyTable(Vocabulary vocabulary, int* count);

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
