// The driver through the real vexlink.dll against VQSim.exe on loopback, for a one-element and a
// three-element model: initialised and loaded with the progress bar stepping, every command row
// of the keyword groups walked with its read-back, the ranges of the model, and the other groups'
// sets with their verification.
#include <iterator>
#include <memory>

#include "DriverFixture.h"
#include "Thrown.h"
#include "controls/ProgressCtrlEx.h"
#include "drivers/vq51/EqVQ51.h"
#include "drivers/vq51/VQ51Tables.h"
#include "drivers/vq51/VQ51Variants.h"
#include "tests/support/SimProcess.h"

namespace {

// What the tests expect of a simulated model.
struct VQ51N
{
    static constexpr LPCWSTR kName = L"VQ51N";
    // A bit mask compared whole with the interfaces the driver reports, so each bit must be right.
    // Bit 8 also decides whether a baud rate index is expected back.
    static constexpr int kInterfaces = 2 | 4;  // Ethernet, GPIB
    static constexpr int kKind = eEquipmentKind_VQ51N;
    // Tested against the model mask of each current range row. A row whose mask lacks this bit is
    // skipped for the model.
    static constexpr int kModelBit = 1;
    // The sensor option expected after loading. It also picks the external ranges to walk: 1 takes
    // the rows flagged RangeFlag_EX1, any other value those flagged RangeFlag_EX2.
    static constexpr int kSensor = 1;
    static constexpr int kDAChannels = 4;
    static CEqVQ51* Create() { return new CEqVQ51(4); }
};

struct VQ58N
{
    static constexpr LPCWSTR kName = L"VQ58N";
    static constexpr int kInterfaces = 2 | 4 | 8;  // Ethernet, GPIB, RS-232
    static constexpr int kKind = eEquipmentKind_VQ58N;
    static constexpr int kModelBit = 8;
    static constexpr int kSensor = 2;
    static constexpr int kDAChannels = 12;
    // Hands over ownership to the fixture's unique_ptr, which deletes through CEqVQ51. A derived
    // driver is therefore destroyed correctly only with a virtual destructor in the base.
    static CEqVQ51* Create() { return new CEqVQ58(7); }
};

// One process object shared by both typed suites. Each suite starts it under its own model name
// and stops it at the end, so settings made by one test can still be in the simulator when the
// next test connects.
SimProcess g_simulator;

// Runs each test once per model against a live simulator. The process lasts for the whole suite,
// while the driver object, its connection and its device id are made anew for every test.
template <class Model>
class GroupsSimTest : public DriverFixture
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(g_simulator.Start(Model::kName)); }
    static void TearDownTestSuite() { g_simulator.Stop(); }

    // The order matters: the base fixture and the login come before the connection, and the device
    // id is copied only after Initialize. A failed assertion returns early and leaves m_nId at -1;
    // googletest then skips the test body.
    void SetUp() override
    {
        DriverFixture::SetUp();
        UseSimulatorLogin();
        ASSERT_EQ(m_driver.EqConnect(SimProcess::Record(Model::kKind)), 0);
        ASSERT_EQ(m_driver.SetInitialize(), 0);
        ASSERT_EQ(m_driver.Initialize(1), 0);
        m_nId = m_driver.m_nDeviceId;
    }

    // Undoes SetUp in reverse. Googletest also calls this after a fatal failure in SetUp, so the
    // disconnect can meet a driver that never finished connecting.
    void TearDown() override
    {
        CEquipment::EqDisconnect(&m_driver, false);
        DriverFixture::TearDown();
    }

    // Sets every value of every row of a group and expects the instrument to keep it, unless the
    // model lacks it; then the set ends in "Setting Error" and the field holds another value.
    template <class Group, size_t N>
    void WalkRows(Group& group, const SettingRow<Group> (&rows)[N],
                  const std::function<bool(const SettingRow<Group>&, int)>& offered)
    {
        // The row index doubles as the group's Setting value in the cast below, so the rows must
        // stand in the order of that enumeration. A failed assertion in here leaves only this
        // walk; the caller goes on with its next group.
        for (size_t i = 0; i < N; ++i) {
            const SettingRow<Group>& row = rows[i];
            ASSERT_NE(row.m_pfnKeywords, nullptr);
            const KeywordTable words = row.m_pfnKeywords(m_driver);
            // The usable words end at the first empty one, even if the table's count is larger. A
            // table of 5 with words in the first 3 places gives 3 values to try.
            int nWords = 0;
            while (nWords < words.m_nCount && !words.m_pWords[nWords].IsEmpty()) ++nWords;
            ASSERT_GT(nWords, 0);
            // Runs from the last word down to the first, so index 0 is the last value tried and,
            // where the model accepts it, the one left in force for the row.
            for (int v = nWords - 1; v >= 0; --v) {
                SCOPED_TRACE(ToAnsi(CString(row.m_pszHeader) + L" " + words.m_pWords[v]));
                group.*row.m_pField = v;
                const bool bOffered = offered(row, v);
                EXPECT_EQ(Thrown([&] { group.Set(&m_driver, m_nId, static_cast<typename Group::Setting>(i)); }),
                          bOffered ? "" : "Setting Error");
                // Checked after the set in both cases: an accepted value must still be in the
                // field, and a refused one must have been replaced, so that the field doesn't
                // claim a setting the instrument lacks.
                EXPECT_EQ(group.*row.m_pField == v, bOffered);
            }
        }
    }

    // Must stay declared before m_driver, because members are initialised in declaration order and
    // the reference is bound to this object.
    std::unique_ptr<CEqVQ51> m_pDriver{Model::Create()};
    CEqVQ51& m_driver = *m_pDriver;
    int m_nId = -1;
};

