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

    void Mark() { m_nMark = CallMark(); }
    std::vector<std::string> Sent() const { return SentSince(m_nMark); }

    CEqVQ51 m_driver{0};
    size_t m_nMark = 0;
};
