// F1 and the frame's own help command, in the program's frame: both reach the help opener through
// the assistant pane, F1 with the user's manual at the page of the current step, the command with
// it at its first page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReaderStandIn.h"
#include "resources/resource.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/FileBytes.h"

namespace
{
constexpr int kSettingPage = 12;

class HelpKeysTest : public FrameFixture
{
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        Start();
        CConfigData& config = m_pApp->m_ConfigData;
        config.m_strManualPath = m_reader.m_strFolder;
        config.m_strManualFile[0] = kUsersManual;
        config.m_nManualPage[eAssistStep_Setting] = kSettingPage;
        m_pFrame->m_wndAssistant.m_nStep = eAssistStep_Setting;
    }

    ReaderStandIn m_reader;
};
}  // namespace

TEST_F(HelpKeysTest, F1AndTheHelpCommandOpenTheUsersManual)
{
    const std::string strManual = ToAnsi(m_reader.Manual(kUsersManual));
    const std::string strPage = std::to_string(kSettingPage - 1);
    struct Case
    {
        const char* name;
        bool bKey;  // F1 pressed in the assistant pane, else the command sent to the frame
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"F1 on the Setting step",
         true,
         {"open " + strManual, "exec [DocOpen(\"" + strManual + "\")][DocGoTo(NULL," + strPage + ")]",
          "exec [DocGoTo(NULL," + strPage + ")]"}},
        {"help command", false, {"open " + strManual}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_reader.ClearLog();
        if (c.bKey)
        {
            // As the message loop hands a key press to the windows it passes through.
            MSG msg = {m_pFrame->m_wndAssistant.GetSafeHwnd(), WM_KEYDOWN, VK_F1, 0};
            EXPECT_TRUE(m_pApp->PreTranslateMessage(&msg));
        }
        else
        {
            m_pFrame->SendMessage(WM_COMMAND, ID_HELP_USER);
        }
        ASSERT_TRUE(OpenerEnded(*m_pApp));
        EXPECT_EQ(c.lines, m_reader.WaitForLines(c.lines.size()));
        Sleep(500);
        EXPECT_EQ(c.lines.size(), m_reader.Lines().size()) << "nothing more arrives";
        ReaderStandIn::CloseReaders();
    }
}