using Models = ::testing::Types<VQ51N, VQ58N>;
TYPED_TEST_SUITE(GroupsSimTest, Models);

TYPED_TEST(GroupsSimTest, LoadReadsEveryGroupAndStepsTheProgressBar)
{
    const HWND hParent = CreateWindowExW(0, L"STATIC", L"parent", WS_POPUP, 0, 0, 300, 40, nullptr, nullptr, nullptr, nullptr);
    CProgressCtrlEx bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 20}, hParent, 1));
    bar.SetRange(0, 100);
    bar.SetStep(1);
    // The application keeps a plain pointer to a local bar. It is set only once the window exists
    // and cleared before the window is destroyed, so that the disconnect in TearDown can't reach a
    // dead control.
    this->m_pApp->m_pLoadProgress = &bar;
    EXPECT_EQ(this->m_driver.Load(), 0);
    // Has to be read between the two calls: loading takes the bar to 15 of 100, and
    // InitializeSetting covers the rest.
    EXPECT_EQ(bar.GetPos(), 15);
    EXPECT_EQ(bar.m_strText, L"Wave Load");
    EXPECT_EQ(this->m_driver.InitializeSetting(), 0);
    EXPECT_EQ(bar.GetPos(), 100);
    this->m_pApp->m_pLoadProgress = nullptr;
    bar.DestroyWindow();
    DestroyWindow(hParent);

    // The instrument's settings after *RST.
    CEqVQ51& d = this->m_driver;
    EXPECT_EQ(d.m_nSensorOption, TypeParam::kSensor);
    EXPECT_EQ(d.GetDAChannelCount(), TypeParam::kDAChannels);
    EXPECT_EQ(d.m_Setup.m_nInputMode, 0);
    EXPECT_EQ(d.m_Setup.m_nUpdateRate, 2);
    EXPECT_EQ(d.m_Setup.m_nSyncSource, 0);
    EXPECT_EQ(d.m_Averaging.m_nType, 1);
    EXPECT_EQ(d.m_Averaging.m_nCount, 0);
    // The first index is the element, the second the factor: 0 is the VT ratio, 1 the CT ratio and
    // 3 the sensor ratio, as the scaling cases further down use them.
    EXPECT_EQ(d.m_Scaling.m_dValue[0][1], 1.0);
    EXPECT_EQ(d.m_Scaling.m_dValue[0][3], 10.0);
    EXPECT_EQ(d.m_Display.m_NormItem[1].m_nFunction, 1);
    EXPECT_EQ(d.m_Display.m_NormItem[3].m_nFunction, 3);
    EXPECT_EQ(d.m_Display.m_HarmItem[3].m_nFunction, 3);
    EXPECT_EQ(d.m_Display.m_NormItem[3].m_nElement, 0);
    EXPECT_EQ(d.m_Display.m_nResolution, 0);
    EXPECT_EQ(d.m_Harmonics.m_nOrder, 49);
    EXPECT_EQ(d.m_Harmonics.m_nThd, 0);
    EXPECT_EQ(d.m_DAOutput.m_nPreset, 2);
    EXPECT_EQ(d.m_DAOutput.m_nHour, 1);
    EXPECT_EQ(d.m_Utility.m_nCrestFactor, 3);
    EXPECT_EQ(d.m_Range.m_nVoltageAuto, 1);
    EXPECT_EQ(d.m_Range.m_nCurrentAuto, 1);
    EXPECT_FALSE(this->LogHas("Exception"));
}

