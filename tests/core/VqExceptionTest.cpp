#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "core/SharedLocks.h"
#include "core/VqException.h"

TEST(VqException, KeepsTheLastErrorOfTheThrowSiteAndItsText)
{
    struct Case
    {
        const char* name;
        LPCWSTR message;
        DWORD lastError;
        const wchar_t* expected;
    };
    // Copying the text may call the system (a long text is allocated, a resource id is looked up in
    // the string table) after the throw site set its last-error value.
    static const std::wstring kLong(4096, L'x');
    static const Case kCases[] = {
        {"null text", nullptr, ERROR_FILE_NOT_FOUND, L""},
        {"empty text", L"", ERROR_ACCESS_DENIED, L""},
        {"command error", L":INP:MODE Error", ERROR_TIMEOUT, L":INP:MODE Error"},
        {"text that must be allocated", kLong.c_str(), ERROR_SEM_TIMEOUT, kLong.c_str()},
        {"string table id that does not exist", MAKEINTRESOURCEW(65000), ERROR_INVALID_HANDLE, L""},
        {"no error pending", L"Connect : VxlInitialize Error", 0, L"Connect : VxlInitialize Error"},
    };
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.name);
        try
        {
            ::SetLastError(c.lastError);
            throw CVqException(c.message);
        }
        catch (const CVqException& e)
        {
            EXPECT_EQ(e.m_dwLastError, c.lastError);
            EXPECT_EQ(e.GetMessage(), c.expected);
            const CVqException copy = e;
            EXPECT_EQ(copy.m_dwLastError, c.lastError);
            EXPECT_EQ(copy.GetMessage(), c.expected);
        }
    }
}

// Two threads talking to two instruments: the second exchange starts only after the first ended.
TEST(SharedLocks, ExchangesOfTwoThreadsDoNotOverlap)
{
    constexpr int kRounds = 200;
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::vector<int> order;
    auto exchange = [&](int instrument) {
        for (int i = 0; i < kRounds; ++i)
        {
            CSingleLock lock(&g_csExchange, TRUE);
            if (inside.fetch_add(1) != 0)
                overlaps.fetch_add(1);
            order.push_back(instrument);  // unguarded container: only safe under the lock
            ::Sleep(0);
            order.push_back(instrument);
            inside.fetch_sub(1);
        }
    };
    std::thread first(exchange, 1);
    std::thread second(exchange, 2);
    first.join();
    second.join();

    EXPECT_EQ(overlaps.load(), 0);
    ASSERT_EQ(order.size(), static_cast<size_t>(4 * kRounds));
    for (size_t i = 0; i < order.size(); i += 2)
        EXPECT_EQ(order[i], order[i + 1]) << "an exchange was split at " << i;
}
