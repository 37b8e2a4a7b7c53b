// The common commands, Initialize, the command-type reset, and the base answers of a stub driver,
// against the scripted fake.
#include <functional>

#include "FakeFixture.h"
#include "core/Format.h"
#include "core/VqException.h"

namespace {

using CommandsTest = OpenDriverTest;

// The replies are scripted per command, and the commands sent are compared as whole strings. The
// queries come first and the mark is taken after them, so the list of switch commands holds
// nothing else.
TEST_F(CommandsTest, StateAnswersAndSwitchCommands)
{
    // The member pointer lets one loop drive different queries, which all return 0 and deliver the
    // value through their argument.
    struct Case
    {
        const char* name;
        const char* pszQuery;
        const char* pszReply;
        int (CEquipment::*query)(int*);
        int nExpected;
    };
    // The value is found with or without the header word in front, and also after its long form:
    // :COMMUNICATE:OVERLAP 96 gives 96. A reply without digits, such as ON, gives 0 and is not an
    // error.
    static const Case cases[] = {
        {"header word and value", ":COMM:HEAD?", ":COMM:HEAD 1\n", &CEquipment::QueryCommHeader, 1},
        {"bare value", ":COMM:VERB?", "0\n", &CEquipment::QueryCommVerbose, 0},
        {"overlap", ":COMM:OVER?", ":COMMUNICATE:OVERLAP 96\n", &CEquipment::QueryCommOverlap, 96},
        {"no digits", ":COMM:HEAD?", "ON\n", &CEquipment::QueryCommHeader, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each reply serves one query, so the two cases that ask :COMM:HEAD? each get their own.
        vxlfake::OnceOnCommand(c.pszQuery, vxlfake::Text(c.pszReply));
        // No case expects -7, so a query that left the value alone would fail, even where 0 is
        // expected.
        int nValue = -7;
        EXPECT_EQ((m_driver.*c.query)(&nValue), 0);
        EXPECT_EQ(nValue, c.nExpected);
    }
    const size_t nMark = CallMark();
    m_driver.SetCommHeader(1);
    m_driver.SetCommVerbose(0);
    m_driver.SetCommOverlap(96);
    m_driver.SetCommWait(1);
    m_driver.SetStatusClear();
    m_driver.SetInitialize();
    // The header and verbose switches turn their number into ON or OFF, while overlap and wait
    // send the number itself.
    const std::vector<std::string> sent = {":COMM:HEAD ON", ":COMM:VERB OFF", ":COMM:OVER 96", ":COMM:WAIT 1", "*CLS", "*RST"};
    EXPECT_EQ(SentSince(nMark), sent);

    vxlfake::OnceOnCommand(":STAT:EESR?", vxlfake::Text("37\n"));
    int nRegister = 0;
    // A start value far above the time a scripted reply takes, so a smaller result shows that the
    // elapsed time was written.
    DWORD dwElapsed = 12345;
    EXPECT_EQ(m_driver.QuerStatusEESR(&nRegister, &dwElapsed), 0);
    EXPECT_EQ(nRegister, 37);
    EXPECT_LT(dwElapsed, 12345u);
    vxlfake::OnceOnCommand(":STAT:ERR?", vxlfake::Text("-113,\"Undefined header\"\n"));
    CString strError;
    EXPECT_EQ(m_driver.QueryStatusError(&strError), 0);
    // Only the line end is removed: the comma and the quotes stay, and the number is not split
    // from its text.
    EXPECT_EQ(strError, L"-113,\"Undefined header\"");
}

// A failed send is reported in one of two ways. Identification, option and communication settings
// throw, while the status commands, the waits and Initialize log the text and return 1. Callers
// depend on which kind they use, so moving a command to the other kind means changing them too.
TEST_F(CommandsTest, EveryCommonCommandFailureHasItsText)
{
    struct Case
    {
        const char* name;
        std::function<int(CEqStub&)> call;
        const wchar_t* pszText;
        bool bThrows;  // else logged under the method and answered with 1
        const char* pszMethod;
    };
    // The lambdas hold these by reference, so they must outlive the table.
    int n = 0;
    CString str;
    // Left false on purpose: with the flag set the wait loop returns 0 before it sends anything,
    // and no failure could occur.
    std::atomic<bool> bStop{false};
    DWORD dw = 0;
    // QueryIdentify and Initialize fail with the same *IDN? text, but Initialize catches the
    // exception and logs it under its own name. The wait loop's failure is logged under
    // QuerStatusEESR, the query it polls with.
    const Case cases[] = {
        {"identify", [&](CEqStub& d) { return d.QueryIdentify(&str); }, L"*IDN? Error", true, nullptr},
        {"option", [&](CEqStub& d) { return d.QueryOption(&str); }, L"*OPT? Error", true, nullptr},
        {"header query", [&](CEqStub& d) { return d.QueryCommHeader(&n); }, L":COMM:HEAD? Error", true, nullptr},
        {"header set", [&](CEqStub& d) { return d.SetCommHeader(0); }, L":COMM:HEAD Error", true, nullptr},
        {"verbose query", [&](CEqStub& d) { return d.QueryCommVerbose(&n); }, L":COMM:VERB? Error", true, nullptr},
        {"verbose set", [&](CEqStub& d) { return d.SetCommVerbose(0); }, L":COMM:VERB Error", true, nullptr},
        {"overlap query", [&](CEqStub& d) { return d.QueryCommOverlap(&n); }, L":COMM:OVER? Error", true, nullptr},
        {"overlap set", [&](CEqStub& d) { return d.SetCommOverlap(96); }, L":COMM:OVER Error", true, nullptr},
        {"error queue", [&](CEqStub& d) { return d.QueryStatusError(&str); }, L":STAT:ERR? Error", false, "QueryStatusError"},
        {"event register", [&](CEqStub& d) { return d.QuerStatusEESR(&n, nullptr); }, L":STAT:EESR? Error", false,
         "QuerStatusEESR"},
        {"clear", [&](CEqStub& d) { return d.SetStatusClear(); }, L"*CLS Error", false, "SetStatusClear"},
        {"reset", [&](CEqStub& d) { return d.SetInitialize(); }, L"*RST Error", false, "SetInitialize"},
        {"wait", [&](CEqStub& d) { return d.SetCommWait(1); }, L":COMM:WAIT Error", false, "SetCommWait"},
        {"wait loop", [&](CEqStub& d) { return d.SetCommWait(&n, &bStop, &dw); }, L":STAT:EESR? Error", false,
         "QuerStatusEESR"},
        {"initialize", [&](CEqStub& d) { return d.Initialize(1); }, L"*IDN? Error", false, "Initialize"},
    };
    // Retries are off, so that the forced result decides the outcome of the send.
    g_bSendRetry = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxlfake::ForceResults("VxlSend", {VXL_ERR_IO});
        if (c.bThrows) {
            try {
                c.call(m_driver);
                // Reached only if the call returned normally, which for these cases is the
                // failure.
                ADD_FAILURE() << "no exception";
            } catch (const CVqException& e) {
                EXPECT_EQ(e.m_strMessage, c.pszText);
            }
        } else {
            EXPECT_EQ(c.call(m_driver), 1);
            // The method name is used only in this branch, since it is null for the cases that
            // throw.
            const std::string line = std::string("[CEquipment::") + c.pszMethod + "]\t(Error      )\tException\t" +
                                     ToAnsi(c.pszText) + "\r\n";
            EXPECT_TRUE(LogHas(line)) << line;
        }
    }
}

TEST_F(CommandsTest, WaitLoopPollsUntilTheUpdateBitOrTheStopFlag)
{
    // With the flag already set, the loop gives up before the first command, yet still overwrites
    // the 5 and the 9 with zeros.
    std::atomic<bool> bStop{true};
    int nRegister = 5;
    DWORD dwElapsed = 9;
    EXPECT_EQ(m_driver.SetCommWait(&nRegister, &bStop, &dwElapsed), 0);
    EXPECT_EQ(nRegister, 0);
    EXPECT_EQ(dwElapsed, 0u);
    EXPECT_TRUE(SentSince(m_nMark).empty());

    bStop = false;
    // The loop ends on bit 0: 0 and 4 do not have it and are polled past, while 5 is 4 + 1 and
    // stops it. The whole register is handed back, not just the bit.
    for (const char* pszRegister : {"0\n", "4\n", "5\n"}) vxlfake::OnceOnCommand(":STAT:EESR?", vxlfake::Text(pszRegister));
    EXPECT_EQ(m_driver.SetCommWait(&nRegister, &bStop, &dwElapsed), 0);
    EXPECT_EQ(nRegister, 5);
    // The wait is sent again before each poll, so three polls make six commands.
    const std::vector<std::string> sent = {":COMM:WAIT 1", ":STAT:EESR?", ":COMM:WAIT 1", ":STAT:EESR?", ":COMM:WAIT 1", ":STAT:EESR?"};
    EXPECT_EQ(SentSince(m_nMark), sent);
}

TEST_F(CommandsTest, InitializeReadsIdentificationAndOptions)
{
    // The reply is split at its commas into maker, model, serial and version. A fifth field is
    // dropped from the parts but stays in the full text that GetIdn returns.
    vxlfake::OnCommand("*IDN?", vxlfake::Text("VQSIM,VQ57N,SIM91003,F1.02,extra\n"));
    vxlfake::OnCommand("*OPT?", vxlfake::Text("C1,C7,EX2,G5,DA12\n"));
    ASSERT_EQ(m_driver.Initialize(1), 0);
    EXPECT_EQ(m_driver.GetIdn(), L"VQSIM,VQ57N,SIM91003,F1.02,extra");
    EXPECT_EQ(m_driver.m_strMaker, L"VQSIM");
    EXPECT_EQ(m_driver.GetModel(), L"VQ57N");
    EXPECT_EQ(m_driver.GetSerial(), L"SIM91003");
    EXPECT_EQ(m_driver.GetVersion(), L"F1.02");
    EXPECT_EQ(m_driver.GetOption(), L"C1,C7,EX2,G5,DA12");
}

// A switch needs both a compatibility model and EM in the version. When it succeeds, the
// identification is read again and replaces the caller's string; when it fails, the string stays
// as it was.
TEST_F(CommandsTest, ResetCommandTypeSwitchesOnlyCompatibilityInstruments)
{
    struct Case
    {
        const char* name;
        const wchar_t* pszIdn;
        std::vector<const char*> typeAnswers;
        int nResult;
        const wchar_t* pszIdnAfter;
        std::vector<std::string> sent;
    };
    // The first two cases each miss one condition and send nothing. VQ50N already counts as
    // switched, so only *IDN? follows. On COMP the switch is sent and the type asked again, and
    // after a second COMP and a second switch the method gives up with 1.
    const Case cases[] = {
        {"not a compatibility model", L"VQSIM,VQ51,S,F1.02EM", {}, 0, L"VQSIM,VQ51,S,F1.02EM", {}},
        {"compatibility model without EM", L"M,481617,S,F1.02", {}, 0, L"M,481617,S,F1.02", {}},
        {"already switched", L"M,481506,S,F1.02EM", {"VQ50N\n"}, 0, L"M,VQ51,S,F1.02",
         {":SYST:COMM:COMM?", "*IDN?"}},
        {"switched on the second attempt", L"M,481628X,S,EM", {"COMP\n", "VQ50\n"}, 0, L"M,VQ51,S,F1.02",
         {":SYST:COMM:COMM?", ":SYST:COMM:COMM VQ50", ":SYST:COMM:COMM?", "*IDN?"}},
        {"never switches", L"M,481506,S,EM", {"COMP\n", "COMP\n"}, 1, L"M,481506,S,EM",
         {":SYST:COMM:COMM?", ":SYST:COMM:COMM VQ50", ":SYST:COMM:COMM?", ":SYST:COMM:COMM VQ50"}},
    };
    // A standing answer, in contrast to the type answers below, which are used up one by one in
    // the order they are queued.
    vxlfake::OnCommand("*IDN?", vxlfake::Text("M,VQ51,S,F1.02\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* pszAnswer : c.typeAnswers) vxlfake::OnceOnCommand(":SYST:COMM:COMM?", vxlfake::Text(pszAnswer));
        const size_t nMark = CallMark();
        CString strIdn = c.pszIdn;
        EXPECT_EQ(m_driver.ResetCommandType(strIdn), c.nResult);
        EXPECT_EQ(strIdn, c.pszIdnAfter);
        EXPECT_EQ(SentSince(nMark), c.sent);
    }

    struct Failure
    {
        const char* name;
        // Results are taken one per send: with 0 first, the type query goes out and the switch
        // command after it is the one refused.
        std::vector<int> sendResults;
        const wchar_t* pszText;
    };
    const Failure failures[] = {
        {"query refused", {VXL_ERR_IO}, L":SYST:COMM:COMM? Error"},
        {"switch refused", {0, VXL_ERR_IO}, L":SYST:COMM:COMM Error"},
    };
    // Answers COMP whenever it is asked, so the second case gets as far as the switch command.
    vxlfake::OnCommand(":SYST:COMM:COMM?", vxlfake::Text("COMP\n"));
    g_bSendRetry = 0;
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        vxlfake::ForceResults("VxlSend", f.sendResults);
        // It must carry both the model and EM, or the method would return before sending and
        // nothing could fail.
        CString strIdn = L"M,481506,S,EM";
        try {
            m_driver.ResetCommandType(strIdn);
            ADD_FAILURE() << "no exception";
        } catch (const CVqException& e) {
            EXPECT_EQ(e.m_strMessage, f.pszText);
        }
    }
}

TEST_F(CommandsTest, StubDriversAnswerWithTheBaseAndSendNothing)
{
    CEqVQ90 vq90;
    CEqVQ95 vq95;
    CEqKR77 kr77;
    // The casts give the list a single element type, since the addresses are of four different
    // classes. The fixture's own driver has to answer the same way as the stubs.
    for (CEquipment* pDriver : {static_cast<CEquipment*>(&vq90), static_cast<CEquipment*>(&vq95),
                                static_cast<CEquipment*>(&kr77), static_cast<CEquipment*>(&m_driver)}) {
        EXPECT_EQ(pDriver->GetElementCount(), 1);
        // Element 2 is accepted although the count is 1: the base does not check the number
        // against its count.
        EXPECT_TRUE(pDriver->HasElement(2));
        EXPECT_EQ(pDriver->GetMaxHarmonicOrder(), 1);
        EXPECT_FALSE(pDriver->HasHarmonics() || pDriver->HasDAOutput() || pDriver->HasExternalSensor());
        EXPECT_EQ(pDriver->GetOrderIndex(L"1"), -1);
        // The same list goes through all six calls and is checked once at the end.
        std::vector<CString> list;
        std::vector<CString> units;
        pDriver->GetWiringList(list);
        pDriver->GetElementList(list, 1);
        pDriver->GetOrderList(list, 1);
        pDriver->GetFileList(list);
        pDriver->GetTraceList(list);
        pDriver->GetBarItemList(list, units);
        EXPECT_TRUE(list.empty() && units.empty());
        std::vector<RangeEntry> entries;
        std::vector<int> rows;
        pDriver->GetVoltageRangeList(entries, rows);
        pDriver->GetCurrentRangeList(entries, rows, 1);
        EXPECT_TRUE(entries.empty() && rows.empty());

        SetupParam setup;
        // All the mask bits ask for every setting, and still the 3 below survives GetSetup: the
        // base reports success without filling anything in.
        setup.m_nMask = 0xFFFF;
        setup.m_nWiring = 3;
        RangeParam range;
        range.m_nMask = eRange_VoltageUp;
        DisplayParam display;
        display.m_nMask = 0xFFFF;
        EXPECT_EQ(pDriver->GetSetup(setup), 0);
        EXPECT_EQ(pDriver->SetSetup(setup), 0);
        EXPECT_EQ(pDriver->SetRange(range), 0);
        EXPECT_EQ(pDriver->GetDisplay(display, -1), 0);
        EXPECT_EQ(setup.m_nWiring, 3);
        // Filled with ones, so that an answer of 0 that also wrote zeros would show.
        std::vector<float> values(4, 1.0f);
        EXPECT_EQ(pDriver->QueryNumVal(values), 0);
        EXPECT_EQ(values, std::vector<float>(4, 1.0f));
        int nMinimum = 0;
        int nMaximum = 0;
        pDriver->GetWaveObserveRange(&nMinimum, &nMaximum);
        // The same limits as the wave setup dialog's check of the observation time.
        EXPECT_EQ(nMinimum, 10);
        EXPECT_EQ(nMaximum, 5000);
        EXPECT_EQ(pDriver->FormatValue(230.25f, 0, ValueFormatItem{}, 0x20), FormatMeasureValue(230.25f, 5));
    }
    // Covers the whole loop, including the calls that were asked to set a range or a setup.
    EXPECT_TRUE(SentSince(m_nMark).empty());
}

} // namespace