TYPED_TEST(GroupsSimTest, EveryKeywordRowRoundTrips)
{
    const auto everyValue = [](const auto&, int) { return true; };
    // One element: no efficiency, nothing of elements 2, 3 or their sum.
    const bool bOneElement = this->m_driver.GetElementCount() == 1;
    // Only the math row depends on the model. With one element, index 0 is refused, and so is an
    // entry whose m_nElement is 2 or more; entries with 0 or 1 are accepted. The keyword index is
    // used directly as the index into kVQ51MathTable.
    const auto mathOffered = [bOneElement](const SettingRow<CEqVQ51::CSetup>& row, int v) {
        return row.m_pField != &CEqVQ51::CSetup::m_nMath || !bOneElement || (v != 0 && kVQ51MathTable[v].m_nElement <= 1);
    };
    // The group type is spelled out because it can't be deduced from a lambda passed as a
    // std::function. Once it is given, only the row count is deduced and the lambda converts.
    this->template WalkRows<CEqVQ51::CSetup>(this->m_driver.m_Setup, CEqVQ51::CSetup::kRows, mathOffered);
    this->template WalkRows<CEqVQ51::CAveraging>(this->m_driver.m_Averaging, CEqVQ51::CAveraging::kRows, everyValue);
    this->template WalkRows<CEqVQ51::CFilter>(this->m_driver.m_Filter, CEqVQ51::CFilter::kRows, everyValue);
}

