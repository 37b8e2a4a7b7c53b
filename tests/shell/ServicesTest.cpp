// The application's services: the USB check library taken only from the program's folder, the
// auto-range thread whose stop outlives its wait, and the communication-failure dialog.
#include "tests/shell/ShellFixture.h"

namespace
{
// The USB check library of the program's folder, here the test's.
class UsbCheckTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        DeleteFileW(BesideTest(L"CheckZQTUSB.dll"));
        if (!m_strPlanted.IsEmpty())
        {
            DeleteFileW(m_strPlanted + L"CheckZQTUSB.dll");
            RemoveDirectoryW(m_strPlanted);
        }
    }
    CString m_strPlanted;
};

// A driver whose range query waits until the test lets it go: the auto-range thread is held
// inside an exchange.
class CHeldDriver : public CEqStub
{
public:
    CHeldDriver() { m_bConnect = 1; }
    ~CHeldDriver() override { CloseHandle(m_hRelease); }
    int SetRange(RangeParam&) override
    {
        m_bEntered = true;
        WaitForSingleObject(m_hRelease, INFINITE);
        return 2;
    }
    HANDLE m_hRelease = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::atomic<bool> m_bEntered{false};
};

using ServicesTest = FrameFixture;
}

TEST_F(UsbCheckTest, OnlyTheLibraryBesideTheProgramCounts)
{
    EXPECT_FALSE(IsZQTUSBDevicePresent()) << "no library";
    ASSERT_TRUE(CopyFileW(VX_USB_ANSWER_2, BesideTest(L"CheckZQTUSB.dll"), FALSE));
    EXPECT_FALSE(IsZQTUSBDevicePresent()) << "a library that answers 2";
    ASSERT_TRUE(CopyFileW(VX_USB_ANSWER_1, BesideTest(L"CheckZQTUSB.dll"), FALSE));
    EXPECT_TRUE(IsZQTUSBDevicePresent());
    DeleteFileW(BesideTest(L"CheckZQTUSB.dll"));

    // One planted in the current folder is not taken.
    wchar_t szTemp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, szTemp);
    m_strPlanted.Format(L"%svxplanted_%lu\\", szTemp, GetCurrentProcessId());
    CreateDirectoryW(m_strPlanted, nullptr);
    ASSERT_TRUE(CopyFileW(VX_USB_ANSWER_1, m_strPlanted + L"CheckZQTUSB.dll", FALSE));
    wchar_t szCurrent[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, szCurrent);
    SetCurrentDirectoryW(m_strPlanted);
    const bool bPresent = IsZQTUSBDevicePresent();
    SetCurrentDirectoryW(szCurrent);
    EXPECT_FALSE(bPresent);
}

TEST_F(ServicesTest, AnAutoRangeThreadThatOutlivesItsWaitKeepsItsObject)
{
    Start();
    auto* pDriver = new CHeldDriver;
    EquipmentParam entry;
    entry.m_bEnable = 1;
    entry.m_pEquipment = pDriver;
    m_pApp->m_ConfigData.m_mapEquipment[0] = entry;
    m_pApp->StartAutoRangeThread(m_pFrame);
    CAutoRangeThread* pThread = m_pApp->m_pAutoRangeThread;
    ASSERT_NE(nullptr, pThread);
    while (!pDriver->m_bEntered)
        Sleep(5);

    m_pApp->m_dwAutoRangeStopTimeoutMs = 50;
    EXPECT_FALSE(m_pApp->StopAutoRangeThread());
    EXPECT_EQ(pThread, m_pApp->m_pAutoRangeThread) << "a running thread's object is not freed";
    // Nor does a start put a second thread beside it.
    m_pApp->StartAutoRangeThread(m_pFrame);
    EXPECT_EQ(pThread, m_pApp->m_pAutoRangeThread);
    EXPECT_TRUE(pThread->m_bStop);

    SetEvent(pDriver->m_hRelease);
    WaitForSingleObject(pThread->m_hThread, 5000);
    // Once it has ended, the next start replaces it.
    m_pApp->StartAutoRangeThread(m_pFrame);
    ASSERT_NE(nullptr, m_pApp->m_pAutoRangeThread);
    EXPECT_FALSE(m_pApp->m_pAutoRangeThread->m_bStop);
    m_pApp->m_dwAutoRangeStopTimeoutMs = CAutoRangeThread::kStopTimeoutMs;
    EXPECT_TRUE(m_pApp->StopAutoRangeThread());
    EXPECT_EQ(nullptr, m_pApp->m_pAutoRangeThread);
}
