/*
 * Produces the numbers of a Reading and lays them out for output. The synthetic source clears the
 * reading, computes each fitted element's values from a set of harmonics, and then forms the sum
 * row from the finished element rows. In the harmonic arrays slot 0 is the total, slot 1 is DC and
 * order k sits at k + 1, and the index arithmetic here relies on that. PrimeSlots hands out
 * pointers into a reading, while WaveSamples turns harmonics back into a time signal. Values that
 * were not filled stay at kNoData, so code that reads them has to test for that mark.
 */
#include "simulator/Measurement.h"

#include <algorithm>
#include <cmath>

namespace vqsim {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The order of this table is the order of the harmonic blocks in PrimeSlots as well as the meaning
// of a list function number, so an entry cannot move without changing both.
constexpr int kListToHarm[8] = {hU, hI, hP, hPhiU, hPhiI, hUhdf, hIhdf, hPhdf};
// Nine values per element group, in block order. Inserting or moving one shifts the values behind
// it in a prime block.
constexpr int kGroupFunctions[9] = {fU, fI, fP, fS, fQ, fLambda, fPhi, fFu, fFi};

// Brings an angle into -180 up to 180, with 180 itself becoming -180. fmod keeps the sign of its
// dividend, hence the extra 360 for negative remainders: -240 gives -60, then 300, and finally
// 120.
double Wrap180(double degrees)
{
    degrees = std::fmod(degrees + 180.0, 360.0);
    return (degrees < 0 ? degrees + 360.0 : degrees) - 180.0;
}

// One element's supply and load at time t.
struct Signal {
    double frequency = 50;
    double dc[2] = {};         // voltage, current
    double rms[2][51] = {};    // per order 1..50 (index = order)
    double phase[2][51] = {};  // degrees
};

// Sums DC and the harmonics at time t in seconds. Each rms value is scaled by the square root of 2
// to its peak, and orders with no amplitude are skipped to save the sine.
double Sample(const Signal& s, int quantity, double t)
{
    double value = s.dc[quantity];
    for (int k = 1; k <= 50; ++k)
        if (s.rms[quantity][k] != 0)
            value += std::sqrt(2.0) * s.rms[quantity][k] *
                     std::sin(2 * kPi * k * s.frequency * t + s.phase[quantity][k] * kPi / 180);
    return value;
}

class SyntheticSource : public DataSource {
public:
    explicit SyntheticSource(const Model& model) : model_(model) {}

