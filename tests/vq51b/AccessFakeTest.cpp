// Group access through the request records and the measured-value queries against the scripted
// fake: the order and gating of what a record sends, indexes refused before anything is sent,
// the first failure as the result, block sizes, short blocks and untrusted block contents.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "VQ51FakeFixture.h"

namespace {

// Encodes the values as a binary block carries them, four bytes each with the highest byte first:
// 2.5f has the bits 0x40200000 and becomes 40 20 00 00. The bits are shifted out of an integer, so
// the result does not depend on the byte order of the machine.
std::string bigEndianFloats(const std::vector<float>& values)
{
    std::string bytes;
    for (float fValue : values) {
        unsigned nBits;
        std::memcpy(&nBits, &fValue, sizeof nBits);
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((nBits >> shift) & 0xFF);
    }
    return bytes;
}

class AccessFakeTest : public VQ51FakeTest
{
protected:
    // Both settings come after the base set-up, which prepares the driver. Each test gets a new
    // fixture, but the cases inside one test share the driver, and what one case changes stays
    // changed for the next.
    void SetUp() override
    {
        VQ51FakeTest::SetUp();
        m_driver.m_bHarmonicsOption = true;
        m_driver.m_Utility.m_nCrestFactor = 3;
    }
};

// A read delivers one value more than the count: 255 normal items give 256 values, and a list of n
// items gives 52 * n + 1, so 53 for one and 157 for three. Without the harmonics option the list
// count is not sent, and the wave read sends nothing at all.
TEST_F(AccessFakeTest, BlockReadsAskForTheCountedValues)
{
    struct Case
    {
        const char* name;
        int nNormNum;
        int nListNum;
        bool bHarmonics;
        std::function<int(CEqVQ51&, std::vector<float>&)> read;
        std::vector<std::string> sent;
        size_t nValues;
    };
    auto normal = [](CEqVQ51& d, std::vector<float>& v) { return d.QueryNumVal(v); };
    auto list = [](CEqVQ51& d, std::vector<float>& v) { return d.QueryNumListVal(v, 0, 1); };
    auto wave = [](CEqVQ51& d, std::vector<float>& v) { return d.QueryWaveVal(v); };
    // The mask 0x3 appears as the 3 of the query, and the count of 6 leads to 7 values.
    auto prime = [](CEqVQ51& d, std::vector<float>& v) { return d.QueryNumPrime(v, 6, 0x3, 0); };
    const Case cases[] = {
        {"normal 255", 255, 0, true, normal, {":NUM:NORM:VAL?"}, 256},
        {"list of one", 0, 1, true, list, {":NUM:LIST:NUM 1", ":NUM:LIST:VAL? 1"}, 53},
        {"list of three", 0, 3, true, list, {":NUM:LIST:NUM 3", ":NUM:LIST:VAL?"}, 157},
        {"empty list", 0, 0, true, list, {":NUM:LIST:NUM 0", ":NUM:LIST:VAL?"}, 1},
        {"list without option", 0, 3, false, list, {":NUM:LIST:VAL?"}, 157},
        {"wave", 0, 0, true, wave, {":WAV:SEND?"}, 1003},
        {"wave without option", 0, 0, false, wave, {}, 2},
        {"prime", 0, 0, true, prime, {":NUM:PRIM? 3"}, 7},
    };
    // As long as the longest read, the wave with 1003 values. The other reads must cut the block
    // down to their own size.
    const std::vector<float> payload(1003, 2.5f);
    for (const char* pszQuery : {":NUM:NORM:VAL?", ":NUM:LIST:VAL? 1", ":NUM:LIST:VAL?", ":WAV:SEND?", ":NUM:PRIM? 3"})
        vxlfake::OnCommand(pszQuery, vxlfake::Block(bigEndianFloats(payload)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_driver.m_Numeric.m_nNormNum = c.nNormNum;
        m_driver.m_Numeric.m_nListNum = c.nListNum;
        m_driver.m_bHarmonicsOption = c.bHarmonics;
        // Two markers of -1 show whether a read replaced the vector. The wave read without the
        // option returns 0 and leaves them in place.
        std::vector<float> values(2, -1.0f);
        Mark();
        EXPECT_EQ(c.read(m_driver, values), 0);
        EXPECT_EQ(Sent(), c.sent);
        ASSERT_EQ(values.size(), c.nValues);
        EXPECT_EQ(values.back(), c.sent.empty() ? -1.0f : 2.5f);
    }
}

// Where a read fails decides what the caller finds afterwards: a bad block empties the vector, but
// a failure before the query leaves the old values in it.
TEST_F(AccessFakeTest, AFailedBlockLeavesNoValues)
{
    m_driver.m_Numeric.m_nNormNum = 255;
    // 1024 bytes are 256 values of four bytes, which is what a count of 255 asks for, while the
    // payload holds two floats.
    vxlfake::OnCommand(":NUM:NORM:VAL?", vxlfake::Block(bigEndianFloats({1.0f, 2.0f}), {}, 1024));
    std::vector<float> values(3, 1.0f);
    EXPECT_EQ(m_driver.QueryNumVal(values), 1);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(LogHas("[CEquipment::QueryNumVal]\t(Error      )\tException\t:NUM:NORM:VAL? Error\r\n"));

    // A list count that cannot be sent stops the list read before its query.
    vxlfake::ForceResults("VxlSend", {1});
    values.assign(3, 1.0f);
    m_driver.m_Numeric.m_nListNum = 2;
    Mark();
    EXPECT_EQ(m_driver.QueryNumListVal(values, 0, 1), 1);
    // The refused command is still recorded as sent; the missing query after it is what shows that
    // the read stopped.
    EXPECT_EQ(Sent(), std::vector<std::string>{":NUM:LIST:NUM 2"});
    EXPECT_EQ(values.size(), 3u);
}

// Each group takes three floats, with the automatic flag first and the range value last. In the
// first case 1, 0, 300 gives voltage automatic and row 4, and 0, 0, 5 gives current not automatic
// and row 9. The sign of a range value is ignored. A flag that is not a usable number keeps its
// old state, but such a range value gives row 0.
TEST_F(AccessFakeTest, PrimeBlocksUpdateTheRangesOnlyFromNumbers)
{
    const float fInf = std::numeric_limits<float>::infinity();
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* name;
        std::vector<float> block;
        std::vector<int> expected;  // voltage auto, voltage row, current auto, external, current row
        int nVoltagePos = 0;
        int nCurrentPos = 3;
    };
    const Case cases[] = {
        {"ranges", {1, 0, 300, 0, 0, 5, 9}, {1, 4, 0, 0, 9}},
        {"negative range values", {0, 0, -15, 1, 0, -0.005f}, {0, 0, 1, 0, 0}},
        {"error markers", {9.9e37f, fInf, fNaN, -fInf, 9.91e37f, fInf}, {7, 0, 7, 7, 0}},
        {"short block", {1, 0, 300}, {7, 7, 7, 7, 7}},
        {"groups where the slot's layout puts them", {0, 0, 5, 9, 9, 9, 1, 0, 300}, {1, 4, 0, 0, 9}, 6, 0},
        {"layout not made yet: nothing taken", {1, 0, 300, 0, 0, 5}, {7, 7, 7, 7, 7}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two positions say where the voltage and the current group start in the block. With 6
        // and 0 the current group is read first and the three 9s between the groups are skipped;
        // with -1 neither group is read.
        m_pApp->m_rangePositions[0][0] = c.nVoltagePos;
        m_pApp->m_rangePositions[0][1] = c.nCurrentPos;
        CEqVQ51::CRange& range = m_driver.m_Range;
        // 7 marks a field that the update did not touch, as none of the blocks produces a 7.
        range.m_nVoltageAuto = range.m_nVoltageRange = range.m_nCurrentAuto = range.m_nCurrentExt =
            range.m_nCurrentRange = 7;
        // The external flag starts at 0 unless the case is about error markers or a missing
        // layout. The table lists 7 for the untouched short block, so its fourth expected value is
        // replaced by 0 below.
        if (std::string(c.name) != "error markers" && c.nVoltagePos >= 0) range.m_nCurrentExt = 0;
        EXPECT_EQ(m_driver.UpdateRangeFromData(c.block, 0), 0);
        std::vector<int> expected = c.expected;
        if (std::string(c.name) == "short block") expected[3] = 0;
        EXPECT_EQ((std::vector<int>{range.m_nVoltageAuto, range.m_nVoltageRange, range.m_nCurrentAuto,
                                    range.m_nCurrentExt, range.m_nCurrentRange}),
                  expected);
    }
}

// Most of these indexes lie just outside their range, such as the end rows 14 and 46. Voltage row
// 6 lies inside the table but is the AUTO row between the two crest factors. A refusal has to
// return 1, send nothing and log its own message.
TEST_F(AccessFakeTest, IndexesFromCallersAreRefusedBeforeAnythingIsSent)
{
    struct Case
    {
        const char* name;
        std::function<int(CEqVQ51&)> op;
        const char* pszLogged;
    };
    const Case cases[] = {
        {"normal item 300", [](CEqVQ51& d) { NumericParam p; p.m_nMask = eNumeric_NormalItem; p.m_nIndex = 300; return d.SetNumeric(p); },
         "SetNumeric Index Error"},
        {"list item -1", [](CEqVQ51& d) { NumericParam p; p.m_nMask = eNumeric_ListItem; p.m_nIndex = -1; return d.SetNumeric(p); },
         "SetNumeric Index Error"},
        {"list count 65", [](CEqVQ51& d) { NumericParam p; p.m_nMask = eNumeric_ListCount; p.m_nCount = 65; return d.SetNumeric(p); },
         "SetNumeric Count Error"},
        {"D/A channel 12", [](CEqVQ51& d) { DAOutputParam p; p.m_nMask = eDAOutput_Item; p.m_nChannel = 12; return d.SetDAOutput(p); },
         "SetDAOutput Channel Error"},
        {"D/A channel read -1", [](CEqVQ51& d) { DAOutputParam p; p.m_nMask = eDAOutput_Function; p.m_nChannel = -1; return d.GetDAOutput(p); },
         "GetDAOutput Channel Error"},
        {"voltage end row", [](CEqVQ51& d) { RangeParam p; p.m_nMask = eRange_Voltage; p.m_nVoltageRange = 14; return d.SetRange(p); },
         "SetVoltageRange Index Error"},
        {"voltage AUTO row", [](CEqVQ51& d) { RangeParam p; p.m_nMask = eRange_Voltage; p.m_nVoltageRange = 6; return d.SetRange(p); },
         "SetVoltageRange Index Error"},
        {"current end row", [](CEqVQ51& d) { RangeParam p; p.m_nMask = eRange_Current; p.m_nCurrentRange = 46; return d.SetRange(p); },
         "SetCurrentRange Index Error"},
        {"no voltage range allowed", [](CEqVQ51& d) {
             // No row matches this text, so there is no highest range to select. The configuration
             // stays switched on in the shared driver for any case added after this one.
             d.m_Input.m_nRangeConfig = 1;
             d.m_Input.m_VoltageConfig = {L"1.0E+03"};
             RangeParam p;
             p.m_nMask = eRange_VoltageMax;
             return d.SetRange(p);
         },
         "SetVoltageRange Index Error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mark();
        EXPECT_EQ(c.op(m_driver), 1);
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(LogHas(std::string("\tException\t") + c.pszLogged + "\r\n"));
    }
    // Reading is more lenient than setting: the same index 300 is no error here, and the function,
    // element and order come back as -1.
    NumericParam item;
    item.m_nMask = eNumeric_NormalItem | eNumeric_ListItem;
    item.m_nIndex = 300;
    EXPECT_EQ(m_driver.GetNumeric(item), 0);
    EXPECT_EQ((std::vector<int>{item.m_nFunction, item.m_nElement, item.m_nOrder}), (std::vector<int>{-1, -1, -1}));
}

// At crest factor 3 the voltage rows run from 0 to 5, so a step up from 5 or down from 0 sends
// nothing and still counts as success. With both bits the first command is for 600 V, not for the
// 300 V of row 4, so the two steps cancel each other. In the last case the voltage part gives 2,
// yet the current queries still follow and the result stays 2.
TEST_F(AccessFakeTest, RangeStepsStayInsideTheAllowedRowsAndTheFirstFailureCounts)
{
    Answer(":INP:VOLT:RANG?", "600.0E+00");
    Answer(":INP:VOLT:AUTO?", "0");
    Answer(":INP:CURR:AUTO?", "1");
    Answer(":INP:CURR:RANG?", "5.000E+00");
    Answer(":INP:CURR:MRANG?", "5.000E+00");
    struct Case
    {
        const char* name;
        UINT nMask;
        int nVoltageRow;
        int nResult;
        std::vector<std::string> sent;  // the first commands sent (the group verifies after them)
    };
    static const Case cases[] = {
        {"up from the highest", eRange_VoltageUp, 5, 0, {}},
        {"down from the lowest", eRange_VoltageDown, 0, 0, {}},
        {"up and down", eRange_VoltageUp | eRange_VoltageDown, 5, 0, {":INP:VOLT:RANG 600.0E+00"}},
        {"voltage not automatic first", eRange_VoltageRead | eRange_CurrentRead, 5, 2,
         {":INP:VOLT:AUTO?", ":INP:CURR:AUTO?", ":INP:CURR:RANG?", ":INP:CURR:MRANG?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_driver.m_Range.m_nVoltageRange = c.nVoltageRow;
        RangeParam param;
        param.m_nMask = c.nMask;
        Mark();
        EXPECT_EQ(m_driver.SetRange(param), c.nResult);
        const std::vector<std::string> sent = Sent();
        // Only as many commands as the case lists are compared. The std::min keeps the iterator
        // inside a shorter list, which then fails by its length.
        EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + std::min(sent.size(), c.sent.size())), c.sent);
        // An empty expectation would match any list in the comparison above, so this check demands
        // that nothing was sent.
        EXPECT_EQ(sent.empty(), c.sent.empty());
    }
    // The last case has read 5 A back, which is row 9 at crest factor 3.
    EXPECT_EQ(m_driver.m_Range.m_nCurrentRange, 9);
}

// Whatever bits a caller combines, the group decides the order of the commands. The whole list is
// compared, so an extra, missing or swapped command fails.
TEST_F(AccessFakeTest, SetOperationsSendInTheirGroupOrder)
{
    struct Case
    {
        const char* name;
        std::function<int(CEqVQ51&)> op;
        int nResult;
        std::vector<std::string> sent;
    };
    Answer(":RATE?", "AUTO");
    // The averaging case switches the state on but reads back 0. SetAveraging then returns 1 and
    // sends nothing for the two remaining bits of mask 0x7.
    Answer(":MEAS:AVER:STAT?", "0");
    Answer(":INTEG:STAT?", "STAR");
    Answer(":STAT:ERR?", "0,\"No error\"");
    const Case cases[] = {
        {"update rate AUTO on an N edition",
         [](CEqVQ51& d) {
             // The model code stays at 4 for the cases that follow, since they use the same
             // driver.
             d.m_nModelCode = 4;
             SetupParam p;
             p.m_nMask = eSetup_UpdateRate;
             p.m_nUpdateRate = 8;
             const int nResult = d.SetSetup(p);
             // Rate 8 is the entry Auto at the end of the VQ51N list; it has no fixed interval, so
             // the reported one is 0.
             EXPECT_EQ(p.m_fUpdateInterval, 0.0f);
             return nResult;
         },
         0, {":RATE AUTO", ":RATE?"}},
        {"averaging read back differs",
         [](CEqVQ51& d) { AveragingParam p; p.m_nMask = 0x7; p.m_nState = 1; return d.SetAveraging(p); }, 1,
         {":MEAS:AVER:STAT ON", ":MEAS:AVER:STAT?"}},
        {"GPIB address alone",
         [](CEqVQ51& d) {
             // The address counts from 0 in the parameter, so 4 is sent as 5. No bind command
             // follows, unlike after the network settings.
             d.m_strOption = L"C1,C2,C7";
             CommunicateParam p;
             p.m_nMask = eCommunicate_GpibAddress;
             p.m_nGpibAddress = 4;
             return d.SetCommunicate(p);
         },
         0, {":SYST:COMM:GPIB:ADDR 5"}},
        {"network settings are bound",
         [](CEqVQ51& d) {
             CommunicateParam p;
             p.m_nMask = eCommunicate_Dhcp | eCommunicate_Gateway;
             // One byte for each octet, the first one highest: C0 A8 01 01 is sent as 192,168,1,1.
             // The bind command comes once, after both settings.
             p.m_nGateway = static_cast<int>(0xC0A80101u);
             return d.SetCommunicate(p);
         },
         0, {":SYST:COMM:ETH:DHCP OFF", ":SYST:COMM:ETH:GAT 192,168,1,1", ":SYST:COMM:ETH:BIND:EXEC"}},
        {"integration start, stop and reset",
         [](CEqVQ51& d) { IntegrateParam p; p.m_nMask = eIntegrate_Start | eIntegrate_Stop | eIntegrate_Reset; return d.SetIntegrate(p); },
         0, {":STAT:ERR?", ":INTEG:STAR", ":STAT:ERR?", ":MEAS:AVER:STAT?", ":INTEG:STOP", ":INTEG:RES"}},
        {"integration state is read live",
         [](CEqVQ51& d) {
             IntegrateParam p;
             p.m_nMask = eIntegrate_State;
             const int nResult = d.GetIntegrate(p);
             // The answer STAR stands for state 1.
             EXPECT_EQ(p.m_nState, 1);
             return nResult;
         },
         0, {":INTEG:STAT?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mark();
        EXPECT_EQ(c.op(m_driver), c.nResult);
        EXPECT_EQ(Sent(), c.sent);
    }
    EXPECT_TRUE(LogHas("[CEqVQ51::SetAveraging]\t(Error      )\tException\tSetting Error\r\n"));
}

// A recall reads the error queue twice, before and after the command, and only an empty queue the
// second time lets it read the groups again. With -200 the command for panel 2 (index 1) has gone
// out, but the input mode is not asked for and the result is 1.
TEST_F(AccessFakeTest, RecallAndInputSetsReadTheGroupsAgain)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> errors;  // error-queue answers in turn
        std::function<int(CEqVQ51&)> op;
        int nResult;
        const char* pszSent;    // must be sent
        const char* pszUnsent;  // must not be sent
    };
    Answer(":SYST:RES?", "5");
    const Case cases[] = {
        {"recall with an empty error queue", {"0,\"No error\"", "0,\"No error\""},
         [](CEqVQ51& d) { MemoryParam p; p.m_nMask = eMemory_Recall; p.m_nPanel = 1; return d.SetMemory(p); }, 0,
         ":INP:MODE?", nullptr},
        {"recall of an empty panel", {"0,\"No error\"", "-200,\"Execution error\""},
         [](CEqVQ51& d) { MemoryParam p; p.m_nMask = eMemory_Recall; p.m_nPanel = 1; return d.SetMemory(p); }, 1,
         ":REC:PAN 2", ":INP:MODE?"},
        {"input without bits", {}, [](CEqVQ51& d) { InputParam p; return d.SetInput(p); }, 0, ":INP:RCON?", nullptr},
        {"harmonic items without the option", {},
         [](CEqVQ51& d) {
             // The harmonic bit is passed over without an error while the resolution is still
             // sent. The option stays off in the shared driver afterwards.
             d.m_bHarmonicsOption = false;
             DisplayParam p;
             p.m_nMask = eDisplay_Harmonics | eDisplay_Function | eDisplay_Resolution;
             return d.SetDisplay(p, 1);
         },
         0, ":SYST:RES 5", ":DISP:HARM:ITEM1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each answer serves one query, so the order in the list decides which of the two queue
        // reads sees the error.
        for (const std::string& error : c.errors) vxlfake::OnceOnCommand(":STAT:ERR?", vxlfake::Text(error + "\n"));
        Mark();
        EXPECT_EQ(c.op(m_driver), c.nResult);
        const std::vector<std::string> sent = Sent();
        // This looks for the command anywhere in the list; its place is not checked.
        EXPECT_NE(std::find(sent.begin(), sent.end(), c.pszSent), sent.end());
        if (c.pszUnsent) {
            EXPECT_EQ(std::find(sent.begin(), sent.end(), c.pszUnsent), sent.end());
        }
    }
}

} // namespace
