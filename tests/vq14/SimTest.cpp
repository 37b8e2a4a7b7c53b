// The VQ14 and both VQ16 type codes through the real vexlink.dll against VQSim.exe on loopback,
// opened without identification as the connection of these models is: Initialize and Load follow
// the simulator, every keyword, function and D/A row set through its record reaches the
// instrument and comes back with the next Load, each MATH position sets its type and target, the
// range actions leave the instrument on the bounds' rows, and recall, crest factor and *RST
// reload the cache.
#include <iterator>
#include <memory>

#include "DriverFixture.h"
#include "core/Keywords.h"
#include "drivers/vq14/EqVQ14.h"
#include "drivers/vq14/VQ14Tables.h"
#include "tests/support/SimProcess.h"

namespace {

// One simulated instrument together with what the driver is expected to find out about it. The
// first three fields start the simulator and choose record and class; the rest are compared with
// the driver's state after Initialize, or serve as bounds in the tests.
struct Model
{
    const wchar_t* pszName;
    int nKind;
    bool bVQ16;
    // The option list as the driver keeps it. EXT1 or EXT2 gives the sensor kind in nSensor; CMP
    // goes with 4 D/A channels and DA12 with 12.
    const char* pszOptions;
    int nModelCode;
    int nSensor;
    int nDAChannels;
};

const Model kVQ14 = {L"VQ14", eEquipmentKind_VQ14, false, "HARM,EXT1,CMP", 0, 1, 4};
// The order counts: tests pick entries 0 and 1 as the one VQ14 and one VQ16, and the MATH test
// keeps its lists in parallel to this array.
const Model kModels[] = {
    kVQ14,
    {L"VQ16-481628", eEquipmentKind_VQ16, true, "HARM,EXT2,DA12", 2, 2, 12},
    {L"VQ16-481617", eEquipmentKind_VQ16, true, "HARM,EXT2,DA12", 1, 2, 12},
};

class SimTest : public DriverFixture
{
protected:
    void SetUp() override
    {
        DriverFixture::SetUp();
        UseSimulatorLogin();
    }

    void TearDown() override
    {
        // The driver has to be gone and the simulator stopped before the base fixture takes down
        // what they were set up on.
        Close();
        DriverFixture::TearDown();
    }

    // The model's simulator runs and the driver is open as a connection of these models opens it,
    // then initialised; loaded unless the test sets the instrument up first.
    void Open(const Model& model, bool bLoad = true)
    {
        // Lets a test call Open in a loop over the models. On the first call there is neither a
        // driver nor a running simulator, and Close has to accept that.
        Close();
        // An ASSERT in a helper only leaves the helper, so callers wrap Open in
        // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a null or half-opened driver.
        ASSERT_TRUE(m_simulator.Start(model.pszName));
        // CEqVQ16 derives from CEqVQ14, so one pointer type serves both and the tests use the
        // common interface.
        m_pDriver.reset(model.bVQ16 ? new CEqVQ16 : new CEqVQ14);
        EquipmentRecord record = SimProcess::Record(model.nKind);
        record.m_bOpenOnly = true;
        ASSERT_EQ(m_pDriver->EqConnect(record), 0);
        // The tests compare answers as bare values such as 0;EXT,5, so headers and long forms are
        // switched off before anything is read.
        ASSERT_EQ(m_pDriver->SetCommHeader(0), 0);
        ASSERT_EQ(m_pDriver->SetCommVerbose(0), 0);
        // Comes before Load, because the options found here decide which settings a load asks for.
        ASSERT_EQ(m_pDriver->Initialize(1), 0);
        if (bLoad) {
            ASSERT_EQ(m_pDriver->Load(), 0);
        }
    }

    void Close()
    {
        // The driver is disconnected and freed while the simulator still runs, so the connection
        // is closed from this side and not broken by the other.
        if (m_pDriver) CEquipment::EqDisconnect(m_pDriver.get(), true);
        m_pDriver.reset();
        m_simulator.Stop();
    }

    // What the instrument answers, past the driver's cache.
    CString Raw(const CString& strQuery)
    {
        CString strAnswer;
        // A failed query does not stop the test. It is reported with its text, and the caller's
        // comparison then works on whatever answer there is.
        EXPECT_EQ(CEquipment::Query(m_pDriver.get(), m_pDriver->m_nDeviceId, strQuery, strAnswer), 0) << ToAnsi(strQuery);
        return strAnswer;
    }

