// The instrument's measured data in process: prime block layouts, the update events of the
// status system, integration over the update clock, and physically consistent synthetic values.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "simulator/Instrument.h"
#include "simulator/ScpiText.h"

using namespace vqsim;

namespace {

struct Fixture {
    explicit Fixture(const char* model)
        : instrument(*FindModel(model), 0, MakeSyntheticSource(*FindModel(model))), now(Instrument::Clock::now())
    {
        instrument.Execute(":COMM:HEAD OFF;:COMM:VERB OFF;:NUM:FORM ASC");
    }
    std::string operator()(const std::string& line) { return instrument.Execute(line); }
    // Lets the update clock run for `ms` of simulated time.
    void Run(int ms)
    {
        for (int t = 0; t < ms; t += 10) instrument.Tick(now += std::chrono::milliseconds(10));
    }
    std::vector<double> Values(const std::string& query)
    {
        // The answer outlives the loop: the parts are views into it.
        const std::string answer = instrument.Execute(query);
        std::vector<double> values;
        for (std::string_view part : SplitParameters(answer)) values.push_back(*ParseNumber(part));
        return values;
    }
    Instrument instrument;
    Instrument::Clock::time_point now;
};

}  // namespace

TEST(Measurement, PrimeBlocksHoldTheRequestedGroups)
{
    struct Case {
        const char* model;
        const char* mask;
        size_t values;
    };
    static const Case kCases[] = {
        {"VQ51", "31", 297},            {"VQ51", "7967", 726},    {"VQ57", "7967", 310 + 832 + 416},
        {"VQ58N", "7967", 310 + 1248 + 416}, {"VQ51X", "16", 6 + 255}, {"VQ58", "4096", 6 + 4 * 416},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.mask);
        Fixture f(c.model);
        const std::vector<double> values = f.Values(std::string(":NUM:PRIM? ") + c.mask);
        EXPECT_EQ(values.size(), c.values);
    }
    Fixture f("VQ51");
    const std::vector<double> prime = f.Values(":INP:VOLT:AUTO ON;:INP:CURR:RANG 5.000E+00;:NUM:PRIM? 31");
    EXPECT_EQ(prime[0], 1);    // voltage auto
    EXPECT_EQ(prime[2], 300);  // the range that holds 230 V
    EXPECT_EQ(prime[3], 0);    // a fixed current range switches auto off
    EXPECT_EQ(prime[5], 5);
    f(":NUM:PRIM? 65535");
    EXPECT_EQ(f(":STAT:ERR?"), "-224");
}

TEST(Measurement, SyntheticValuesArePhysicallyConsistent)
{
    Fixture f("VQ58");
    f.Run(1000);
    for (int element = 1; element <= 3; ++element) {
        SCOPED_TRACE(element);
        const std::string e = std::to_string(element);
        f(":NUM:NORM:NUM 7;:NUM:NORM:ITEM1 URMS," + e + ";ITEM2 IRMS," + e + ";ITEM3 P," + e + ";ITEM4 S," + e +
          ";ITEM5 LAMB," + e + ";ITEM6 FU," + e + ";ITEM7 UK," + e + ",1");
        const std::vector<double> v = f.Values(":NUM:NORM:VAL?");
        EXPECT_NEAR(v[0], 230, 5);
        EXPECT_NEAR(v[3], v[0] * v[1], v[3] * 1e-4);
        EXPECT_NEAR(v[4], v[2] / v[3], 1e-4);
        EXPECT_LT(v[4], 1.0);
        EXPECT_NEAR(v[5], 50, 0.1);
        EXPECT_LT(v[6], v[0]);  // the fundamental is a part of the whole
    }
}

TEST(Measurement, UpdatesRaiseTheExtendedEventThroughTheFilter)
{
    struct Case {
        const char* filter;
        int afterUpdate;
    };
    static const Case kCases[] = {{"FALL", 1}, {"RISE", 1}, {"NEV", 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.filter);
        Fixture f("VQ51");
        f(std::string(":RATE 100.0E-03;:STAT:FILT1 ") + c.filter + ";:STAT:EESR?");
        f.Run(150);
        EXPECT_EQ(std::stoi(f(":STAT:EESR?")) & 1, c.afterUpdate);
        EXPECT_EQ(f(":STAT:EESR?"), "0");  // reading clears it
    }
    Fixture f("VQ51");
    f(":RATE 500.0E-03;:HOLD ON;:STAT:FILT1 FALL;:STAT:EESR?");
    f.Run(1200);
    EXPECT_EQ(f(":STAT:EESR?"), "0");  // no update under hold
}

