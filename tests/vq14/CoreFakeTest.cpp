// The driver core against the scripted fake: the option flags and status set-up of Initialize,
// a re-identification, the VQ16's type code, the load order of the ten groups and the model facts.
#include "VQ14FakeFixture.h"

namespace {

// Six queries, then three sets that go out whatever the queries answered. Whether :STAT:QMES ON
// follows depends on the answer to :STAT:QMES?, so it is not part of this list.
const std::vector<std::string> kStatusQueries = {"*IDN?", "*OPT?", ":STAT:EESE?", ":STAT:FILT1?", ":STAT:FILT2?",
                                                 ":STAT:QMES?", ":STAT:EESE 3", ":STAT:FILT1 FALL", ":STAT:FILT2 FALL"};

// Adds the script of an identification to the shared fixture. AnswerIdentification begins with a
// reset of the fake, so the tests call it before they open a driver and set the mark.
class CoreFakeTest : public VQ14FakeTest
{
protected:
    // A fresh fake that identifies an instrument and answers the status queries.
    static void AnswerIdentification(const std::string& idn, const std::string& options, const std::string& queueMessages)
    {
        vxlfake::Reset();
        Answer("*IDN?", idn);
        Answer("*OPT?", options);
        Answer(":STAT:EESE?", "0");
        Answer(":STAT:FILT1?", "NEV");
        Answer(":STAT:FILT2?", "NEV");
        Answer(":STAT:QMES?", queueMessages);
        Answer(":STAT:ERR?", "0,\"No error\"");
    }
};

// Initialize turns the option list into flags, then sets up status reporting, and ends by reading
// the error queue and clearing the status.
TEST_F(CoreFakeTest, InitializeReadsTheOptionsAndSetsUpStatusReporting)
{
    struct Case
    {
        const char* name;
        const char* pszOptions;
        const char* pszQueueMessages;
        int nSensor;
        bool bHarmonics;
        bool bComparator;
        int nDAChannels;
    };
    // The larger option wins whatever stands beside it: DA4 with DA12 gives 12 channels, EXT1 with
    // EXT2 gives sensor 2. The comparator brings 4 channels of its own, but does not lower the 12
    // of DA12.
    static const Case cases[] = {
        {"DA4 and DA12, messages on", "DA4,DA12", "1", 0, false, false, 12},
        {"comparator alone, messages off", "CMP", "0", 0, false, true, 4},
        {"both sensors, an answer that is no number", "HARM,EXT1,EXT2", "ON?", 2, true, false, 0},
        {"comparator beside twelve channels", "EXT1,CMP,DA12", "0", 1, false, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnswerIdentification("VQ,VQ14,S1,F1.00", c.pszOptions, c.pszQueueMessages);
        CEqVQ14 driver;
        ASSERT_EQ(OpenOnFake(driver), 0);
        Mark();
        EXPECT_EQ(driver.Initialize(1), 0);
        std::vector<std::string> expected = kStatusQueries;
        // Only a plain 1 counts as already on. An answer that is no number is handled like 0, so
        // the messages are switched on.
        if (std::string(c.pszQueueMessages) != "1") expected.push_back(":STAT:QMES ON");
        expected.insert(expected.end(), {":STAT:ERR?", "*CLS"});
        EXPECT_EQ(Sent(), expected);
        EXPECT_EQ(driver.m_nSensorOption, c.nSensor);
        EXPECT_EQ(driver.HasExternalSensor(), c.nSensor != 0);
        EXPECT_EQ(driver.HasHarmonics(), c.bHarmonics);
        EXPECT_EQ(driver.m_bComparatorOption, c.bComparator);
        EXPECT_EQ(driver.GetDAChannelCount(), c.nDAChannels);
        EXPECT_EQ(driver.HasDAOutput(), c.nDAChannels != 0);
    }
}

// The order inside Initialize matters here: the options are known before the status set-up can
// fail, so the driver keeps them although the call answers 1.
TEST_F(CoreFakeTest, AFailedStatusSetStopsInitializeAfterOneLogLine)
{
    AnswerIdentification("VQ,VQ14,S1,F1.00", "HARM,EXT1", "0");
    ASSERT_EQ(OpenOnFake(m_driver), 0);
    Mark();
    // The ninth command, ":STAT:FILT2 FALL", is not sent.
    vxlfake::ForceResults("VxlSend", {0, 0, 0, 0, 0, 0, 0, 0, VXL_ERR_TIMEOUT});
    EXPECT_EQ(m_driver.Initialize(1), 1);
    // The failed ninth command is listed as well, since the fake notes the attempt. Nothing
    // follows it: no :STAT:QMES ON, though the queue messages were answered with 0, and neither
    // :STAT:ERR? nor *CLS.
    EXPECT_EQ(Sent(), kStatusQueries);
    EXPECT_TRUE(LogHas("[CEqVQ14::Initialize]\t(Error      )\tException\t:STAT:FILT2 Error\r\n"));
    EXPECT_TRUE(m_driver.HasHarmonics());  // read before the status set-up
}

// One driver object goes through several identifications, and each has to clear what the one
// before it left behind.
TEST_F(CoreFakeTest, ReidentificationStartsFromNoOptionsAndTheConstructedTypeCode)
{
    struct Step
    {
        const char* pszIdn;
        const char* pszOptions;
        int nModelCode;
        int nSensor;
        bool bHarmonics;
        bool bComparator;
        int nDAChannels;
    };
    // The order of the steps carries the test. The second drops the harmonics and sensor of the
    // first; the last names neither type, right after a step that left code 2, and must fall back
    // to 1, the code set at construction. When both types are named, 481628 decides.
    static const Step steps[] = {
        {"VQ,481628,S1,F1.00", "HARM,EXT2,DA12", 2, 2, true, false, 12},
        {"VQ,481617,S1,F1.00", "CMP", 1, 0, false, true, 4},
        {"VQ,481617 481628,S1,F1.00", "EXT1", 2, 1, false, false, 0},
        {"VQ,VQ16,S1,F1.00", "", 1, 0, false, false, 0},
    };
    CEqVQ16 driver;
    EXPECT_EQ(driver.m_nModelCode, 1);
    EXPECT_EQ(driver.GetElementCount(), 3);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pszIdn);
        AnswerIdentification(step.pszIdn, step.pszOptions, "1");
        ASSERT_EQ(OpenOnFake(driver), 0);
        EXPECT_EQ(driver.Initialize(1), 0);
        EXPECT_EQ(driver.m_nModelCode, step.nModelCode);
        EXPECT_EQ(driver.HasHarmonics(), step.bHarmonics);
        EXPECT_EQ(driver.GetDAChannelCount(), step.nDAChannels);
        EXPECT_EQ(driver.m_bComparatorOption, step.bComparator);
        EXPECT_EQ(driver.m_nSensorOption, step.nSensor);
        // Closes the session before the next step resets the fake and opens the same driver again.
        CEquipment::EqDisconnect(&driver, true);
    }
}

