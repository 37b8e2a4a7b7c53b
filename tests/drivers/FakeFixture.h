// Driver tests against the scripted fake: the call record read from a mark on, so a test can look
// at one step of a session, and a fixture whose driver holds an open connection.
#pragma once

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "drivers/StubDrivers.h"
#include "vexlink/VxlFake.h"

#include <utility>

inline size_t CallMark()
{
    return vxlfake::Calls().size();
}

inline std::vector<vxlfake::Call> CallsOf(const std::string& function, size_t nMark = 0)
{
    std::vector<vxlfake::Call> calls;
    const std::vector<vxlfake::Call> all = vxlfake::Calls();
    for (size_t i = nMark; i < all.size(); ++i)
        if (all[i].function == function) calls.push_back(all[i]);
    return calls;
}

inline std::vector<std::string> SentSince(size_t nMark)
{
    std::vector<std::string> sent;
    for (const vxlfake::Call& call : CallsOf("VxlSend", nMark)) sent.push_back(call.text);
    return sent;
}

// Opens a driver on the fake without identification.
inline int OpenOnFake(CEquipment& driver)
{
    EquipmentRecord record;
    record.m_nConnectKind = eConnectKind_Ether;
    record.m_dwIpAddress = 0xC0A80114;
    record.m_bOpenOnly = true;
    return driver.EqConnect(record);
}

// Every later command equal to `command` is answered with the text and its terminator.
inline void Answer(const std::string& command, const std::string& answer)
{
    vxlfake::OnCommand(command, vxlfake::Text(answer + "\n"));
}

// m_driver is open (without identification) on a fresh fake; m_nMark follows the opening calls.
class OpenDriverTest : public DriverFixture
{
protected:
    void SetUp() override
    {
        DriverFixture::SetUp();
        vxlfake::Reset();
        g_bSendRetry = 1;
        ASSERT_EQ(OpenOnFake(m_driver), 0);
        m_driver.m_strSerial = L"SN77";
        m_nMark = CallMark();
        RetryNotices();
    }

    CEqStub m_driver;
    size_t m_nMark = 0;
};

// A model driver open (without identification) on a fresh scripted fake, with one attempt per
// exchange so that a missing answer fails at once. The constructor's arguments make the driver.
template <class Driver>
class FakeDriverTest : public DriverFixture
{
protected:
    template <class... Args>
    explicit FakeDriverTest(Args&&... args) : m_driver(std::forward<Args>(args)...)
    {
    }

    void SetUp() override
    {
        DriverFixture::SetUp();
        vxlfake::Reset();
        g_bSendRetry = 0;
        ASSERT_EQ(OpenOnFake(m_driver), 0);
        Mark();
    }

    void TearDown() override
    {
        g_bSendRetry = 1;
        DriverFixture::TearDown();
    }

    void Mark() { m_nMark = CallMark(); }
    std::vector<std::string> Sent() const { return SentSince(m_nMark); }

    Driver m_driver;
    size_t m_nMark = 0;
};