    void Next(Reading& reading, double t) override
    {
        // Has to come first: elements that are not fitted are skipped below and must read as
        // kNoData, not as values of the previous update.
        reading.Clear();
        const double frequency = 50.0 + 0.02 * std::sin(2 * kPi * t / 37);
        int present = 0;
        for (int e = 0; e < 3; ++e) {
            if (!model_.HasElement(e)) continue;
            ++present;
            Signal s;
            s.frequency = frequency;
            const double shift = -120.0 * e;
            // Stays within 0.5 % of 230, that is 228.85 to 231.15, with a 23 second period. Adding
            // e to the angle keeps the elements from drifting in step.
            const double u1 = 230.0 * (1 + 0.005 * std::sin(2 * kPi * t / 23 + e));
            // Swings between 2 and 4 once a minute.
            const double i1 = 4.0 * (0.75 + 0.25 * std::sin(2 * kPi * t / 60 + e));
            // Amplitudes relative to the fundamental, indexed by order. Only odd orders are
            // present, and the distortion follows directly: the voltage has sqrt(0.03² + 0.02² +
            // 0.01²), about 3.74 %.
            const double uShare[8] = {0, 1, 0, 0.03, 0, 0.02, 0, 0.01};
            const double iShare[12] = {0, 1, 0, 0.25, 0, 0.12, 0, 0.06, 0, 0.03, 0, 0.02};
            for (int k = 1; k < 8; ++k) s.rms[0][k] = u1 * uShare[k];
            for (int k = 1; k < 12; ++k) s.rms[1][k] = i1 * iShare[k];
            for (int k = 1; k <= 50; ++k) {
                // Order k turns by k times the element's shift. For the third order on the second
                // element that is -360, so it wraps to 0 and the third harmonics of all elements
                // are in phase.
                s.phase[0][k] = Wrap180(k * shift);
                // The current lags by 25 degrees at the fundamental and 7 more for each further
                // order, so order 3 lags by 39.
                s.phase[1][k] = Wrap180(k * shift - 25.0 - 7.0 * (k - 1));
            }
            s.dc[0] = 0.2;
            s.dc[1] = 0.01;
            Fill(reading, e, s);
        }
        // Reads the element rows, so it can only run after the loop, when the count of fitted
        // elements is also final.
        FillSigma(reading, present);
        reading.pllFrequency = static_cast<float>(frequency);
    }

private:
    // Derives one element's values from its signal. Rms and power are exact sums over the
    // harmonics, while means and peaks need the waveform itself. The fundamentals of voltage and
    // current must not be zero, since the distortion factors divide by them. Slots without a
    // meaning here, such as the total of a phase, are left at kNoData.
    static void Fill(Reading& r, int e, const Signal& s)
    {
        float(&f)[kFunctionCount] = r.func[e];
        float(&h)[kHarmFunctionCount][kHarmSlots] = r.harm[e];
        // Squares of rms values add up across orders, DC included, so the total rms is the root of
        // this sum. Power adds up likewise, because only voltage and current of the same order
        // produce a mean product.
        double sum[2] = {s.dc[0] * s.dc[0], s.dc[1] * s.dc[1]};
        double power = s.dc[0] * s.dc[1], distortion[2] = {};
        for (int k = 1; k <= 50; ++k) {
            const double u = s.rms[0][k], i = s.rms[1][k];
            const double angle = Wrap180(s.phase[0][k] - s.phase[1][k]);
            sum[0] += u * u;
            sum[1] += i * i;
            if (k > 1) distortion[0] += u * u, distortion[1] += i * i;
            power += u * i * std::cos(angle * kPi / 180);
            h[hU][k + 1] = static_cast<float>(u);
            h[hI][k + 1] = static_cast<float>(i);
            h[hP][k + 1] = static_cast<float>(u * i * std::cos(angle * kPi / 180));
            h[hLambda][k + 1] = static_cast<float>(std::cos(angle * kPi / 180));
            h[hPhi][k + 1] = static_cast<float>(angle);
            h[hPhiU][k + 1] = static_cast<float>(s.phase[0][k]);
            h[hPhiI][k + 1] = static_cast<float>(s.phase[1][k]);
            h[hUhdf][k + 1] = static_cast<float>(100 * u / s.rms[0][1]);
            h[hIhdf][k + 1] = static_cast<float>(100 * i / s.rms[1][1]);
            // Slot 2 is the power of order 1. It is written a few lines earlier in the first pass,
            // so the division is already valid at k = 1 and gives 100.
            h[hPhdf][k + 1] = static_cast<float>(100 * h[hP][k + 1] / h[hP][2]);
        }
        const double urms = std::sqrt(sum[0]), irms = std::sqrt(sum[1]);
        const double apparent = urms * irms, pf = power / apparent;
        h[hU][0] = static_cast<float>(urms);
        h[hI][0] = static_cast<float>(irms);
        h[hP][0] = static_cast<float>(power);
        h[hLambda][0] = static_cast<float>(pf);
        // acos yields 0 to 180, so the total angle carries no sign, unlike the wrapped angles per
        // order.
        h[hPhi][0] = static_cast<float>(std::acos(pf) * 180 / kPi);
        h[hU][1] = static_cast<float>(s.dc[0]);
        h[hI][1] = static_cast<float>(s.dc[1]);
        h[hP][1] = static_cast<float>(s.dc[0] * s.dc[1]);
        h[hUhdf][1] = static_cast<float>(100 * s.dc[0] / s.rms[0][1]);
        h[hIhdf][1] = static_cast<float>(100 * s.dc[1] / s.rms[1][1]);

        // Mean, rectified mean and peaks come from one sampled cycle of the waveform.
        constexpr int kSteps = 512;
        double mean[2] = {}, rectified[2] = {}, high[3] = {-1e30, -1e30, -1e30}, low[3] = {1e30, 1e30, 1e30};
        for (int n = 0; n < kSteps; ++n) {
            // Runs from 0 to just before one full period. Including the end point would count the
            // start of the cycle twice in the means.
            const double t = n / (kSteps * s.frequency);
            const double v[3] = {Sample(s, 0, t), Sample(s, 1, t), Sample(s, 0, t) * Sample(s, 1, t)};
            for (int q = 0; q < 3; ++q) high[q] = std::max(high[q], v[q]), low[q] = std::min(low[q], v[q]);
            for (int q = 0; q < 2; ++q) mean[q] += v[q] / kSteps, rectified[q] += std::fabs(v[q]) / kSteps;
        }
        for (int q = 0; q < 2; ++q) {
            // The voltage and current functions follow each other in the same order, so one set of
            // offsets from fU or fI serves both.
            const int base = q == 0 ? fU : fI;
            const double rms = q == 0 ? urms : irms;
            f[base] = static_cast<float>(rms);
            f[base + 1] = static_cast<float>(rms);
            // The factor is about 1.1107, the ratio of rms to rectified mean of a pure sine. A
            // sine therefore reads its rms here, and a distorted wave reads something else.
            f[base + 2] = static_cast<float>(rectified[q] * kPi / (2 * std::sqrt(2.0)));
            f[base + 3] = static_cast<float>(mean[q]);
            f[base + 4] = static_cast<float>(rectified[q]);
            // The rms without its DC part. The mean comes from samples and the rms from the sum,
            // so rounding could push the difference below zero, and the root would then be NaN.
            f[base + 5] = static_cast<float>(std::sqrt(std::max(rms * rms - mean[q] * mean[q], 0.0)));
        }
        f[fP] = static_cast<float>(power);
        f[fS] = static_cast<float>(apparent);
        // Takes everything in the apparent power that is not active power, distortion included,
        // and has no sign.
        f[fQ] = static_cast<float>(std::sqrt(std::max(apparent * apparent - power * power, 0.0)));
        f[fLambda] = static_cast<float>(pf);
        f[fPhi] = h[hPhi][0];
        f[fFu] = f[fFi] = static_cast<float>(s.frequency);
        f[fUpp] = static_cast<float>(high[0]);
        f[fUmp] = static_cast<float>(low[0]);
        f[fIpp] = static_cast<float>(high[1]);
        f[fImp] = static_cast<float>(low[1]);
        f[fPpp] = static_cast<float>(high[2]);
        f[fPmp] = static_cast<float>(low[2]);
        f[fUthd] = static_cast<float>(100 * std::sqrt(distortion[0]) / s.rms[0][1]);
        f[fIthd] = static_cast<float>(100 * std::sqrt(distortion[1]) / s.rms[1][1]);
        // Copies the totals into function positions 35 to 44. Functions without a total pass on
        // their kNoData.
        for (int k = 0; k < kHarmFunctionCount; ++k) f[kFirstHarmFunction + k] = h[k][0];
    }

