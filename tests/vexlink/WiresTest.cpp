// Opening the wires: addresses, the login exchange, VISA without a library, the USB-TMC serial
// number texts and the Ethernet search.
#include "vexlink/Login.h"
#include "vexlink/vexlink.h"

#include "LoopbackPeer.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <fstream>
#include <string>

namespace {

// Opens and searches the library's wires and checks the result code together with the id, count or
// text left behind. The login tests run a small server on the loopback address: it greets with
// kNonce, checks the client's line against that nonce and answers with a proof made from both
// sides' nonces. Tables of cases drive the address, serial number and search tests, and the search
// test first writes the settings that name the addresses to probe.
const char kNonce[] = "0123456789abcdef0123456789abcdef";

// How a login peer answers a login line that matches.
enum class Answer { Proof, BareOk, ProofOfAnotherPassword };

// A login server as the simulator has it: greeting, check, then one query answered. What it
// received is read once it has ended its session.
struct LoginPeer
{
    // The callback uses this, so received and ended have to exist before peer can run it: members
    // are built in the order they are declared, and peer stands last. The check uses kNonce
    // whatever greeting was sent.
    LoginPeer(std::string greeting, Answer answer)
        : peer([this, greeting, answer](SOCKET s) {
              LoopbackPeer::Write(s, greeting);
              const std::string line = LoopbackPeer::ReadLine(s);
              received += line;
              std::string clientNonce;
              if (!VxlLoginMatches(line, kNonce, "anonymous", "40962851", &clientNonce)) {
                  LoopbackPeer::Write(s, "DENIED\n");
                  return;
              }
              switch (answer) {
              case Answer::Proof:
                  LoopbackPeer::Write(s, VxlProofLine(kNonce, clientNonce, "anonymous", "40962851") + "\n");
                  break;
              case Answer::BareOk: LoopbackPeer::Write(s, "OK\n"); break;
              case Answer::ProofOfAnotherPassword:
                  // Same nonces and user as in the real proof; only the password differs, so a
                  // client that looked merely at the form of the line would accept it.
                  LoopbackPeer::Write(s, VxlProofLine(kNonce, clientNonce, "anonymous", "guessed") + "\n");
                  break;
              }
              received += LoopbackPeer::ReadLine(s);
              LoopbackPeer::Write(s, "VQ,VQ51,Simulator,F1.00\n");
              // Nothing more is expected, so this read waits for the client to close. Only then is
              // ended set, as the last thing the callback writes: whoever sees it true can read
              // received without a lock.
              LoopbackPeer::ReadLine(s);
              ended = true;
          })
    {
    }
    std::string received;
    std::atomic<bool> ended{false};
    LoopbackPeer peer;
};

TEST(Wires, LoginIsCheckedOnBothSidesBeforeAnyCommand)
{
    const std::string greeting = std::string("VXLOGIN 2 ") + kNonce + "\n";
    struct Case
    {
        const char* name;
        std::string greeting;
        Answer answer;
        const char* credentials;
        int result;
    };
    // Either side can refuse: the server denies a wrong password or user, while the client itself
    // must reject a greeting it does not know and a missing or false proof. The caller gets
    // VXL_ERR_LOGIN in both situations.
    const Case cases[] = {
        {"accepted", greeting, Answer::Proof, ",anonymous,40962851", VXL_OK},
        {"wrong password", greeting, Answer::Proof, ",anonymous,40962852", VXL_ERR_LOGIN},
        {"wrong user", greeting, Answer::Proof, ",guest,40962851", VXL_ERR_LOGIN},
        {"garbage greeting", "HELLO\n", Answer::Proof, ",anonymous,40962851", VXL_ERR_LOGIN},
        {"greeting of another version", std::string("VXLOGIN 1 ") + kNonce + "\n", Answer::Proof,
         ",anonymous,40962851", VXL_ERR_LOGIN},
        {"nonce in capitals", "VXLOGIN 2 0123456789ABCDEF0123456789ABCDEF\n", Answer::Proof, ",anonymous,40962851",
         VXL_ERR_LOGIN},
        {"impostor answers OK without proof", greeting, Answer::BareOk, ",anonymous,40962851", VXL_ERR_LOGIN},
        {"impostor proves another password", greeting, Answer::ProofOfAnotherPassword, ",anonymous,40962851",
         VXL_ERR_LOGIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoginPeer server(c.greeting, c.answer);
        const std::string address = server.peer.Address() + c.credentials;
        int id = -1;
        EXPECT_EQ(VxlInitialize(VXL_WIRE_ETHER_LOGIN, address.c_str(), &id), c.result);
        if (c.result != VXL_OK) {
            EXPECT_EQ(id, -1);
            EXPECT_EQ(VxlGetLastError(id), c.result);
            continue;
        }
        ASSERT_GE(id, 0);
        ASSERT_EQ(VxlSend(id, "*IDN?"), VXL_OK);
        char answer[64];
        int count = 0;
        EXPECT_EQ(VxlReceive(id, answer, sizeof answer, &count), VXL_OK);
        EXPECT_EQ(std::string(answer, count), "VQ,VQ51,Simulator,F1.00\n");
        EXPECT_EQ(VxlFinish(id), VXL_OK);
        LoopbackPeer::WaitFor(server.ended);
        ASSERT_TRUE(server.ended) << "the peer did not see the connection end";
        std::string clientNonce;
        // Takes the first line with its newline. If there is none, npos + 1 wraps to 0 and
        // loginLine is empty.
        const std::string loginLine = server.received.substr(0, server.received.find('\n') + 1);
        EXPECT_TRUE(VxlLoginMatches(loginLine, kNonce, "anonymous", "40962851", &clientNonce)) << loginLine;
        EXPECT_EQ(server.received.substr(loginLine.size()), "*IDN?\n");
        // The login line shows that the client knows the password but must not carry it in plain
        // text.
        EXPECT_EQ(server.received.find("40962851"), std::string::npos);
    }
}

// 1.6 s to the greeting and 1.6 s to the proof make 3.2 s. A deadline restarted at each step would
// let this login succeed, since the proof is correct; a shared one of 3 s runs out during the
// second pause.
TEST(Wires, LoginHasOneDeadlineForAllItsSteps)
{
    // Each step comes within the 3 s of a new connection, but together they take longer.
    LoopbackPeer peer([](SOCKET s) {
        Sleep(1600);
        LoopbackPeer::Write(s, std::string("VXLOGIN 2 ") + kNonce + "\n");
        std::string clientNonce;
        if (!VxlLoginMatches(LoopbackPeer::ReadLine(s), kNonce, "anonymous", "40962851", &clientNonce))
            return;
        Sleep(1600);
        LoopbackPeer::Write(s, VxlProofLine(kNonce, clientNonce, "anonymous", "40962851") + "\n");
        LoopbackPeer::ReadLine(s);
    });
    int id = -1;
    EXPECT_EQ(VxlInitialize(VXL_WIRE_ETHER_LOGIN, (peer.Address() + ",anonymous,40962851").c_str(), &id),
              VXL_ERR_TIMEOUT);
    EXPECT_EQ(id, -1);
}

TEST(Wires, SilentLoginPeerTimesOut)
{
    // Declared before peer, because the callback holds a reference to it and peer is destroyed
    // first. Until it is set, the connection stays open and silent.
    std::atomic<bool> done{false};
    LoopbackPeer peer([&](SOCKET) {
        LoopbackPeer::WaitFor(done);
    });
    int id = -1;
    EXPECT_EQ(VxlInitialize(VXL_WIRE_ETHER_LOGIN, (peer.Address() + ",anonymous,40962851").c_str(), &id),
              VXL_ERR_TIMEOUT);
    EXPECT_EQ(id, -1);
    done = true;
}

TEST(Wires, MalformedAddressesAreRefused)
{
    struct Case
    {
        int wire;
        const char* address;
    };
    // Some rows sit just past a limit: 256 for an address part, 0 and 65536 for a port. The RS-232
    // rows vary a four-field form such as "1,5,0,2". The GPIB and USB-TMC rows expect the address
    // error although this program has no VISA library, so the text has to be checked before the
    // library is looked for.
    const Case cases[] = {
        {VXL_WIRE_ETHER, ""},
        {VXL_WIRE_ETHER, "1.2.3"},
        {VXL_WIRE_ETHER, "1.2.3.4.5"},
        {VXL_WIRE_ETHER, "256.1.1.1"},
        {VXL_WIRE_ETHER, " 1.2.3.4"},
        {VXL_WIRE_ETHER, "1.2.3.4:"},
        {VXL_WIRE_ETHER, "1.2.3.4:0"},
        {VXL_WIRE_ETHER, "1.2.3.4:65536"},
        {VXL_WIRE_ETHER, "1.2.3.4:5025:1"},
        {VXL_WIRE_ETHER, "localhost"},
        {VXL_WIRE_ETHER_LOGIN, "127.0.0.1:50001"},
        {VXL_WIRE_ETHER_LOGIN, "127.0.0.1:50001,anonymous"},
        {VXL_WIRE_ETHER_LOGIN, "127.0.0.1:50001,,40962851"},
        {VXL_WIRE_ETHER_LOGIN, "127.0.0.1:50001,anon ymous,40962851"},
        {VXL_WIRE_RS232, "1,9,0,2"},
        {VXL_WIRE_RS232, "1,5,0"},
        {VXL_WIRE_RS232, "0,5,0,2"},
        {VXL_WIRE_RS232, "1,5,3,2"},
        {VXL_WIRE_RS232, "1,5,0,2,"},
        {VXL_WIRE_GPIB, "31"},
        {VXL_WIRE_GPIB, "GPIB0::5::INSTR"},
        {VXL_WIRE_USBTMC, "91K000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wire) + " \"" + c.address + "\"");
        // Starts at a value other than -1, so the -1 below must have been written by the call.
        int id = 7;
        EXPECT_EQ(VxlInitialize(c.wire, c.address, &id), VXL_ERR_ADDRESS);
        EXPECT_EQ(id, -1);
    }
}

TEST(Wires, UnreachableAndUnknown)
{
    const std::string closed = "127.0.0.1:" + std::to_string(LoopbackPeer::ClosedPort());
    int id = 7;
    EXPECT_EQ(VxlInitialize(VXL_WIRE_ETHER, closed.c_str(), &id), VXL_ERR_CONNECT);
    EXPECT_EQ(id, -1);
    // On the login wire a refused connection is still a connect error: no greeting has come that
    // could turn it into a login error.
    EXPECT_EQ(VxlInitialize(VXL_WIRE_ETHER_LOGIN, (closed + ",anonymous,40962851").c_str(), &id), VXL_ERR_CONNECT);
    EXPECT_EQ(VxlInitialize(3, "127.0.0.1", &id), VXL_ERR_WIRE);
    EXPECT_EQ(VxlGetLastError(id), VXL_ERR_WIRE);
}

TEST(Wires, VisaWiresWithoutVisaLibraryFailClearly)
{
    int id = 7;
    EXPECT_EQ(VxlInitialize(VXL_WIRE_USBTMC, "USB0::0x1234::0x0001::91K000001::INSTR", &id), VXL_ERR_NO_VISA);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(VxlGetLastError(-1), VXL_ERR_NO_VISA);
    EXPECT_EQ(VxlInitialize(VXL_WIRE_GPIB, "5", &id), VXL_ERR_NO_VISA);
    char list[VXL_LIST_MAX][VXL_ADDRESS_SIZE];
    // Preset so that the 0 below shows that the failed search cleared it.
    int count = 5;
    EXPECT_EQ(VxlSearchDevices(VXL_WIRE_USBTMC, list, VXL_LIST_MAX, &count, nullptr), VXL_ERR_NO_VISA);
    EXPECT_EQ(count, 0);
}

TEST(Wires, SerialNumberTexts)
{
    char address[256];
    ASSERT_EQ(VxlEncodeSerialNumber(address, sizeof address, "91K000001"), VXL_OK);
    EXPECT_STREQ(address, "USB?*::91K000001::INSTR");

    struct Case
    {
        const char* address;
        int result;
        const char* serial;
    };
    // The place of the serial number depends on the form: second field after USB?*, fourth in a
    // full resource name. In the row with ::0:: behind it, counting back from INSTR would give 0
    // instead of C2-55_x.1.
    const Case cases[] = {
        {"USB?*::91K000001::INSTR", VXL_OK, "91K000001"},
        {"USB0::0x0B21::0x0025::91K000001::INSTR", VXL_OK, "91K000001"},
        {"USB1::0x0B21::0x0025::C2-55_x.1::0::INSTR", VXL_OK, "C2-55_x.1"},
        {"USB0::0x0B21::0x0025::::INSTR", VXL_ERR_ADDRESS, ""},
        {"GPIB0::5::INSTR", VXL_ERR_ADDRESS, ""},
        {"USB0::0x0B21::0x0025::91K000001", VXL_ERR_ADDRESS, ""},
        {"USB0::0x0B21::0x0025::91K*::INSTR", VXL_ERR_ADDRESS, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        char serial[256] = {};
        EXPECT_EQ(VxlDecodeSerialNumber(serial, sizeof serial, c.address), c.result);
        EXPECT_STREQ(serial, c.serial);
    }
    // Text that would widen the match of the search expression is not a serial number.
    EXPECT_EQ(VxlEncodeSerialNumber(address, sizeof address, "91K*"), VXL_ERR_ADDRESS);
    EXPECT_EQ(VxlEncodeSerialNumber(address, sizeof address, ""), VXL_ERR_ADDRESS);
    // Ten bytes hold the nine characters of 91K000001 and the terminator. Encoding needs 24, with
    // USB?*:: and ::INSTR around them; decoding fits in 10 and overflows in 9.
    char small[10];
    EXPECT_EQ(VxlEncodeSerialNumber(small, sizeof small, "91K000001"), VXL_ERR_OVERFLOW);
    EXPECT_EQ(VxlDecodeSerialNumber(small, 9, "USB?*::91K000001::INSTR"), VXL_ERR_OVERFLOW);
    EXPECT_EQ(VxlDecodeSerialNumber(small, 10, "USB?*::91K000001::INSTR"), VXL_OK);
}

// vexlink.ini beside the DLL (this program's folder), removed again at the end.
class SettingsFile
{
public:
    explicit SettingsFile(const std::string& text)
    {
        wchar_t path[MAX_PATH];
        const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
        m_path.assign(path, length);
        m_path = m_path.substr(0, m_path.find_last_of(L'\\') + 1) + L"vexlink.ini";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a search can read it. Binary mode keeps the \r\n of the texts; text
        // mode would write \r\r\n.
        std::ofstream(m_path.c_str(), std::ios::binary) << text;
    }
    ~SettingsFile() { DeleteFileW(m_path.c_str()); }

private:
    std::wstring m_path;
};

TEST(Wires, EthernetSearchProbesOnlyConfiguredAddresses)
{
    LoopbackPeer peer([](SOCKET) {});
    const std::string port = std::to_string(peer.Port());
    struct Case
    {
        const char* name;
        std::string settings;
        int max;
        std::vector<std::string> listed;
    };
    // In the row without Probe1, reading Probe2 beside the loopback default would give two entries
    // instead of one. With the closed port the search still returns VXL_OK and an empty list:
    // finding nothing is no error.
    const Case cases[] = {
        {"listening address listed once, unusable entries skipped",
         "[Ethernet]\r\nProbe1=127.0.0.1\r\nProbe2=not-an-address\r\nProbe3=127.0.0.1\r\nProbePort=" + port +
             "\r\nProbeTimeout=50\r\n",
         VXL_LIST_MAX, {"127.0.0.1", "127.0.0.1"}},
        // A probe ends when its connection is accepted: a long timeout costs nothing and holds on a busy machine.
        {"list limited by the caller",
         "[Ethernet]\r\nProbe1=127.0.0.1\r\nProbe2=127.0.0.1\r\nProbePort=" + port + "\r\nProbeTimeout=50\r\n", 1,
         {"127.0.0.1"}},
        {"without Probe1 only loopback is probed",
         "[Ethernet]\r\nProbe2=127.0.0.1\r\nProbePort=" + port + "\r\nProbeTimeout=50\r\n", VXL_LIST_MAX,
         {"127.0.0.1"}},
        {"nothing listens on the probed port",
         "[Ethernet]\r\nProbe1=127.0.0.1\r\nProbePort=" + std::to_string(LoopbackPeer::ClosedPort()) + "\r\n",
         VXL_LIST_MAX, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one pass of the loop: written before the search, deleted before the next case
        // writes its own, also when an ASSERT leaves the test early.
        SettingsFile settings(c.settings);
        char list[VXL_LIST_MAX][VXL_ADDRESS_SIZE];
        int count = -1;
        ASSERT_EQ(VxlSearchDevices(VXL_WIRE_ETHER, list, c.max, &count, nullptr), VXL_OK);
        ASSERT_EQ(count, static_cast<int>(c.listed.size()));
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(list[i], c.listed[i]);
    }
}

TEST(Wires, SearchOnWiresWithoutListIsRefused)
{
    char list[VXL_LIST_MAX][VXL_ADDRESS_SIZE];
    int count = -1;
    // The refused wire still sets count to 0. The two calls after it name a wire that can be
    // searched, so their arguments are what fails.
    EXPECT_EQ(VxlSearchDevices(VXL_WIRE_GPIB, list, VXL_LIST_MAX, &count, nullptr), VXL_ERR_WIRE);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(VxlSearchDevices(VXL_WIRE_ETHER, nullptr, VXL_LIST_MAX, &count, nullptr), VXL_ERR_PARAM);
    EXPECT_EQ(VxlSearchDevices(VXL_WIRE_ETHER, list, -1, &count, nullptr), VXL_ERR_PARAM);
}

} // namespace
