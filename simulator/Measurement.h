// One update of an instrument's measured values, the sources that produce them (a synthetic
// 50 Hz supply and load, or a recorded archive), and the layouts in which the instrument hands
// them out (the prime block of selected item groups, waveform samples).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "simulator/InstrumentTables.h"

namespace vqsim {

// The instrument's mark of a value it does not have.
constexpr float kNoData = 9.91e37f;

constexpr int kElementSlots = 4;   // elements 1..3 and their sum (sigma)
constexpr int kFunctionCount = 47; // the numeric functions of the instrument's function list
constexpr int kHarmFunctionCount = 10;  // UK, IK, PK, LAMBDAK, PHIK, PHIU, PHII, UHDF, IHDF, PHDF
constexpr int kHarmSlots = 52;     // total, DC, orders 1..50
constexpr int kWavePoints = 1002;
constexpr int kFirstHarmFunction = 35;  // UK in the function list
constexpr int kNormalItems = 255;

// Function list positions used by name.
enum Function : int {
    fU = 0, fUrms = 1, fUmn = 2, fUdc = 3, fUrmn = 4, fUac = 5, fUrange = 6,
    fI = 7, fIrms = 8, fImn = 9, fIdc = 10, fIrmn = 11, fIac = 12, fIrange = 13,
    fP = 14, fS = 15, fQ = 16, fLambda = 17, fPhi = 18, fFu = 19, fFi = 20,
    fUpp = 21, fUmp = 22, fIpp = 23, fImp = 24, fPpp = 25, fPmp = 26, fMath = 27, fTime = 28,
    fWh = 29, fWhp = 30, fWhm = 31, fAh = 32, fAhp = 33, fAhm = 34,
    fUthd = 45, fIthd = 46,
};

// Harmonic function positions (function list position minus kFirstHarmFunction).
enum HarmFunction : int { hU = 0, hI = 1, hP = 2, hLambda = 3, hPhi = 4, hPhiU = 5, hPhiI = 6, hUhdf = 7, hIhdf = 8, hPhdf = 9 };

struct Reading {
    float func[kElementSlots][kFunctionCount];
    float harm[kElementSlots][kHarmFunctionCount][kHarmSlots];
    float pllFrequency = kNoData;
    std::vector<float> items;                  // recorded values of the normal items, else empty
    std::array<std::vector<float>, 6> waves;   // recorded traces U1, I1 ... I3, else empty

    Reading() { Clear(); }
    void Clear();
};

// Where a normal item's value lives in a reading: the element's value of the function, or of a
// harmonic function at the order (-1 the total); null when the item names no such place. An
// element of -1 (a function without one) counts as element 1.
template <class AnyReading>
auto* ItemSlot(AnyReading& reading, int function, int element, int order)
{
    using Slot = decltype(&reading.func[0][0]);
    element = element < 0 ? 0 : element;
    if (function < 0 || function >= kFunctionCount || element >= kElementSlots) return Slot{nullptr};
    if (function < kFirstHarmFunction || function >= kFirstHarmFunction + kHarmFunctionCount)
        return Slot{&reading.func[element][function]};
    // Compared before the slot is counted, so that no order from a file can overflow it.
    if (order >= kHarmSlots - 1) return Slot{nullptr};
    const int slot = order < 0 ? 0 : order + 1;
    return Slot{&reading.harm[element][function - kFirstHarmFunction][slot]};
}

// Prime item groups.
enum : unsigned {
    kGroupElement1 = 0x1, kGroupElement2 = 0x2, kGroupElement3 = 0x4, kGroupSigma = 0x8,
    kGroupNumeric = 0x10, kGroupHarm1 = 0x100, kGroupHarm2 = 0x200, kGroupHarm3 = 0x400,
    kGroupPll = 0x800, kGroupHarmBlocks = 0x1000,
    kPlainGroups = 0x1F, kHarmGroups = 0x1F00,
};

// Where each value of a prime block of `groups` lives: the six range values first, then the
// groups in their fixed order. One layout serves building a block and reading a recorded one.
std::vector<float*> PrimeSlots(Reading& reading, std::array<float, 6>& ranges, std::vector<float>& items,
                               unsigned groups, const Model& model);

// The list-function rows (U, I, P, PhiU, PhiI, Uhdf, Ihdf, Phdf) as harmonic functions.
int ListFunctionToHarm(int listFunction);

class DataSource {
public:
    virtual ~DataSource() = default;
    // The next update, `seconds` after the start of the source.
    virtual void Next(Reading& reading, double seconds) = 0;
};

// A 50 Hz supply and a non-linear load on every fitted element (120 degrees apart), whose
// current drifts slowly so that trends and ranges move.
std::unique_ptr<DataSource> MakeSyntheticSource(const Model& model);

// Samples of trace `trace` (U1, I1 ... I3) over `observeMs`, from the harmonic content of the
// reading (or its recorded trace), points `start` to `end` within 0..1001.
std::vector<float> WaveSamples(const Reading& reading, int trace, int observeMs, int start, int end);

}  // namespace vqsim