// m_driver has been given options and vq16 has not, yet both must report the same display, file
// and order limits.
TEST_F(CoreFakeTest, ModelFactsDoNotFollowTheOptionsAndSaveSendsNothing)
{
    GiveOptions(m_driver);
    CEqVQ16 vq16;
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (CEqVQ14* pDriver : {static_cast<CEqVQ14*>(&m_driver), static_cast<CEqVQ14*>(&vq16)}) {
        EXPECT_EQ(pDriver->GetDisplayCount(), 3);
        EXPECT_EQ(pDriver->GetFileCount(), 4);
        EXPECT_EQ(pDriver->GetMaxHarmonicOrder(), 50);
        EXPECT_TRUE(pDriver->HasElement(2));
    }
    EXPECT_EQ(m_driver.GetElementCount(), 1);
    EXPECT_EQ(m_driver.m_nModelCode, 0);
    EXPECT_EQ(m_driver.Save(), 0);
    EXPECT_TRUE(Sent().empty());
}

// Each group is read in turn into the cached state, where texts become row numbers. The harmonic
// state is read before the display functions, since it chooses the list they are looked up in.
TEST_F(CoreFakeTest, LoadReadsTheTenGroupsInOrder)
{
    GiveOptions(m_driver);
    // One answer serves every repeat of its query: :HARM:DISP:ORD? is scripted once but asked four
    // times, once for each display and once for the harmonics group.
    const std::vector<std::pair<std::string, std::string>> answers = {
        {":CONF:MODE?", "DC"},          {":CONF:WIR?", "P1W2"},        {":SAMP:RATE?", "0.25E+00"},
        {":CONF:SYNC?", "CURR"},        {":MATH:ARIT?", "DIVA"},       {":MATH:AVER?", "W,1"},
        {":MATH:CFAC?", "A,1"},         {":MATH:TYPE?", "CFAC"},       {":CONF:MHOL:STAT?", "1"},
        {":CONF:AVER:STAT?", "1"},      {":CONF:AVER:TYPE?", "EXP,16"}, {":CONF:LFIL?", "0"},
        {":CONF:FILT?", "1"},           {":CONF:SCAL:STAT?", "1"},     {":CONF:SCAL:PT:ELEM1?", "2.0E+00"},
        {":CONF:SCAL:CT:ELEM1?", "3.0E+00"}, {":CONF:SCAL:SFAC:ELEM1?", "4.0E+00"},
        {":CONF:CURR:ESC:ELEM1?", "5.0E+00"}, {":HARM:STAT?", "1"},    {":DISP1:FUNC?", "ORD"},
        {":DISP1:ELEM?", "1"},          {":DISP2:FUNC?", "VTHD"},      {":DISP2:ELEM?", "1"},
        {":DISP3:FUNC?", "AHZ"},        {":DISP3:ELEM?", "1"},         {":HARM:DISP:ORD?", "5"},
        {":DISP1:MODE?", "RANG"},       {":DISP1:RES?", "LOW"},        {":STOR:STAT?", "1"},
        {":STOR:INT?", "1,2,3"},        {":HARM:ELEM?", "1"},          {":HARM:SYNC?", "A,1"},
        {":HARM:THD?", "CSA"},          {":AOUT:IRT?", "4,5,6"},       {":AOUT:CHAN1?", "W,1"},
        {":AOUT:CHAN2?", "OFF"},        {":AOUT:CHAN3?", "MATH,1"},    {":AOUT:CHAN4?", "APK,1"},
        {":CONF:CFAC?", "3"},           {":CONF:CURR:AUTO?", "0"},     {":CONF:CURR:RANG?", "EXT,10.0E+00"},
        {":CONF:VOLT:AUTO?", "1"},      {":CONF:VOLT:RANG?", "AUTO"},
    };
    for (const auto& [command, answer] : answers) Answer(command, answer);
    EXPECT_EQ(m_driver.Load(), 0);
    const std::vector<std::string> expected = {
        ":CONF:MODE?", ":CONF:WIR?", ":SAMP:RATE?", ":CONF:SYNC?", ":MATH:ARIT?", ":MATH:AVER?", ":MATH:CFAC?",
        ":MATH:TYPE?", ":CONF:MHOL:STAT?", ":CONF:AVER:STAT?", ":CONF:AVER:TYPE?", ":CONF:LFIL?", ":CONF:FILT?",
        ":CONF:SCAL:STAT?", ":CONF:SCAL:PT:ELEM1?", ":CONF:SCAL:CT:ELEM1?", ":CONF:SCAL:SFAC:ELEM1?",
        ":CONF:CURR:ESC:ELEM1?", ":HARM:STAT?", ":DISP1:FUNC?", ":DISP1:ELEM?", ":HARM:DISP:ORD?", ":DISP2:FUNC?",
        ":DISP2:ELEM?", ":HARM:DISP:ORD?", ":DISP3:FUNC?", ":DISP3:ELEM?", ":HARM:DISP:ORD?", ":DISP1:MODE?",
        ":DISP1:RES?", ":STOR:STAT?", ":STOR:INT?", ":HARM:ELEM?", ":HARM:DISP:ORD?", ":HARM:SYNC?", ":HARM:THD?",
        ":AOUT:IRT?", ":AOUT:CHAN1?", ":AOUT:CHAN2?", ":AOUT:CHAN3?", ":AOUT:CHAN4?", ":CONF:CFAC?",
        ":CONF:CURR:AUTO?", ":CONF:CURR:RANG?", ":CONF:VOLT:AUTO?", ":CONF:VOLT:RANG?",
    };
    EXPECT_EQ(Sent(), expected);
    const CEqVQ14& d = m_driver;
    EXPECT_EQ(d.m_Setup.m_nMode, 2);
    // Rows count from 0 within each kind: DIVA is the fifth arithmetic entry, so 4, and A,1 the
    // second crest factor entry, so 1.
    EXPECT_EQ(d.m_Setup.m_nMathArith, 4);
    EXPECT_EQ(d.m_Setup.m_nMathCFactor, 1);
    EXPECT_EQ(d.m_Averaging.m_nCount, 1);
    // The fourth value of element 1 is the one read by :CONF:CURR:ESC:ELEM1?, after PT, CT and
    // SFAC.
    EXPECT_EQ(d.m_Scaling.m_dValue[0][3], 5.0);
    // The single order query answers for all three displays, and order 5 is stored as 4 because
    // the list starts at order 1.
    for (int a = 0; a < 3; ++a) EXPECT_EQ(d.m_Display.m_HarmItem[a].m_nOrder, 4);
    EXPECT_EQ(d.m_Display.m_HarmItem[0].m_nFunction, 3);
    EXPECT_EQ(d.m_Display.m_HarmItem[1].m_nFunction, 4);  // VTHD: fifth of display 2's harmonic list
    EXPECT_EQ(d.m_Memory.m_nSecond, 3);
    EXPECT_EQ(d.m_Harmonics.m_nPllSource, 1);
    EXPECT_EQ(d.m_DAOutput.m_nPreset, 2);
    EXPECT_EQ(d.m_DAOutput.m_Channel[2].m_nItem, 17);
    // A channel that is OFF holds no item, which is stored as -1 and not as row 0, a real item.
    EXPECT_EQ(d.m_DAOutput.m_Channel[1].m_nItem, -1);
    EXPECT_EQ(d.m_Range.m_nCurrentExt, 1);
    // The EXT in front of the range selects the sensor, and 10.0 is its highest row for option 1
    // at crest factor 3.
    EXPECT_EQ(d.m_Range.m_nCurrentRange, 18);
    // AUTO has a row of its own, 6, between the rows of crest factor 3 (0 to 5) and those of 6 (7
    // to 12).
    EXPECT_EQ(d.m_Range.m_nVoltageRange, 6);
}

