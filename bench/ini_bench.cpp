// Writing the program ini at exit: "ini_bench [keys]" (100000 without) times SaveSystem on an ini
// that holds that many keys the program does not own, and the same writes made key by key.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "core/AppServices.h"
#include "core/ConfigData.h"
#include "core/Profile.h"
#include "tests/support/BesideTest.h"
#include "tests/support/FileBytes.h"

namespace
{
class BenchApp : public CAppServices
{
public:
    CConfigData& GetConfigData() override { return m_config; }
    CConfigData m_config;
};

double secondsSince(const LARGE_INTEGER& start)
{
    LARGE_INTEGER now = {};
    LARGE_INTEGER frequency = {};
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}
}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const int nKeys = argc > 1 ? _wtoi(argv[1]) : 100000;
    BenchApp app;
    CConfigData& config = app.m_config;
    config.m_strIniPath = BesideTest(L"ini_bench.ini");
    config.m_strLayoutPath = BesideTest(L"ini_bench.mvl");
    std::string foreign = "[SYSTEM]\r\nVersion=1.00\r\n[FOREIGN]\r\n";
    for (int i = 0; i < nKeys; ++i)
        foreign += "Key" + std::to_string(i) + "=value " + std::to_string(i) + "\r\n";
    WriteBytes(config.m_strIniPath, foreign);
    config.LoadViewSetting(L"dummy");

    LARGE_INTEGER start = {};
    QueryPerformanceCounter(&start);
    config.SaveSystem();
    const double dBatch = secondsSince(start);
    std::printf("ini of %d foreign keys, %zu bytes: SaveSystem %.3f s\n", nKeys, foreign.size(), dBatch);

    // The same number of writes, each through the system's function, each rewriting the file.
    constexpr int kSampledWrites = 20;
    QueryPerformanceCounter(&start);
    for (int i = 0; i < kSampledWrites; ++i)
        WritePrivateProfileStringW(L"NUMERIC", L"Items", std::to_wstring(i % 4).c_str(), config.m_strIniPath);
    const double dEach = secondsSince(start) / kSampledWrites;
    std::printf("one write key by key: %.3f s; about 600 of them at exit: %.1f s\n", dEach, dEach * 600);
    DeleteFileW(config.m_strIniPath);
    DeleteFileW(config.m_strLayoutPath);
    return 0;
}
