// The help opener through the application object: the shell's open verb starts the stand-in
// reader registered for ".pdf", and the DDE commands it receives are read back from its log.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "ReaderStandIn.h"
#include "shell/HelpThread.h"
#include "shell/PlaceholderView.h"
#include "tests/support/FileBytes.h"

namespace
{
class HelpTest : public ::testing::Test
{
protected:
    void TearDown() override { m_app.stopHelpThread(); }

    CString manual(LPCWSTR pszName) const { return m_reader.Manual(pszName); }

    ReaderStandIn m_reader;
    CVoltaryxApp m_app{kPlaceholderClasses};
};

std::string ansi(const CString& str)
{
    return ToAnsi(str);
}
}  // namespace

TEST_F(HelpTest, PageTwelveSendsOpenAndGoToWithEleven)
{
    const CString strManual = manual(kUsersManual);
    m_app.OpenHelp(strManual, 12);
    ASSERT_TRUE(OpenerEnded(m_app));
    const std::vector<std::string> expected = {
        "open " + ansi(strManual),
        "exec [DocOpen(\"" + ansi(strManual) + "\")][DocGoTo(NULL,11)]",
        "exec [DocGoTo(NULL,11)]",
    };
    EXPECT_EQ(expected, m_reader.WaitForLines(3));
}

// No page: the reader opens the manual and is sent nothing. A name with "]" would end the command
// early: the reader opens it, unpositioned.
TEST_F(HelpTest, NoPageAndBracketNamesSendNothing)
{
    static const struct
    {
        const char* name;
        LPCWSTR pszManual;
        int nPage;
    } cases[] = {
        {"page -1", kUsersManual, -1},
        {"closing bracket in the name", kBracketManual, 3},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_reader.ClearLog();
        m_app.OpenHelp(manual(c.pszManual), c.nPage);
        ASSERT_TRUE(OpenerEnded(m_app));
        EXPECT_EQ(std::vector<std::string>{"open " + ansi(manual(c.pszManual))}, m_reader.WaitForLines(1));
        Sleep(500);
        EXPECT_EQ(1u, m_reader.Lines().size());
        ReaderStandIn::CloseReaders();
    }
}

// The first request is still looking for a reader window titled with the program's name when the
// second comes: the first stops before it connects, and only the second's commands arrive.
TEST_F(HelpTest, SecondRequestStopsTheFirst)
{
    m_app.OpenHelp(manual(kGuide), 3);
    ASSERT_EQ(1u, m_reader.WaitForLines(1).size());
    Sleep(300);
    const CString strManual = manual(kUsersManual);
    m_app.OpenHelp(strManual, 5);
    ASSERT_TRUE(OpenerEnded(m_app));
    const std::vector<std::string> expected = {
        "open " + ansi(manual(kGuide)),
        "open " + ansi(strManual),
        "exec [DocOpen(\"" + ansi(strManual) + "\")][DocGoTo(NULL,4)]",
        "exec [DocGoTo(NULL,4)]",
    };
    EXPECT_EQ(expected, m_reader.WaitForLines(4));
}