// The wiring query has no scripted answer and fails, which ends its group alone. Load goes on with
// averaging and still answers 0, so a caller learns of the failure from the log and not from the
// result.
TEST_F(CoreFakeTest, AGroupThatFailsToLoadDoesNotStopTheNextOne)
{
    Answer(":CONF:MODE?", "VME");
    Answer(":CONF:AVER:STAT?", "1");
    // Neither the default 0 nor a value read from the fake, so it shows that the rest of the group
    // left the old value in place.
    m_driver.m_Setup.m_nSyncSource = 2;
    EXPECT_EQ(m_driver.Load(), 0);
    const std::vector<std::string> sent = Sent();
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 3),
              (std::vector<std::string>{":CONF:MODE?", ":CONF:WIR?", ":CONF:AVER:STAT?"}));
    EXPECT_TRUE(LogHas("[CEqVQ14::CSetup::Load]\t(Error      )\tException\t:CONF:WIR? Error\r\n"));
    // Read before the failure and kept: a group that breaks off holds new values up to that point
    // and old ones after it.
    EXPECT_EQ(m_driver.m_Setup.m_nMode, 1);
    EXPECT_EQ(m_driver.m_Setup.m_nSyncSource, 2);  // not reached
    EXPECT_EQ(m_driver.m_Averaging.m_nState, 1);
}

} // namespace