// Each interval of the rate in force brings one reading, on every family's rate command.
TEST(Measurement, UpdateClockTakesOneReadingPerInterval)
{
    struct Case {
        const char* model;
        const char* rate;
        int intervalMs;
    };
    static const Case kCases[] = {
        {"VQ51", ":RATE 100.0E-03", 100},       {"VQ51", ":RATE 500.0E-03", 500},
        {"VQ51N", ":RATE AUTO", 200},           {"VQ51N", ":RATE 20.00E+00", 20000},
        {"VQ14", ":SAMP:RATE 0.25E+00S", 250},  {"VQ70-481942", ":RATE 200.0E-03", 200},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.rate);
        Fixture f(c.model);
        f(c.rate);
        EXPECT_EQ(f.instrument.UpdateIntervalMs(), c.intervalMs);
        f.Run(c.intervalMs);  // the reading due at the start, and the first interval's
        const unsigned before = f.instrument.Readings();
        f.Run(5 * c.intervalMs);
        EXPECT_EQ(f.instrument.Readings() - before, 5u);
    }
}

TEST(Measurement, IntegrationRunsOverTheUpdateClock)
{
    Fixture f("VQ51");
    f(":RATE 100.0E-03;:INTEG:TIM 0,0,2;:NUM:NORM:NUM 3;:NUM:NORM:ITEM1 TIME;ITEM2 WH,1;ITEM3 P,1");
    f(":INTEG:STAR");
    EXPECT_EQ(f(":INTEG:STAT?"), "STAR");
    EXPECT_EQ(f(":STAT:CONDITION?"), "2");
    f.Run(1000);
    std::vector<double> v = f.Values(":NUM:NORM:VAL?");
    EXPECT_NEAR(v[0], 1.0, 0.15);
    EXPECT_NEAR(v[1], v[2] * v[0] / 3600, v[1] * 0.1);
    f(":INTEG:MODE CONT");
    EXPECT_EQ(f(":STAT:ERR?"), "-221");  // locked while running
    f.Run(1500);
    EXPECT_EQ(f(":INTEG:STAT?"), "TIM");
    EXPECT_NEAR(f.Values(":NUM:NORM:VAL?")[0], 2.0, 1e-6);
    f(":INTEG:STAR");
    EXPECT_EQ(f(":STAT:ERR?"), "-221");  // a finished integration is reset first
    f(":INTEG:RES");
    EXPECT_EQ(f(":INTEG:STAT?"), "RES");
    f.Run(200);
    EXPECT_EQ(f.Values(":NUM:NORM:VAL?")[0], 0);
}

TEST(Measurement, WaveformHoldKeepsTheSamples)
{
    Fixture f("VQ51");
    f(":RATE 100.0E-03;:WAV:TRAC U1;:WAV:STAR 10;:WAV:END 19");
    f(":WAV:HOLD ON");
    const std::string held = f(":WAV:SEND?");
    EXPECT_EQ(SplitParameters(held).size(), 10u);
    f.Run(1000);
    EXPECT_EQ(f(":WAV:SEND?"), held);
    f(":WAV:HOLD OFF");
    EXPECT_NE(f(":WAV:SEND?"), held);
}

TEST(Measurement, WaveWindowStaysWithinTheInstrumentsPoints)
{
    Reading reading;
    MakeSyntheticSource(*FindModel("VQ51"))->Next(reading, 0.1);
    EXPECT_EQ(WaveSamples(reading, 0, 50, -5, 5000).size(), 1002u);
    reading.waves[1] = std::vector<float>(10, 1.5f);  // a recorded trace
    const std::vector<float> recorded = WaveSamples(reading, 1, 50, INT_MIN, 3);
    EXPECT_EQ(recorded, std::vector<float>(4, 1.5f));
}

// A recording's settings copy may name any order: only the orders the instrument keeps have a
// place in a reading, and the largest number a file can hold names none.
TEST(Measurement, RecordedOrdersBeyondTheHarmonicsHaveNoPlace)
{
    Reading reading;
    const int function = kFirstHarmFunction + hP;
    EXPECT_EQ(ItemSlot(reading, function, 1, -1), &reading.harm[1][hP][0]);
    EXPECT_EQ(ItemSlot(reading, function, 1, kHarmSlots - 2), &reading.harm[1][hP][kHarmSlots - 1]);
    EXPECT_EQ(ItemSlot(reading, function, 1, kHarmSlots - 1), nullptr);
    volatile int order = INT_MAX;  // as a file gives it, unknown to the compiler
    EXPECT_EQ(ItemSlot(reading, function, 1, order), nullptr);
}
