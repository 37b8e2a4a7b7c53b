// The single-instance guard within this process: the mutex of a second start, and the window a
// second start finds by its property and brings back.
#include <gtest/gtest.h>

#include "shell/SingleInstance.h"

TEST(SingleInstanceTest, SecondAcquireFailsUntilTheFirstCloses)
{
    CSingleInstance first;
    CSingleInstance second;
    ASSERT_TRUE(first.Acquire(L"VxSingleInstanceTest"));
    EXPECT_FALSE(second.Acquire(L"VxSingleInstanceTest"));
    // A named mutex lives as long as any handle to it is open, so both objects are closed before
    // the name is tried again.
    second.Close();
    first.Close();
    EXPECT_TRUE(second.Acquire(L"VxSingleInstanceTest"));
}

TEST(SingleInstanceTest, TheMarkedWindowIsFoundAndRestored)
{
    const wchar_t kName[] = L"VxSingleInstanceWindow";
    EXPECT_EQ(nullptr, CSingleInstance::FindMarkedWindow(kName));

    // Both windows have the same class and differ in the mark, so the search has to go by the
    // property to find the right one.
    HWND hOther = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND hMarked = CreateWindowExW(0, L"STATIC", L"marked", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    ASSERT_TRUE(CSingleInstance::Mark(hMarked, kName));
    // The window is minimised first so that Activate has something to restore.
    ShowWindow(hMarked, SW_SHOWMINIMIZED);
    ASSERT_TRUE(IsIconic(hMarked));

    EXPECT_EQ(hMarked, CSingleInstance::FindMarkedWindow(kName));
    CSingleInstance::Activate(hMarked);
    EXPECT_FALSE(IsIconic(hMarked));

    DestroyWindow(hMarked);
    DestroyWindow(hOther);
    // Destroying the marked window is enough to end the match; no call removes the mark.
    EXPECT_EQ(nullptr, CSingleInstance::FindMarkedWindow(kName));
}
