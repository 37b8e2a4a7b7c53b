// Built into every test program marked with vx_focus_test: such a program runs on an X display of
// its own, and Wine may share one desktop only among programs on one display. Its main thread
// therefore moves onto a desktop of its own while the program starts, before any window exists.
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

namespace {

const bool g_bOwnDesktop = UseOwnDesktop();

class OwnDesktopCheck : public ::testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(g_bOwnDesktop) << "the program made a window before its own desktop"; }
};

const auto* g_environment = ::testing::AddGlobalTestEnvironment(new OwnDesktopCheck);

} // namespace