TYPED_TEST(GroupsSimTest, EveryRangeOfTheModelRoundTrips)
{
    const int nSensorFlag = TypeParam::kSensor == 1 ? RangeFlag_EX1 : RangeFlag_EX2;
    int nLastRow = 0, nLastExt = 0;
    // Crest factor 3 must come last: the checks after the loop expect the instrument to be at
    // crest factor 3 and on the last current row set there.
    for (const int nCrestFactor : {6, 3}) {
        SCOPED_TRACE(nCrestFactor);
        this->m_driver.m_Utility.m_nCrestFactor = nCrestFactor;
        this->m_driver.m_Utility.m_bA6 = 0;
        // Fatal, since the rows tried next are chosen for this crest factor and would mean nothing
        // if the instrument had kept the other one.
        ASSERT_EQ(Thrown([&] { this->m_driver.m_Utility.SetCrestFactor(&this->m_driver, this->m_nId); }), "");
        const int nCrestFlag = nCrestFactor == 3 ? RangeFlag_CF3 : RangeFlag_CF6;
        for (int i = 0; i < kVQ51RangeCurrentRows; ++i) {
            const RangeEntry& row = kVQ51RangeCurrent[i];
            // Flags are compared for equality, not by mask. A direct row carries the crest factor
            // flag alone, a sensor row that flag plus the model's own sensor flag; a row with any
            // other combination is skipped.
            const bool bDirect = row.m_nFlags == nCrestFlag;
            const bool bSensor = row.m_nFlags == (nCrestFlag | nSensorFlag);
            if (!(row.m_nModel & TypeParam::kModelBit) || !(bDirect || bSensor)) continue;
            SCOPED_TRACE(ToAnsi(row.m_pszName));
            this->m_driver.m_Range.m_nCurrentRange = i;
            // The row and the external input flag go together, so both are stored before the set
            // and both are checked after it.
            this->m_driver.m_Range.m_nCurrentExt = bSensor ? 1 : 0;
            EXPECT_EQ(Thrown([&] { this->m_driver.m_Range.SetCurrentRange(&this->m_driver, this->m_nId); }), "");
            EXPECT_EQ(this->m_driver.m_Range.m_nCurrentRange, i);
            EXPECT_EQ(this->m_driver.m_Range.m_nCurrentExt, bSensor ? 1 : 0);
            // Loading leaves automatic range on, so this shows that setting a fixed range turns it
            // off.
            EXPECT_EQ(this->m_driver.m_Range.m_nCurrentAuto, 0);
            nLastRow = i;
            nLastExt = bSensor ? 1 : 0;
        }
        for (int i = 0; i < kVQ51RangeVoltageRows; ++i) {
            // Voltage rows are chosen by crest factor alone, without a model check, so both models
            // walk the same ones.
            if (kVQ51RangeVoltage[i].m_nFlags != nCrestFlag) continue;
            SCOPED_TRACE(ToAnsi(kVQ51RangeVoltage[i].m_pszName));
            this->m_driver.m_Range.m_nVoltageRange = i;
            EXPECT_EQ(Thrown([&] { this->m_driver.m_Range.SetVoltageRange(&this->m_driver, this->m_nId); }), "");
            EXPECT_EQ(this->m_driver.m_Range.m_nVoltageRange, i);
        }
    }
    // The high-current model's range: the instrument keeps its range.
    this->m_driver.m_Range.m_nCurrentExt = 0;
    this->m_driver.m_Range.m_nCurrentRange = 12;
    EXPECT_EQ(Thrown([&] { this->m_driver.m_Range.SetCurrentRange(&this->m_driver, this->m_nId); }), "Setting Error");
    // After the refusal both fields must again show what the instrument holds. If the last
    // accepted row was a sensor row, the external flag stored as 0 above has to return to 1.
    EXPECT_EQ(this->m_driver.m_Range.m_nCurrentRange, nLastRow);
    EXPECT_EQ(this->m_driver.m_Range.m_nCurrentExt, nLastExt);

    // Automatic range on: the measured range is a row of the crest factor; off: nothing is read.
    this->m_driver.m_Range.m_nVoltageAuto = 1;
    EXPECT_EQ(Thrown([&] { this->m_driver.m_Range.SetVoltageAuto(&this->m_driver, this->m_nId); }), "");
    // Not a valid row, so the table lookup below depends on the query having stored a real index.
    this->m_driver.m_Range.m_nVoltageRange = -1;
    EXPECT_EQ(this->m_driver.m_Range.QueryVoltageMeasureRange(&this->m_driver, this->m_nId), 0);
    EXPECT_EQ(kVQ51RangeVoltage[this->m_driver.m_Range.m_nVoltageRange].m_nFlags, RangeFlag_CF3);
    this->m_driver.m_Range.m_nCurrentAuto = 1;
    EXPECT_EQ(Thrown([&] { this->m_driver.m_Range.SetCurrentAuto(&this->m_driver, this->m_nId); }), "");
    EXPECT_EQ(this->m_driver.m_Range.QueryCurrentMeasureRange(&this->m_driver, this->m_nId), 0);
    this->m_driver.m_Range.m_nCurrentAuto = 0;
    EXPECT_EQ(Thrown([&] { this->m_driver.m_Range.SetCurrentAuto(&this->m_driver, this->m_nId); }), "");
    this->m_driver.m_Range.m_nCurrentRange = 5;
    // Returns 2, not 0, when automatic range is off. The 5 stored just before is a marker that
    // must survive, showing that the query left the field alone.
    EXPECT_EQ(this->m_driver.m_Range.QueryCurrentMeasureRange(&this->m_driver, this->m_nId), 2);
    EXPECT_EQ(this->m_driver.m_Range.m_nCurrentRange, 5);

    // The N edition's crest factor A6 is crest factor 6.
    this->m_driver.m_Utility.m_nCrestFactor = 6;
    this->m_driver.m_Utility.m_bA6 = 1;
    EXPECT_EQ(Thrown([&] { this->m_driver.m_Utility.SetCrestFactor(&this->m_driver, this->m_nId); }), "");
    EXPECT_EQ(this->m_driver.m_Utility.m_bA6, 1);
    // Reads the group back from the instrument, so the 6 checked next isn't merely the value
    // stored above.
    EXPECT_EQ(this->m_driver.m_Utility.Load(&this->m_driver, this->m_nId), 0);
    EXPECT_EQ(this->m_driver.m_Utility.m_nCrestFactor, 6);
}

