// A VQ51 driver open (without identification) on a fresh scripted fake, with one attempt per
// exchange so that a missing answer fails at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FakeFixture.h"
#include "Thrown.h"
#include "drivers/vq51/EqVQ51.h"

class VQ51FakeTest : public DriverFixture
{
protected:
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

    // Opens the driver without identification.
    static int OpenOnFake(CEqVQ51& driver)
    {
        EquipmentRecord record;
        record.m_nConnectKind = eConnectKind_Ether;
        record.m_dwIpAddress = 0xC0A80114;
        record.m_bOpenOnly = true;
        return driver.EqConnect(record);
    }

    void Mark() { m_nMark = CallMark(); }
    std::vector<std::string> Sent() const { return SentSince(m_nMark); }
    static void Answer(const std::string& command, const std::string& answer)
    {
        vxlfake::OnCommand(command, vxlfake::Text(answer + "\n"));
    }

    CEqVQ51 m_driver{0};
    size_t m_nMark = 0;
};