    // Goes around the group fields, so the cache is out of date afterwards until a Load or a set
    // that reloads it.
    void Send(const CString& strCommand)
    {
        EXPECT_EQ(CEquipment::Set(m_pDriver.get(), m_pDriver->m_nDeviceId, strCommand), 0) << ToAnsi(strCommand);
    }

    SimProcess m_simulator;
    // Declared after the simulator and therefore destroyed before it, the same order that Close
    // keeps.
    std::unique_ptr<CEqVQ14> m_pDriver;
};

// Runs the start-up twice over: what Initialize finds with the instrument as it starts, then what
// Load reads once the instrument was changed behind the driver's back.
TEST_F(SimTest, InitializeAndLoadFollowTheSimulator)
{
    for (const Model& model : kModels) {
        SCOPED_TRACE(ToAnsi(model.pszName));
        // Opened without loading, so the Load below is the first one and its results cannot be
        // left over from an earlier read.
        ASSERT_NO_FATAL_FAILURE(Open(model, false));
        CEqVQ14& d = *m_pDriver;
        EXPECT_EQ(ToAnsi(d.m_strOption), model.pszOptions);
        EXPECT_EQ(d.m_nModelCode, model.nModelCode);
        EXPECT_EQ(d.m_nSensorOption, model.nSensor);
        EXPECT_EQ(d.GetDAChannelCount(), model.nDAChannels);
        EXPECT_EQ(d.m_bComparatorOption, !model.bVQ16);
        EXPECT_TRUE(d.HasHarmonics());
        // Four questions in one message come back as one answer, with the parts in the order asked
        // and semicolons between them.
        EXPECT_EQ(Raw(L":STAT:EESE?;:STAT:FILT1?;:STAT:FILT2?;:STAT:QMES?"), CString(L"3;FALL;FALL;1"));

        // The values are chosen to differ from index 0 where possible. The crest factor goes first
        // because the voltage row depends on it: 75 V is looked up among rows 7 to 12, those of
        // crest factor 6. Likewise the harmonic display is on before it is given ORD.
        Send(L":CONF:MODE DC;:CONF:CFAC 6;:CONF:VOLT:RANG 75;:HARM:STAT ON;:DISP1:FUNC ORD;:HARM:DISP:ORD 9;"
             L":STOR:INT 1,2,3;:AOUT:CHAN2 OFF;:CONF:SCAL:CT:ELEM1 2.5");
        ASSERT_EQ(d.Load(), 0);
        EXPECT_EQ(d.m_Setup.m_nMode, 2);
        EXPECT_EQ(d.m_Setup.m_nUpdateRate, 2);  // 0.5 s, the simulator's default
        EXPECT_EQ(d.m_Utility.m_nCrestFactor, 6);
        EXPECT_EQ(d.m_Range.m_nVoltageRange, 10);
        EXPECT_EQ(d.m_Range.m_nCurrentRange, 30);  // the highest of crest factor 6
        EXPECT_EQ(d.m_Display.m_nHarmonics, 1);
        EXPECT_EQ(d.m_Display.m_HarmItem[0].m_nFunction, 3);
        // The instrument has one display order, sent as 9, and the cache holds it in two places:
        // with the harmonic display items and in the harmonics group. Both count from 0 and must
        // agree on 8.
        EXPECT_EQ(d.m_Display.m_HarmItem[2].m_nOrder, 8);
        EXPECT_EQ(d.m_Harmonics.m_nDisplayOrder, 8);
        EXPECT_EQ(d.m_Memory.m_nMinute, 2);
        // OFF is kept as item -1, since 0 is a real item.
        EXPECT_EQ(d.m_DAOutput.m_Channel[1].m_nItem, -1);
        // Checks the last channel, so a load that stops early, for instance after 4 channels on a
        // model with 12, is noticed.
        EXPECT_EQ(d.m_DAOutput.m_Channel[model.nDAChannels - 1].m_nChannel, model.nDAChannels - 1);
        EXPECT_EQ(d.m_Scaling.m_dValue[0][1], 2.5);
        // Again the last element, whose number depends on the model; index 3 is the sensor
        // scaling.
        EXPECT_EQ(d.m_Scaling.m_dValue[d.GetElementCount() - 1][3], 10.0);  // the sensor's default
        EXPECT_FALSE(LogHas("Exception"));
    }
}

// One keyword setting reached through a request record: how it is set and read back, what the
// instrument answers for it, and its keywords.
struct KeywordRow
{
    const char* name;
    const wchar_t* pszQuery;
    // The position of a word is the value of the record field, so the order must be that of the
    // driver's table.
    std::vector<CString> words;
    std::function<int(CEqVQ14&, int)> set;
    std::function<int(CEqVQ14&)> get;
    std::function<CString(const CString&)> part;  // of the answer that is the keyword; null: all
};

// Builds a row for any record type whose set and get take just the record. The field and the two
// methods are passed as member pointers, so the compiler checks that they belong to the same
// Param.
template <class Param>
KeywordRow recordRow(const char* name, const wchar_t* pszQuery, std::vector<CString> words, UINT nBit,
                     int Param::*pField, int (CEqVQ14::*pfnSet)(Param&), int (CEqVQ14::*pfnGet)(Param&),
                     std::function<CString(const CString&)> part = nullptr)
{
    // The lambdas capture by value, so the row stays usable after this function's parameters are
    // gone.
    return {name, pszQuery, std::move(words),
            [=](CEqVQ14& d, int v) {
                Param p;
                // The mask names the one field that counts, so the other fields of the new record
                // can stay at their defaults.
                p.m_nMask = nBit;
                p.*pField = v;
                return (d.*pfnSet)(p);
            },
            [=](CEqVQ14& d) {
                Param p;
                p.m_nMask = nBit;
                (d.*pfnGet)(p);
                return p.*pField;
            },
            part};
}

// Separate from recordRow because SetDisplay and GetDisplay take a second argument and so do not
// fit its member pointer types.
KeywordRow displayRow(const char* name, const wchar_t* pszQuery, std::vector<CString> words, UINT nBit,
                      int DisplayParam::*pField)
{
    return {name, pszQuery, std::move(words),
            [=](CEqVQ14& d, int v) {
                DisplayParam p;
                p.m_nMask = nBit;
                p.*pField = v;
                return d.SetDisplay(p, 0);
            },
            [=](CEqVQ14& d) {
                DisplayParam p;
                p.m_nMask = nBit;
                d.GetDisplay(p, 0);
                return p.*pField;
            },
            nullptr};
}

// Takes the array by reference so that its length is deduced; a keyword added to a driver table is
// tested without a change here.
template <size_t N>
std::vector<CString> words(const CString (&table)[N])
{
    return std::vector<CString>(std::begin(table), std::end(table));
}

CString beforeComma(const CString& s)
{
    // Without a comma Find gives -1 and the text is returned whole: EXP,64 becomes EXP, and EXP
    // stays EXP.
    const int n = s.Find(L',');
    return n < 0 ? s : s.Left(n);
}

CString afterComma(const CString& s)
{
    // Also right without a comma, as -1 + 1 = 0 makes Mid return the whole text. EXP,64 becomes
    // 64.
    return s.Mid(s.Find(L',') + 1);
}

// Each value is checked at both ends: the instrument's own answer shows that the set arrived, and
// the get after a Load shows that the answer is turned back into the same index.
TEST_F(SimTest, EveryKeywordRowReachesTheInstrumentAndComesBackWithTheNextLoad)
{
    // On and off settings are answered as digits, which equal their index.
    const std::vector<CString> numbers = {L"0", L"1"};
    // Averaging type and count share one query, as do PLL source and element, so those rows cut
    // out their part of the answer. The row name wiring is also tested for in the loop below,
    // which limits the VQ14 to one word, so the two must be changed together.
    const std::vector<KeywordRow> rows = {
        recordRow("input mode", L":CONF:MODE?", words(kMeasureModeKeywords), eSetup_MeasureMode,
                  &SetupParam::m_nMeasureMode, &CEqVQ14::SetSetup, &CEqVQ14::GetSetup),
        recordRow("wiring", L":CONF:WIR?", words(kWiringKeywords), eSetup_Wiring, &SetupParam::m_nWiring,
                  &CEqVQ14::SetSetup, &CEqVQ14::GetSetup),
        recordRow("update rate", L":SAMP:RATE?", words(kVQ14UpdateRateKeywords), eSetup_UpdateRate,
                  &SetupParam::m_nUpdateRate, &CEqVQ14::SetSetup, &CEqVQ14::GetSetup),
        recordRow("sync source", L":CONF:SYNC?", words(kSyncSourceKeywords), eSetup_SyncSource,
                  &SetupParam::m_nSyncSource, &CEqVQ14::SetSetup, &CEqVQ14::GetSetup),
        recordRow("max hold", L":CONF:MHOL:STAT?", numbers, eSetup_MaxHold, &SetupParam::m_nMaxHold, &CEqVQ14::SetSetup,
                  &CEqVQ14::GetSetup),
        recordRow("averaging", L":CONF:AVER:STAT?", numbers, eAveraging_State, &AveragingParam::m_nState,
                  &CEqVQ14::SetAveraging, &CEqVQ14::GetAveraging),
        recordRow("averaging type", L":CONF:AVER:TYPE?", words(kAveragingTypeKeywords), eAveraging_Type,
                  &AveragingParam::m_nType, &CEqVQ14::SetAveraging, &CEqVQ14::GetAveraging, beforeComma),
        recordRow("averaging count", L":CONF:AVER:TYPE?", words(kAveragingCountKeywords), eAveraging_Count,
                  &AveragingParam::m_nCount, &CEqVQ14::SetAveraging, &CEqVQ14::GetAveraging, afterComma),
        recordRow("line filter", L":CONF:LFIL?", numbers, eFilter_Line, &FilterParam::m_nLineFilter, &CEqVQ14::SetFilter,
                  &CEqVQ14::GetFilter),
        recordRow("frequency filter", L":CONF:FILT?", numbers, eFilter_Freq, &FilterParam::m_nFreqFilter,
                  &CEqVQ14::SetFilter, &CEqVQ14::GetFilter),
        recordRow("scaling", L":CONF:SCAL:STAT?", numbers, eScaling_State, &ScalingParam::m_nState, &CEqVQ14::SetScaling,
                  &CEqVQ14::GetScaling),
        displayRow("harmonic display", L":HARM:STAT?", numbers, eDisplay_Harmonics, &DisplayParam::m_nHarmonics),
        displayRow("display mode", L":DISP1:MODE?", words(kVQ14DisplayModeKeywords), eDisplay_Mode, &DisplayParam::m_nMode),
        displayRow("resolution", L":DISP1:RES?", words(kVQ14DisplayResolutionKeywords), eDisplay_Resolution,
                   &DisplayParam::m_nResolution),
        recordRow("store state", L":STOR:STAT?", numbers, eMemory_StoreState, &MemoryParam::m_nStoreState,
                  &CEqVQ14::SetMemory, &CEqVQ14::GetMemory),
        recordRow("PLL source", L":HARM:SYNC?", {L"V", L"A"}, eHarmonics_PllSource, &HarmonicsParam::m_nPllSource,
                  &CEqVQ14::SetHarmonics, &CEqVQ14::GetHarmonics, beforeComma),
        recordRow("THD", L":HARM:THD?", words(kVQ14ThdFormulaKeywords), eHarmonics_Thd, &HarmonicsParam::m_nThd,
                  &CEqVQ14::SetHarmonics, &CEqVQ14::GetHarmonics),
        recordRow("voltage auto", L":CONF:VOLT:AUTO?", numbers, eRange_VoltageAuto, &RangeParam::m_nVoltageAuto,
                  &CEqVQ14::SetRange, &CEqVQ14::GetRange),
        recordRow("current auto", L":CONF:CURR:AUTO?", numbers, eRange_CurrentAuto, &RangeParam::m_nCurrentAuto,
                  &CEqVQ14::SetRange, &CEqVQ14::GetRange),
    };
    // One model of each class is enough for the keywords; the two VQ16 type codes are told apart
    // in the MATH test.
    for (const Model& model : {kModels[0], kModels[1]}) {
        ASSERT_NO_FATAL_FAILURE(Open(model));
        for (const KeywordRow& row : rows) {
            // The VQ14 has one wiring.
            const int nWords = CString(row.name) == L"wiring" && !model.bVQ16 ? 1 : static_cast<int>(row.words.size());
            // Counts down so that each row ends on its first word. Switches are thus left off for
            // the rows that follow: the harmonic display, for example, is back to 0 before the
            // display mode is tried.
            for (int v = nWords - 1; v >= 0; --v) {
                SCOPED_TRACE(std::string(ToAnsi(model.pszName)) + " " + row.name + " " + ToAnsi(row.words[v]));
                EXPECT_EQ(row.set(*m_pDriver, v), 0);
                const CString strAnswer = Raw(row.pszQuery);
                EXPECT_EQ(row.part ? row.part(strAnswer) : strAnswer, row.words[v]);
                // Without this the get could merely return what the set had left in the cache.
                ASSERT_EQ(m_pDriver->Load(), 0);
                EXPECT_EQ(row.get(*m_pDriver), v);
            }
        }
        EXPECT_FALSE(LogHas("Exception"));
    }
}

// Uses the VQ16 with three elements and 12 D/A channels, so that each element and the highest
// channel number can be addressed.
TEST_F(SimTest, DisplayFunctionsDAItemsAndScalingValuesRoundTrip)
{
    ASSERT_NO_FATAL_FAILURE(Open(kModels[1]));
    CEqVQ14& d = *m_pDriver;
    for (int nHarmonic = 0; nHarmonic <= 1; ++nHarmonic) {
        DisplayParam mode;
        mode.m_nMask = eDisplay_Harmonics;
        mode.m_nHarmonics = nHarmonic;
        // Has to come before the functions, because the state selects the list that a function
        // index refers to.
        ASSERT_EQ(d.SetDisplay(mode, 0), 0);
        for (int a = 0; a < 3; ++a) {
            // The list's length is not written down: an empty keyword marks its end, so rows added
            // to the table are covered too.
            for (int f = 0;; ++f) {
                const CString strKeyword = CEqVQ14::getDisplayItemKeyword(kVQ14DisplayMasks[a], f, nHarmonic);
                if (strKeyword.IsEmpty()) break;
                SCOPED_TRACE(ToAnsi(strKeyword) + " on display " + std::to_string(a + 1) + " harmonic " +
                             std::to_string(nHarmonic));
                DisplayParam item;
                // Each display has three mask bits of its own, so display 3 uses the bits of
                // display 1 moved up by 6.
                item.m_nMask = (eDisplay_Function | eDisplay_Element) << (3 * a);
                item.m_nFunction = f;
                // Steps through the elements along with the functions: function 4 is tried with
                // element index 1, which the instrument reports as 2.
                item.m_nElement = f % 3;
                ASSERT_EQ(d.SetDisplay(item, 0), 0);
                CString strQuery;
                strQuery.Format(L":DISP%d:FUNC?;:DISP%d:ELEM?", a + 1, a + 1);
                CString strExpected;
                strExpected.Format(L"%s;%d", strKeyword.GetString(), f % 3 + 1);
                EXPECT_EQ(Raw(strQuery), strExpected);
                // Loading this one group is enough to replace the cached items, and saves a full
                // Load for each function.
                ASSERT_EQ(d.m_Display.Load(&d, d.m_nDeviceId), 0);
                DisplayParam read;
                read.m_nMask = item.m_nMask;
                d.GetDisplay(read, 0);
                EXPECT_EQ(read.m_nFunction, f);
                EXPECT_EQ(read.m_nElement, f % 3);
            }
        }
    }
    // From -1, which stands for OFF, to 17, the last D/A row and the one for MATH.
    for (int nItem = -1; nItem < 18; ++nItem) {
        SCOPED_TRACE(nItem);
        DAOutputParam channel;
        channel.m_nMask = eDAOutput_Item;
        // Index 11 is the last of the 12 channels and is addressed as CHAN12.
        channel.m_nChannel = 11;
        channel.m_nFunction = nItem;
        // OFF has no element, and the load gives back -1 for it, so the record has to hold -1 for
        // the comparison at the end.
        channel.m_nElement = nItem < 0 ? -1 : nItem % 3;
        ASSERT_EQ(d.SetDAOutput(channel), 0);
        CString strExpected = L"OFF";
        if (nItem >= 0)
            strExpected.Format(L"%s,%d", CEqVQ14::getDisplayItemKeyword(kVQ14DAMask, nItem, 0).GetString(), nItem % 3 + 1);
        EXPECT_EQ(Raw(L":AOUT:CHAN12?"), strExpected);
        ASSERT_EQ(d.m_DAOutput.Load(&d, d.m_nDeviceId), 0);
        DAOutputParam read;
        // Set and get use different mask bits: the item is written as a whole, while function and
        // element are read as two fields.
        read.m_nMask = eDAOutput_Function | eDAOutput_Element;
        read.m_nChannel = 11;
        EXPECT_EQ(d.GetDAOutput(read), 0);
        EXPECT_EQ(read.m_nFunction, channel.m_nFunction);
        EXPECT_EQ(read.m_nElement, channel.m_nElement);
    }
    for (int nKind = 0; nKind < 4; ++nKind) {
        for (int e = 0; e < 3; ++e) {
            SCOPED_TRACE(std::to_string(nKind) + " of element " + std::to_string(e + 1));
            ScalingParam value;
            // The bits of one kind lie next to each other, one per element, so shifting by the
            // element index selects the value.
            value.m_nMask = CScalingGroup::kValueBits[nKind] << e;
            // Gives each of the twelve values a different number, so one stored under the wrong
            // kind or element is noticed: kind 2 of element 3 gets 1.25 + 2 + 20 = 23.25. Quarters
            // are exact in binary, which allows the comparison for equality.
            value.m_dValue = 1.25 + nKind + 10 * e;
            ASSERT_EQ(d.SetScaling(value), 0);
            ASSERT_EQ(d.m_Scaling.Load(&d, d.m_nDeviceId), 0);
            ScalingParam read;
            read.m_nMask = value.m_nMask;
            d.GetScaling(read);
            EXPECT_EQ(read.m_dValue, value.m_dValue);
        }
    }
    EXPECT_FALSE(LogHas("Exception"));
}

// A MATH position is an index into a list that depends on the model, not a type. The lists written
// out here are the expected order, against which each position is checked.
TEST_F(SimTest, EachMathPositionSetsItsTypeAndTarget)
{
    struct Entry
    {
        const wchar_t* pszType;
        const wchar_t* pszTarget;  // null: efficiency has none
    };
    const std::vector<Entry> arithmetic = {{L"ARIT", L"ADD"}, {L"ARIT", L"SUB"}, {L"ARIT", L"MUL"},
                                           {L"ARIT", L"DIV"}, {L"ARIT", L"DIVA"}, {L"ARIT", L"DIVB"}};
    // The models differ only in what comes before and after the six arithmetic entries. The front
    // is taken by value, so it can be extended and returned without touching another list.
    auto list = [&](std::vector<Entry> front, std::vector<Entry> averages) {
        front.insert(front.end(), arithmetic.begin(), arithmetic.end());
        front.insert(front.end(), averages.begin(), averages.end());
        return front;
    };
    // In the order of kModels. The VQ14 has 2 + 6 + 1 = 9 positions, the first VQ16 type 7 + 6 + 3
    // = 16 and the second 5 + 6 + 2 = 13, as that one offers elements 1 and 3 only.
    const std::vector<Entry> lists[] = {
        list({{L"CFAC", L"V,1"}, {L"CFAC", L"A,1"}}, {{L"AVER", L"W,1"}}),
        list({{L"EFF", nullptr}, {L"CFAC", L"V,1"}, {L"CFAC", L"A,1"}, {L"CFAC", L"V,2"}, {L"CFAC", L"A,2"},
              {L"CFAC", L"V,3"}, {L"CFAC", L"A,3"}},
             {{L"AVER", L"W,1"}, {L"AVER", L"W,2"}, {L"AVER", L"W,3"}}),
        list({{L"EFF", nullptr}, {L"CFAC", L"V,1"}, {L"CFAC", L"A,1"}, {L"CFAC", L"V,3"}, {L"CFAC", L"A,3"}},
             {{L"AVER", L"W,1"}, {L"AVER", L"W,3"}}),
    };
    for (size_t m = 0; m < std::size(kModels); ++m) {
        ASSERT_NO_FATAL_FAILURE(Open(kModels[m]));
        CEqVQ14& d = *m_pDriver;
        // Runs one step too far on purpose: the position just past the list must be accepted with
        // 0 and leave the instrument's MATH settings as they were.
        for (size_t nPosition = 0; nPosition <= lists[m].size(); ++nPosition) {
            SCOPED_TRACE(ToAnsi(kModels[m].pszName) + " position " + std::to_string(nPosition));
            SetupParam set;
            set.m_nMask = eSetup_Math;
            set.m_nMath = static_cast<int>(nPosition);
            // Taken before the set, as the reference for the position past the end.
            const CString strBefore = Raw(L":MATH:TYPE?;:MATH:CFAC?;:MATH:ARIT?;:MATH:AVER?");
            ASSERT_EQ(d.SetSetup(set), 0);
            if (nPosition == lists[m].size()) {
                EXPECT_EQ(Raw(L":MATH:TYPE?;:MATH:CFAC?;:MATH:ARIT?;:MATH:AVER?"), strBefore);  // past the list
                continue;
            }
            const Entry& entry = lists[m][nPosition];
            EXPECT_EQ(Raw(L":MATH:TYPE?"), entry.pszType);
            if (entry.pszTarget) {
                // The target is asked for under the type's own name, for example :MATH:CFAC? for a
                // crest factor.
                EXPECT_EQ(Raw(CString(L":MATH:") + entry.pszType + L"?"), entry.pszTarget);
            }
            ASSERT_EQ(d.m_Setup.Load(&d, d.m_nDeviceId), 0);
            SetupParam get;
            get.m_nMask = eSetup_Math;
            d.GetSetup(get);
            // After a load the field holds the type's index and no longer the position. On the
            // VQ14, positions 2 to 7 all come back as the one index of ARIT.
            EXPECT_EQ(kVQ14MathTypeKeywords[get.m_nMath], entry.pszType);
        }
        EXPECT_FALSE(LogHas("Exception"));
    }
}

TEST_F(SimTest, RangeActionsLeaveTheInstrumentOnTheBoundsRows)
{
    // The bounds by crest factor: voltage, direct current, sensor kind 1, sensor kind 2.
    struct Bounds
    {
        int nLow, nHigh;
    };
    struct Column
    {
        int nCrestFactor;
        Bounds voltage, direct, sensor1, sensor2;
    };
    // First and last row of each section in the two range tables. They must follow the tables: the
    // current table has the direct rows of a crest factor first, then sensor kind 2, then kind 1.
    static const Column columns[] = {
        {3, {0, 5}, {0, 11}, {16, 18}, {13, 15}},
        {6, {7, 12}, {19, 30}, {35, 37}, {32, 34}},
    };
    struct Step
    {
        const char* name;
        UINT nMask;
        int nCurrentExt;
        bool bVoltage;
        int nFromLow;   // the row: low + this, or, when negative, high + 1 + this
    };
    // The steps build on each other and cannot be reordered. At crest factor 3 the voltage goes
    // through rows 5, 0, 1, 0 and stays at 0 when moved down again. Changing between direct input
    // and sensor lands on the highest row, so the next step up must stay there.
    static const Step steps[] = {
        {"voltage max", eRange_VoltageMax, 0, true, -1},  {"voltage min", eRange_VoltageMin, 0, true, 0},
        {"voltage up", eRange_VoltageUp, 0, true, 1},     {"voltage down", eRange_VoltageDown, 0, true, 0},
        {"voltage down at the lowest", eRange_VoltageDown, 0, true, 0},
        {"direct current", eRange_CurrentExt, 0, false, -1}, {"current min", eRange_CurrentMin, 0, false, 0},
        {"current up", eRange_CurrentUp, 0, false, 1},       {"current max", eRange_CurrentMax, 0, false, -1},
        {"current down", eRange_CurrentDown, 0, false, -2},
        {"to the sensor", eRange_CurrentExt, 1, false, -1},  {"sensor up at the highest", eRange_CurrentUp, 1, false, -1},
        {"sensor min", eRange_CurrentMin, 1, false, 0},      {"sensor up", eRange_CurrentUp, 1, false, 1},
        {"sensor max", eRange_CurrentMax, 1, false, -1},     {"sensor down", eRange_CurrentDown, 1, false, -2},
    };
    for (const Model& model : {kModels[0], kModels[1]}) {
        ASSERT_NO_FATAL_FAILURE(Open(model));
        CEqVQ14& d = *m_pDriver;
        for (const Column& column : columns) {
            UtilityParam crest;
            crest.m_nMask = eUtility_CrestFactor;
            crest.m_nCrestFactor = column.nCrestFactor;
            // Moves the instrument to the other half of the tables before the steps are run again
            // from the start.
            ASSERT_EQ(d.SetUtility(crest), 0);
            for (const Step& step : steps) {
                SCOPED_TRACE(ToAnsi(model.pszName) + " crest factor " + std::to_string(column.nCrestFactor) + " " + step.name);
                // The sensor kind of the model matters only for current steps with the external
                // input selected.
                const Bounds bounds = step.bVoltage ? column.voltage
                                      : step.nCurrentExt == 0 ? column.direct
                                      : model.nSensor == 1 ? column.sensor1 : column.sensor2;
                // A negative step counts back from the top: -1 is the highest row and -2 the one
                // below. For sensor kind 2 at crest factor 6, -2 gives 34 + 1 - 2 = 33.
                const int nRow = step.nFromLow >= 0 ? bounds.nLow + step.nFromLow : bounds.nHigh + 1 + step.nFromLow;
                RangeParam param;
                param.m_nMask = step.nMask;
                param.m_nCurrentExt = step.nCurrentExt;
                ASSERT_EQ(d.SetRange(param), 0);
                if (step.bVoltage) {
                    // No Load comes in between, so this shows that the action itself leaves the
                    // right row in the cache.
                    EXPECT_EQ(d.m_Range.m_nVoltageRange, nRow);
                    // The leading 0 matters as much as the value: a range chosen by an action
                    // holds only while auto range is off.
                    EXPECT_EQ(Raw(L":CONF:VOLT:AUTO?;:CONF:VOLT:RANG?"), CString(L"0;") + kVQ14RangeVoltage[nRow].m_pszValue);
                } else {
                    EXPECT_EQ(d.m_Range.m_nCurrentRange, nRow);
                    // A sensor range is reported with EXT in front, while the table holds just the
                    // value.
                    EXPECT_EQ(Raw(L":CONF:CURR:AUTO?;:CONF:CURR:RANG?"),
                              CString(step.nCurrentExt ? L"0;EXT," : L"0;") + kVQ14RangeCurrent[nRow].m_pszValue);
                }
            }
        }
        EXPECT_FALSE(LogHas("Exception"));
    }
}

// Each of these actions changes many settings at once inside the instrument, so the driver has to
// read them again. The checks after them look at the cache without calling Load.
TEST_F(SimTest, RecallCrestFactorAndResetReloadTheCache)
{
    ASSERT_NO_FATAL_FAILURE(Open(kVQ14));
    CEqVQ14& d = *m_pDriver;
    // Stores DC in panel 2 and goes back to RMS, so the mode in force differs from the stored one.
    // The driver is told of neither.
    Send(L":CONF:MODE DC;:STOR:PAN 2;:CONF:MODE RMS");
    MemoryParam recall;
    recall.m_nMask = eMemory_Recall;
    // Panels count from 0 in the record, so 1 recalls panel 2.
    recall.m_nPanel = 1;
    ASSERT_EQ(d.SetMemory(recall), 0);
    // The cache held 0 from the opening, so the 2 for DC can only come from a reload after the
    // recall.
    EXPECT_EQ(d.m_Setup.m_nMode, 2);

    Send(L":CONF:VOLT:RANG 30");
    // Needed because Send does not touch the cache. 30 V is row 1 at crest factor 3.
    ASSERT_EQ(d.Load(), 0);
    EXPECT_EQ(d.m_Range.m_nVoltageRange, 1);
    UtilityParam utility;
    utility.m_nMask = eUtility_CrestFactor;
    utility.m_nCrestFactor = 6;
    ASSERT_EQ(d.SetUtility(utility), 0);
    EXPECT_EQ(d.m_Utility.m_nCrestFactor, 6);
    // The voltage is the same but its row is not, so a driver that kept row 1 would show the wrong
    // range.
    EXPECT_EQ(d.m_Range.m_nVoltageRange, 9);  // 30 V at crest factor 6

    // The record still holds crest factor 6 from before. The mask alone decides what is done, and
    // the 3 read below shows that the old value was not sent again.
    utility.m_nMask = eUtility_Initialize;
    ASSERT_EQ(d.SetUtility(utility), 0);
    EXPECT_EQ(d.m_Utility.m_nCrestFactor, 3);
    EXPECT_EQ(d.m_Setup.m_nMode, 0);
    // The highest row of crest factor 3, which the reset brings back together with RMS as mode 0.
    EXPECT_EQ(d.m_Range.m_nVoltageRange, 5);
    EXPECT_FALSE(LogHas("Exception"));
}

} // namespace