TYPED_TEST(GroupsSimTest, ScalingDisplayHarmonicsAndPanelSetsAreVerified)
{
    CEqVQ51& d = this->m_driver;
    struct Case
    {
        const char* name;
        std::function<void()> store;
        std::function<int()> set;
        const char* pszThrown;
    };
    // The cases run in order on one driver and build on each other: the refused VT ratio needs the
    // accepted 2.5 before it, and the harmonic item is set before the harmonic display is switched
    // on. The expected text for element 2 is worked out here, while the table is built, so the
    // element count must already be known before the load below.
    const Case cases[] = {
        {"scaling on", [&] { d.m_Scaling.m_nState = 1; }, [&] { return d.m_Scaling.SetState(&d, this->m_nId); }, ""},
        {"VT ratio", [&] { d.m_Scaling.m_dValue[0][0] = 2.5; }, [&] { return d.m_Scaling.SetValue(&d, this->m_nId, 0, 0); }, ""},
        {"VT ratio out of the instrument's limits", [&] { d.m_Scaling.m_dValue[0][0] = 12345.0; },
         [&] { return d.m_Scaling.SetValue(&d, this->m_nId, 0, 0); }, "Setting Error"},
        {"CT ratio of every element", [&] { d.m_Scaling.m_dValue[0][1] = 3.0; d.m_Scaling.m_bAllElements = 1; },
         [&] { return d.m_Scaling.SetValue(&d, this->m_nId, 0, 1); }, ""},
        {"sensor ratio", [&] { d.m_Scaling.m_dValue[0][3] = 20.0; }, [&] { return d.m_Scaling.SetValue(&d, this->m_nId, 0, 3); }, ""},
        {"harmonic item while the normal items apply", [&] { d.m_Display.m_HarmItem[1] = {5, 0, 0}; },
         [&] { return d.m_Display.SetItem(&d, this->m_nId, 1, 1); }, ""},
        {"harmonic display on", [&] { d.m_Display.m_nHarmDisplay = 1; }, [&] { return d.m_Display.SetHarmDisplay(&d, this->m_nId); }, ""},
        {"harmonic display order", [&] { d.m_Display.m_HarmItem[2].m_nOrder = 4; }, [&] { return d.m_Display.SetHarmOrder(&d, this->m_nId, 2); }, ""},
        {"resolution 4", [&] { d.m_Display.m_nResolution = 1; }, [&] { return d.m_Display.SetResolution(&d, this->m_nId); }, ""},
        {"highest order", [&] { d.m_Harmonics.m_nOrder = 39; }, [&] { return d.m_Harmonics.SetOrder(&d, this->m_nId); }, ""},
        {"PLL current", [&] { d.m_Harmonics.m_nPllSource = 1; }, [&] { return d.m_Harmonics.SetPllSource(&d, this->m_nId); }, ""},
        {"PLL of element 2", [&] { d.m_Harmonics.m_nPllElement = 1; },
         [&] { return d.m_Harmonics.SetPllSource(&d, this->m_nId); }, d.HasElement(1) ? "" : "Setting Error"},
        {"THD of the fundamental", [&] { d.m_Harmonics.m_nThd = 1; }, [&] { return d.m_Harmonics.SetThd(&d, this->m_nId); }, ""},
        {"rated time", [&] { d.m_DAOutput.m_nHour = 2; d.m_DAOutput.m_nMinute = 30; d.m_DAOutput.m_nSecond = 15; },
         [&] { return d.m_DAOutput.SetRatedTime(&d, this->m_nId); }, ""},
        {"D/A preset", [&] { d.m_DAOutput.m_nPreset = 1; }, [&] { return d.m_DAOutput.SetPreset(&d, this->m_nId); }, ""},
        {"store state", [&] { d.m_Memory.m_nStoreState = 1; }, [&] { return d.m_Memory.SetStoreState(&d, this->m_nId); }, ""},
        {"store interval", [&] { d.m_Memory.m_nMinute = 5; }, [&] { return d.m_Memory.SetStoreInterval(&d, this->m_nId); }, ""},
        {"store panel", [&] { d.m_Memory.m_nPanel = 1; }, [&] { return d.m_Memory.SetStorePanel(&d, this->m_nId); }, ""},
        {"recall panel", [&] { d.m_Memory.m_nPanel = 1; }, [&] { return d.m_Memory.SetRecallPanel(&d, this->m_nId); }, ""},
    };
    // Fills the groups from the instrument first, so each case need store only the fields it is
    // about.
    ASSERT_EQ(this->m_driver.Load(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.store();
        // Only the thrown text is judged; the number returned by the set is dropped.
        EXPECT_EQ(Thrown([&] { c.set(); }), c.pszThrown);
    }
    // The refused 12345 must have given way to the earlier 2.5, and the later CT and sensor cases
    // must not have disturbed it.
    EXPECT_EQ(d.m_Scaling.m_dValue[0][0], 2.5);
    // With one element the refused index 1 falls back to 0, the first element.
    EXPECT_EQ(d.m_Harmonics.m_nPllElement, d.HasElement(1) ? 1 : 0);
    EXPECT_EQ(d.m_Display.m_HarmItem[2].m_nOrder, 4);
    EXPECT_EQ(d.m_DAOutput.m_nSecond, 15);
}

TYPED_TEST(GroupsSimTest, EveryDisplayAndDAItemRoundTrips)
{
    CEqVQ51& d = this->m_driver;
    for (int nDisplay = 0; nDisplay < 4; ++nDisplay) {
        for (const bool bHarmonic : {false, true}) {
            // The keyword lookup takes the display as a bit, so displays 0 to 3 become 1, 2, 4 and
            // 8, while SetItem takes the plain index. Each list ends at its first empty keyword,
            // which lets its length differ by display and by normal or harmonic items.
            for (int k = 0; !CEqVQ51::getDisplayItemKeyword(1 << nDisplay, k, bHarmonic).IsEmpty(); ++k) {
                SCOPED_TRACE(ToAnsi(CEqVQ51::getDisplayItemKeyword(1 << nDisplay, k, bHarmonic)));
                (bHarmonic ? d.m_Display.m_HarmItem : d.m_Display.m_NormItem)[nDisplay] = {k, 0, 0};
                EXPECT_EQ(Thrown([&] { d.m_Display.SetItem(&d, this->m_nId, bHarmonic ? 1 : 0, nDisplay); }), "");
            }
        }
    }
    // Tries each item on each channel the driver reports, so the three-element model with its 12
    // channels makes three times as many sets as the one with 4.
    for (int nChannel = 0; nChannel < d.GetDAChannelCount(); ++nChannel) {
        for (int nItem = 0; nItem < static_cast<int>(std::size(kVQ51DAItemTable)); ++nItem) {
            SCOPED_TRACE(ToAnsi(kVQ51DAItemTable[nItem].m_pszName));
            d.m_DAOutput.m_Channel[nChannel] = {nChannel, nItem, 0};
            EXPECT_EQ(Thrown([&] { d.m_DAOutput.SetChannel(&d, this->m_nId, nChannel); }), "");
        }
    }
}

TYPED_TEST(GroupsSimTest, InterfaceSettingsGoThroughTheCommunicationGroup)
{
    EquipmentRecord record;
    record.m_nGpibIndex = 6;
    record.m_nBaudRateIndex = 2;
    EXPECT_EQ(this->m_driver.SetCommParam(&record), 0);
    // A fresh record, so the values checked below must come from the driver and not from the
    // record that was sent.
    EquipmentRecord readBack;
    EXPECT_EQ(this->m_driver.GetCommParam(&readBack), 0);
    EXPECT_EQ(readBack.m_nInterfaces, TypeParam::kInterfaces);
    EXPECT_EQ(readBack.m_nGpibIndex, 6);
    // The mask is applied before the choice: 14 & 8 is 8, so index 2 comes back, while 6 & 8 is 0
    // and the index stays 0. The set above still has to succeed on the model without RS-232.
    EXPECT_EQ(readBack.m_nBaudRateIndex, TypeParam::kInterfaces & 8 ? 2 : 0);
}

} // namespace
