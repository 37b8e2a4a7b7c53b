// A VQ51 driver open (without identification) on a fresh scripted fake, with one attempt per
// exchange so that a missing answer fails at once.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "FakeFixture.h"
#include "Thrown.h"
#include "drivers/vq51/EqVQ51.h"

class VQ51FakeTest : public FakeDriverTest<CEqVQ51>
{
protected:
    VQ51FakeTest() : FakeDriverTest(0) {}
};
