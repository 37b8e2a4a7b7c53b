// A VQ70 driver open (without identification) on a fresh scripted fake, with one attempt per
// exchange so that a missing answer fails at once.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "FakeFixture.h"
#include "Thrown.h"
#include "drivers/vq70/EqVQ70.h"

// The data of a block of big-endian floats.
inline std::string FloatBlock(const std::vector<float>& values)
{
    std::string data;
    for (float value : values) {
        unsigned char bytes[4];
        memcpy(bytes, &value, 4);
        for (int i = 3; i >= 0; --i) data += static_cast<char>(bytes[i]);
    }
    return data;
}

class VQ70FakeTest : public FakeDriverTest<CEqVQ70>
{
protected:
    void SetUp() override
    {
        FakeDriverTest::SetUp();
        m_driver.m_Utility.m_nCrestFactor = 3;
    }

    // A fresh fake with no rules, the driver open on it again.
    void Restart()
    {
        CEquipment::EqDisconnect(&m_driver, true);
        vxlfake::Reset();
        ASSERT_EQ(OpenOnFake(m_driver), 0);
        Mark();
    }
};