    // The sum of the fitted elements: voltages and currents averaged, powers added.
    void FillSigma(Reading& r, int present) const
    {
        float(&sigma)[kFunctionCount] = r.func[3];
        const int averaged[] = {fU, fUrms, fUmn, fUdc, fUrmn, fUac, fI, fIrms, fImn, fIdc, fIrmn, fIac};
        const int added[] = {fP, fS, fQ};
        // The cleared reading holds kNoData here, which would swamp anything added to it.
        for (int fn : averaged) sigma[fn] = 0;
        for (int fn : added) sigma[fn] = 0;
        for (int e = 0; e < 3; ++e) {
            if (!model_.HasElement(e)) continue;
            // Dividing each term by the count gives the mean: 229, 230 and 231 on three elements
            // give 230, whereas three powers of 700 add up to 2100.
            for (int fn : averaged) sigma[fn] += r.func[e][fn] / present;
            for (int fn : added) sigma[fn] += r.func[e][fn];
            for (int k = 0; k < kHarmSlots; ++k) {
                r.harm[3][hU][k] = (e == 0 ? 0 : r.harm[3][hU][k]) + r.harm[e][hU][k] / present;
                r.harm[3][hI][k] = (e == 0 ? 0 : r.harm[3][hI][k]) + r.harm[e][hI][k] / present;
                r.harm[3][hP][k] = (e == 0 ? 0 : r.harm[3][hP][k]) + r.harm[e][hP][k];
            }
        }
        // Formed from the summed powers, not from the elements' own factors, so an element with
        // more load weighs more.
        sigma[fLambda] = sigma[fP] / sigma[fS];
        sigma[fPhi] = static_cast<float>(std::acos(sigma[fLambda]) * 180 / kPi);
        sigma[fFu] = r.func[0][fFu];
        sigma[fFi] = r.func[0][fFi];
    }

    // Held by reference, so the model must outlive the source.
    const Model& model_;
};

}  // namespace

// Treats each array as one flat run of floats to mark it. Empty items and waves mean that nothing
// was recorded, which makes WaveSamples compute its points.
void Reading::Clear()
{
    std::fill(&func[0][0], &func[0][0] + sizeof func / sizeof(float), kNoData);
    std::fill(&harm[0][0][0], &harm[0][0][0] + sizeof harm / sizeof(float), kNoData);
    pllFrequency = kNoData;
    items.clear();
    for (auto& wave : waves) wave.clear();
}

// The argument must be 0 to 7, as it indexes the table directly.
int ListFunctionToHarm(int listFunction) { return kListToHarm[listFunction]; }

