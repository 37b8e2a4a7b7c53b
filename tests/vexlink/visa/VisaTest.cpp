// USB-TMC and GPIB through a VISA library: the stand-in visa32.dll beside this program.
#include "vexlink/vexlink.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

std::string Query(int id, const char* command)
{
    char buffer[256];
    int count = 0;
    if (VxlSend(id, command) != VXL_OK || VxlReceive(id, buffer, sizeof buffer, &count) != VXL_OK)
        return "<failed>";
    return std::string(buffer, count);
}

// An entry point of the stand-in library that only the tests use.
template <typename Function>
Function FakeVisaEntry(const char* name)
{
    // GetModuleHandleW finds a library only if it is already loaded, so a test opens a connection
    // before it calls this. Function has to name the __stdcall convention of the entry points.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"visa32.dll"), name)));
}

TEST(Visa, SearchListsUsbInstrumentsWithTheirSerialNumbers)
{
    char list[VXL_LIST_MAX][VXL_ADDRESS_SIZE];
    int count = 0;
    ASSERT_EQ(VxlSearchDevices(VXL_WIRE_USBTMC, list, VXL_LIST_MAX, &count, nullptr), VXL_OK);
    ASSERT_EQ(count, 2);
    const char* serials[] = {"91K000001", "91K000002"};
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(list[i]);
        char serial[256];
        ASSERT_EQ(VxlDecodeSerialNumber(serial, sizeof serial, list[i]), VXL_OK);
        EXPECT_STREQ(serial, serials[i]);
    }
    // Two instruments match, but count reports the entries listed, not the number found.
    ASSERT_EQ(VxlSearchDevices(VXL_WIRE_USBTMC, list, 1, &count, nullptr), VXL_OK);
    EXPECT_EQ(count, 1);
}

TEST(Visa, OpenByResourceSerialNumberOrGpibAddress)
{
    char bySerial[256];
    ASSERT_EQ(VxlEncodeSerialNumber(bySerial, sizeof bySerial, "91K000002"), VXL_OK);
    char unknownSerial[256];
    ASSERT_EQ(VxlEncodeSerialNumber(unknownSerial, sizeof unknownSerial, "91K999999"), VXL_OK);
    struct Case
    {
        const char* name;
        int wire;
        std::string address;
        int result;
        std::string idn;
    };
    const Case cases[] = {
        {"listed resource", VXL_WIRE_USBTMC, "USB0::0x0B21::0x0025::91K000001::INSTR", VXL_OK,
         "VQ,VQ51,USB0::0x0B21::0x0025::91K000001::INSTR,F1.00\n"},
        {"encoded serial number", VXL_WIRE_USBTMC, bySerial, VXL_OK,
         "VQ,VQ51,USB0::0x0B21::0x0025::91K000002::INSTR,F1.00\n"},
        {"serial number nobody has", VXL_WIRE_USBTMC, unknownSerial, VXL_ERR_CONNECT, ""},
        {"GPIB address 5", VXL_WIRE_GPIB, "5", VXL_OK, "VQ,VQ51,GPIB0::5::INSTR,F1.00\n"},
        {"GPIB address without instrument", VXL_WIRE_GPIB, "6", VXL_ERR_CONNECT, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int id = -1;
        ASSERT_EQ(VxlInitialize(c.wire, c.address.c_str(), &id), c.result);
        if (c.result != VXL_OK)
            continue;
        EXPECT_EQ(VxlSetTerm(id, VXL_TERM_LF, 1), VXL_OK);
        EXPECT_EQ(Query(id, "*IDN?"), c.idn);
        EXPECT_EQ(VxlFinish(id), VXL_OK);
    }
}

TEST(Visa, BlockAndRemoteEnable)
{
    int id = -1;
    ASSERT_EQ(VxlInitialize(VXL_WIRE_GPIB, "5", &id), VXL_OK);
    ASSERT_EQ(VxlSend(id, ":BLK?"), VXL_OK);
    int length = 0;
    ASSERT_EQ(VxlReceiveBlockHeader(id, &length), VXL_OK);
    ASSERT_EQ(length, 10);
    char data[11];
    int position = 0;
    int end = 0;
    while (!end) {
        int read = 0;
        ASSERT_EQ(VxlReceiveBlockData(id, data + position, 11 - position, &read, &end), VXL_OK);
        position += read;
    }
    EXPECT_EQ(std::string(data, position), "abcdefghij\n");

    const auto lastRen = FakeVisaEntry<int(__stdcall*)()>("FakeVisaLastRen");
    ASSERT_NE(lastRen, nullptr);
    EXPECT_EQ(VxlSetRen(id, 1), VXL_OK);
    EXPECT_EQ(lastRen(), 3);  // REN asserted, instrument addressed
    EXPECT_EQ(VxlSetRen(id, 0), VXL_OK);
    EXPECT_EQ(lastRen(), 6);  // go-to-local for this instrument only
    EXPECT_EQ(VxlFinish(id), VXL_OK);
}

} // namespace

TEST(Visa, AnAnswerTooLateForItsCommandIsNotTakenForTheNext)
{
    int id = -1;
    ASSERT_EQ(VxlInitialize(VXL_WIRE_GPIB, "5", &id), VXL_OK);
    ASSERT_EQ(VxlSetTimeout(id, 1), VXL_OK);
    const auto failClear = FakeVisaEntry<void(__stdcall*)(int)>("FakeVisaFailClear");
    const auto clears = FakeVisaEntry<int(__stdcall*)()>("FakeVisaClears");
    ASSERT_NE(failClear, nullptr);
    ASSERT_NE(clears, nullptr);
    // With a device clear, and draining where the clear fails.
    for (const int clearFails : {0, 1}) {
        SCOPED_TRACE(clearFails ? "clear fails" : "clear works");
        failClear(clearFails);
        // The counter lives in the DLL and is not reset, so the test compares differences. A clear
        // that fails is counted too.
        const int clearsBefore = clears();
        EXPECT_EQ(Query(id, ":LATE?"), "<failed>");
        EXPECT_EQ(VxlGetLastError(id), VXL_ERR_TIMEOUT);
        EXPECT_EQ(Query(id, "*IDN?"), "VQ,VQ51,GPIB0::5::INSTR,F1.00\n");
        EXPECT_EQ(clears(), clearsBefore + 1);
        // In step again: the next exchange needs no clear.
        EXPECT_EQ(Query(id, "*IDN?"), "VQ,VQ51,GPIB0::5::INSTR,F1.00\n");
        EXPECT_EQ(clears(), clearsBefore + 1);
    }
    // The setting is global to the DLL and would outlast this test.
    failClear(0);
    EXPECT_EQ(VxlFinish(id), VXL_OK);
}
