// The real VQSim.exe, started as demo mode starts it and reached through the real vexlink over
// loopback: start notice, login, exchanges and blocks, the update clock, archive replay, ending.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/simulator/SimLink.h"
#include "tests/support/SimProcess.h"
#include "vexlink/vexlink.h"

namespace {

std::vector<double> Numbers(const std::string& text)
{
    std::vector<double> numbers;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, ',')) numbers.push_back(std::stod(part));
    return numbers;
}

std::wstring Fixture(const wchar_t* name) { return std::wstring(VX_FIXTURES) + L"\\" + name; }

}  // namespace

TEST(SimulatorProgram, StartNoticeNamesItsWindowAndCloseEndsIt)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Start(L"VQ57", 2, L"/DEBUG"));
    const HWND window = sim.WaitForNotice();
    ASSERT_NE(window, nullptr);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    EXPECT_EQ(owner, sim.ProcessId());
    {
        Link second(50002);
        ASSERT_TRUE(second.Open());
        EXPECT_EQ(second.Query("*IDN?"), "VQSIM,VQ57,SIM91002,F1.02");
    }
    EXPECT_EQ(sim.Stop(), 0u);
}

TEST(SimulatorProgram, BadCommandLinesEndWithAnErrorCode)
{
    static const struct {
        const char* name;
        const wchar_t* switches;
        const char* logged;
    } kCases[] = {
        {"no model", L"/HWD:{HWD}", "/EQ: is missing"},
        {"unknown model", L"/EQ:VQ70 /HWD:{HWD}", "/EQ: names no model"},
        {"five instruments", L"/EQ:VQ51 /EQCOUNT:5 /HWD:{HWD}", "/EQCOUNT: takes"},
        {"short window handle", L"/EQ:VQ51 /HWD:12AB", "/HWD: takes"},
        {"unknown switch", L"/EQ:VQ51 /HWD:{HWD} /FAST", "unknown switch: /FAST"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SimProcess sim;
        ASSERT_TRUE(sim.Launch(c.switches));
        ASSERT_EQ(WaitForSingleObject(sim.Process(), 15000), WAIT_OBJECT_0);
        EXPECT_EQ(sim.Stop(), 2u);
        EXPECT_NE(SimulatorLog().find(c.logged), std::string::npos);
    }
}

TEST(SimulatorProgram, LoginWithAWrongPasswordIsDenied)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Start(L"VQ51"));
    EXPECT_FALSE(Link(50001, "40962852").Open());
    EXPECT_TRUE(Link(50001).Open());
    EXPECT_EQ(SimulatorLog().find("40962851"), std::string::npos);
}

TEST(SimulatorProgram, BlocksHaveTheirLengthAndBigEndianFloats)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Start(L"VQ58"));
    Link link(50001);
    ASSERT_TRUE(link.Open());
    link.Send(":COMM:HEAD OFF;:COMM:VERB OFF;:HOLD 1;:NUM:NORM:NUM 5");
    const std::vector<double> ascii = Numbers(link.Query(":NUM:FORM ASC;:NUM:NORM:VAL?"));
    int bytes = 0;
    const std::vector<float> binary = link.Block(":NUM:FORM FLO;:NUM:NORM:VAL?", &bytes);
    EXPECT_EQ(bytes, 20);
    ASSERT_EQ(binary.size(), ascii.size());
    for (size_t i = 0; i < binary.size(); ++i) EXPECT_NEAR(binary[i], ascii[i], std::fabs(ascii[i]) * 1e-4) << i;

    struct Case {
        const char* name;
        const char* query;
        int bytes;
    };
    static const Case kCases[] = {
        {"prime block without harmonics", ":NUM:PRIM? 31", 4 * 297},
        {"prime block with harmonics", ":NUM:PRIM? 7967", 4 * (310 + 3 * 416 + 416)},
        {"one list item", ":NUM:LIST:NUM 1;:NUM:LIST:VAL? 1", 4 * 52},
        {"waveform window", ":WAV:FORM FLO;:WAV:BYT MSBF;:WAV:STAR 0;:WAV:END 1001;:WAV:SEND?", 4 * 1002},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        int length = 0;
        link.Block(c.query, &length);
        EXPECT_EQ(length, c.bytes) << c.query;
    }
    EXPECT_EQ(link.Query(":STAT:ERR?"), "0");
}

