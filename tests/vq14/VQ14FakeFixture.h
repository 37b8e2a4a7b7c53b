// A VQ14 driver open (without identification) on a fresh scripted fake, with the options and
// the crest factor each test gives it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FakeFixture.h"
#include "Thrown.h"
#include "drivers/vq14/EqVQ14.h"

class VQ14FakeTest : public FakeDriverTest<CEqVQ14>
{
protected:
    // The options Initialize would read from "HARM,EXT1,CMP", and crest factor 3.
    static void GiveOptions(CEqVQ14& driver)
    {
        driver.m_bHarmonicsOption = true;
        driver.m_nSensorOption = 1;
        driver.m_bComparatorOption = true;
        driver.m_nDAChannelCount = 4;
        driver.m_Utility.m_nCrestFactor = 3;
    }
};
