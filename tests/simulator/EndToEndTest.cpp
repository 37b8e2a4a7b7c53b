// The real VQSim.exe, started as demo mode starts it and reached through the real vexlink over
// loopback: start notice, login, exchanges and blocks, the update clock, archive replay, ending.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>

#include <cmath>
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

std::string ReadLog()
{
    wchar_t folder[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, folder);
    std::ifstream in((std::wstring(folder) + L"VQSim.log").c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
        EXPECT_NE(ReadLog().find(c.logged), std::string::npos);
    }
}

TEST(SimulatorProgram, LoginWithAWrongPasswordIsDenied)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Start(L"VQ51"));
    EXPECT_FALSE(Link(50001, "40962852").Open());
    EXPECT_TRUE(Link(50001).Open());
    EXPECT_EQ(ReadLog().find("40962851"), std::string::npos);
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

TEST(SimulatorProgram, UpdateClockFollowsTheRate)
{
    SimProcess sim;
    ASSERT_TRUE(sim.Start(L"VQ51N"));
    Link link(50001);
    ASSERT_TRUE(link.Open());
    link.Send(":COMM:HEAD OFF;:STAT:FILT1 FALL;:STAT:EESE 1");
    for (const auto& [rate, interval] : {std::pair<const char*, double>{"100.0E-03", 0.1}, {"500.0E-03", 0.5}}) {
        SCOPED_TRACE(rate);
        link.Send(std::string(":RATE ") + rate);
        link.WaitForUpdate();
        link.Query("*CLS;*OPC?");
        const DWORD start = GetTickCount();
        int updates = 0;
        while (GetTickCount() - start < 3000) {
            link.WaitForUpdate();
            ++updates;
        }
        const double seconds = (GetTickCount() - start) / 1000.0;
        const double expected = seconds / interval;
        std::printf("rate %s: %d updates in %.2f s (expected %.1f)\n", rate, updates, seconds, expected);
        EXPECT_GE(updates, expected * 0.6);
        EXPECT_LE(updates, expected * 1.4 + 1);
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