// The program's clock runs on real time, which a busy machine delays but never hastens: updates
// come late, never early. One late update can be followed by one on time, so n updates seen
// after a moment span more than n - 2 intervals from it. (How many readings each interval
// brings is counted on simulated time in MeasurementTest.)
TEST(SimulatorProgram, UpdateClockFollowsTheRate)
{
    constexpr ULONGLONG kTickSlackMs = 20;  // the test's clock and the simulator's are read apart
    SimProcess sim;
    ASSERT_TRUE(sim.Start(L"VQ51N"));
    Link link(50001);
    ASSERT_TRUE(link.Open());
    link.Send(":COMM:HEAD OFF;:STAT:FILT1 FALL;:STAT:EESE 1");
    struct Case {
        const char* rate;
        ULONGLONG intervalMs;
        int updates;
    };
    for (const Case& c : {Case{"100.0E-03", 100, 8}, Case{"500.0E-03", 500, 4}}) {
        SCOPED_TRACE(c.rate);
        link.Send(std::string(":RATE ") + c.rate);
        link.WaitForUpdate();
        const ULONGLONG start = GetTickCount64();
        link.Query("*CLS;*OPC?");  // an update seen from here on came after the start
        for (int i = 0; i < c.updates; ++i) link.WaitForUpdate();
        const ULONGLONG elapsed = GetTickCount64() - start;
        std::printf("rate %s: %d updates in %llu ms\n", c.rate, c.updates, elapsed);
        EXPECT_GE(elapsed + kTickSlackMs, (c.updates - 2) * c.intervalMs);
    }
}

// The settings copy names what the recorded items measured: an item the program lays out anew
// shows that function wherever it stands, a function of the element groups comes from them, and
// a function the recording lacks has no value.
TEST(SimulatorProgram, ReplayedItemsFollowTheFunctionsLaidOut)
{
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    const std::wstring stem = std::wstring(temp) + L"vqsim_items";
    ASSERT_TRUE(CopyFileW(Fixture(L"simulator_replay.fdt").c_str(), (stem + L".fdt").c_str(), FALSE));
    std::ofstream((stem + L".ini").c_str(), std::ios::binary) << "[EQNUMERIC1]\r\nItems1=3,0,0\r\nItems2=21,0,0\r\n";
    SimProcess sim;
    ASSERT_TRUE(sim.Start(L"VQ51", 1, L"/DATA:\"" + stem + L".fdt\""));
    Link link(50001);
    ASSERT_TRUE(link.Open());
    link.Send(":COMM:HEAD OFF;:COMM:VERB OFF;:STAT:FILT1 FALL;:NUM:FORM FLO");
    for (const char* item : {":NUM:NORM:ITEM1 UPP,1", ":NUM:NORM:ITEM2 UDC,1", ":NUM:NORM:ITEM3 P,1", ":NUM:NORM:ITEM4 IAC,1"})
        link.Send(item);
    link.WaitForUpdate();
    const std::vector<float> prime = link.Block(":NUM:PRIM? 31");
    ASSERT_EQ(prime.size(), 297u);
    const float record = std::floor(prime[6] / 1000) * 1000;  // U of element 1 is at position 6
    EXPECT_EQ(prime[42], record + 43) << "Uppeak, recorded as item 2";
    EXPECT_EQ(prime[43], record + 42) << "Udc, recorded as item 1";
    EXPECT_EQ(prime[44], record + 8) << "P of element 1";
    EXPECT_EQ(prime[45], 9.91e37f) << "Iac, not recorded";
    sim.Stop();
    DeleteFileW((stem + L".fdt").c_str());
    DeleteFileW((stem + L".ini").c_str());
}

TEST(SimulatorProgram, ArchiveReplaysItsRecordsInOrderWithItsSettings)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Start(L"VQ51", 1, L"/DATA:\"" + Fixture(L"simulator_replay.fdt") + L"\""));
    Link link(50001);
    ASSERT_TRUE(link.Open());
    link.Send(":COMM:HEAD OFF;:COMM:VERB OFF;:STAT:FILT1 FALL;:NUM:FORM FLO");
    EXPECT_EQ(link.Query(":RATE?;:INP:SYNC?;:INP:CFAC?;:INTEG:MODE?;:INTEG:TIM?"), "250.0E-03;CURR;6;CONT;0,30,0");

    // Each update takes the next record; item 1 of record k holds 1000 k + 42 (its position).
    std::vector<int> order;
    for (int i = 0; i < 7; ++i) {
        link.WaitForUpdate();
        const std::vector<float> prime = link.Block(":NUM:PRIM? 31");
        ASSERT_EQ(prime.size(), 297u);
        order.push_back(static_cast<int>(prime[42]) / 1000);
        EXPECT_EQ(prime[6], order.back() * 1000 + 6);  // U of element 1
    }
    for (size_t i = 1; i < order.size(); ++i) EXPECT_EQ(order[i], order[i - 1] % 3 + 1) << i;

    const std::vector<float> wave = link.Block(":WAV:FORM FLO;:WAV:BYT MSBF;:WAV:TRAC I1;:WAV:SEND?");
    ASSERT_EQ(wave.size(), 1002u);
    EXPECT_EQ(wave[7], 10007.0f);
}