// The pointers lead into the three arguments, so they hold only while those live and `items` is
// not resized. The block length depends on the groups: the first element group alone gives 6 + 9 =
// 15 slots. The order of the steps is the layout, for building and for reading alike.
std::vector<float*> PrimeSlots(Reading& reading, std::array<float, 6>& ranges, std::vector<float>& items,
                               unsigned groups, const Model& model)
{
    std::vector<float*> slots;
    for (float& value : ranges) slots.push_back(&value);
    // Covers the sum row too, since 0x1 shifted by 3 is kGroupSigma. Elements that are not fitted
    // keep their nine slots, so the layout does not depend on the model here.
    for (int e = 0; e < kElementSlots; ++e)
        if (groups & (kGroupElement1 << e))
            for (int fn : kGroupFunctions) slots.push_back(&reading.func[e][fn]);
    if (groups & kGroupNumeric) {
        // Must precede the taking of addresses, because growing the vector can move its contents.
        items.resize(kNormalItems, kNoData);
        for (float& value : items) slots.push_back(&value);
    }
    for (int e = 0; e < 3; ++e)
        if (groups & (kGroupHarm1 << e)) {
            slots.push_back(&reading.func[e][fUthd]);
            slots.push_back(&reading.func[e][fIthd]);
            slots.push_back(&reading.harm[e][hLambda][2]);
            slots.push_back(&reading.harm[e][hPhi][2]);
        }
    if (groups & kGroupPll) slots.push_back(&reading.pllFrequency);
    if (groups & kGroupHarmBlocks) {
        // Runs through functions outside and elements inside, 52 values each. Unlike the groups
        // above, unfitted elements take no room: three elements give 8 * 3 * 52 = 1248 values, and
        // the sum adds 416.
        for (int b = 0; b < 8; ++b)
            for (int e = 0; e < 3; ++e)
                if (model.HasElement(e))
                    for (float& value : reading.harm[e][kListToHarm[b]]) slots.push_back(&value);
        if (model.ElementCount() >= 2)
            for (int b = 0; b < 8; ++b)
                for (float& value : reading.harm[3][kListToHarm[b]]) slots.push_back(&value);
    }
    return slots;
}

std::unique_ptr<DataSource> MakeSyntheticSource(const Model& model)
{
    return std::make_unique<SyntheticSource>(model);
}

// Returns one value per point of the clamped window, or nothing when start lies beyond end. A
// recorded trace has priority, then the harmonics, then a plain sine of the rms value, and finally
// zeros. `trace` must be 0 to 5.
std::vector<float> WaveSamples(const Reading& reading, int trace, int observeMs, int start, int end)
{
    std::vector<float> samples;
    const std::vector<float>& recorded = reading.waves[trace];
    // Voltage and current alternate, so trace 3 is the current of the second element.
    const int element = trace / 2, quantity = trace % 2;
    const int amplitude = quantity == 0 ? hU : hI, phase = quantity == 0 ? hPhiU : hPhiI;
    const float(&h)[kHarmFunctionCount][kHarmSlots] = reading.harm[element];
    const float rawFrequency = reading.func[element][fFu];
    // The upper bound keeps out kNoData, which is positive and would otherwise pass as a
    // frequency.
    const double frequency = rawFrequency > 0 && rawFrequency < 1e6 ? rawFrequency : 50.0;
    const bool harmonic = h[amplitude][2] != kNoData && h[phase][2] != kNoData;
    const float plain = reading.func[element][quantity == 0 ? fU : fI];
    // The window never leaves the instrument's 1002 points, whatever the settings hold.
    start = std::max(start, 0);
    end = std::min(end, kWavePoints - 1);
    for (int point = start; point <= end; ++point) {
        if (!recorded.empty()) {
            // A recorded trace shorter than the window is filled up with the mark, so the caller
            // still gets the number of points it asked for.
            samples.push_back(point < static_cast<int>(recorded.size()) ? recorded[point] : kNoData);
            continue;
        }
        // Dividing by 1001 places the last point exactly at the end: with 20 ms, point 0 is at 0
        // and point 1001 at 0.02 s.
        const double t = point * observeMs / 1000.0 / (kWavePoints - 1);
        double value = 0;
        if (harmonic) {
            value = h[amplitude][1] != kNoData ? h[amplitude][1] : 0;
            for (int k = 1; k <= 50; ++k)
                if (h[amplitude][k + 1] != kNoData && h[phase][k + 1] != kNoData)
                    value += std::sqrt(2.0) * h[amplitude][k + 1] *
                             std::sin(2 * kPi * k * frequency * t + h[phase][k + 1] * kPi / 180);
        } else if (plain != kNoData) {
            value = std::sqrt(2.0) * plain * std::sin(2 * kPi * frequency * t);
        }
        samples.push_back(static_cast<float>(value));
    }
    return samples;
}

}  // namespace vqsim
