// The built CheckZQTUSB.dll as the program binds it: by file name, by export name, by ordinal.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using CheckFn = int(__cdecl*)();

TEST(CheckZQTUSBLibrary, ExportByNameAndOrdinalAnswersZeroOrOne)
{
    HMODULE hLibrary = ::LoadLibraryA("CheckZQTUSB.DLL");
    ASSERT_NE(nullptr, hLibrary) << "error " << ::GetLastError();
    auto pfnByName = reinterpret_cast<CheckFn>(::GetProcAddress(hLibrary, "CheckZQTUSBDevice"));
    // An ordinal is passed in place of the name pointer; callers bound to ordinal 1 depend on the
    // export keeping that number.
    auto pfnByOrdinal = reinterpret_cast<CheckFn>(::GetProcAddress(hLibrary, MAKEINTRESOURCEA(1)));
    ASSERT_NE(nullptr, pfnByName);
    EXPECT_EQ(pfnByName, pfnByOrdinal);
    // Wine's device tree holds no instrument, but the walk over it must run to its end.
    int nResult = pfnByName();
    // Both answers pass, so the test does not depend on whether an instrument is attached.
    EXPECT_TRUE(nResult == 0 || nResult == 1) << nResult;
    EXPECT_TRUE(::FreeLibrary(hLibrary));
}

// The path picks the string table for US English (0409) in Unicode (04b0). The value found points
// into the block and is copied on return; a missing name gives a text that fails the comparison
// and shows up in its message.
std::string VersionText(const std::vector<char>& block, const char* pszName)
{
    std::string path = std::string("\\StringFileInfo\\040904b0\\") + pszName;
    char* pValue = nullptr;
    UINT uLength = 0;
    if (!::VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&pValue), &uLength))
        return "<absent>";
    return pValue;
}

TEST(CheckZQTUSBLibrary, VersionBlock)
{
    char szPath[MAX_PATH] = {};
    // The library is loaded only to learn its full path, which must be asked for before
    // FreeLibrary ends the handle's use.
    HMODULE hLibrary = ::LoadLibraryA("CheckZQTUSB.DLL");
    ASSERT_NE(nullptr, hLibrary);
    ::GetModuleFileNameA(hLibrary, szPath, MAX_PATH);
    ::FreeLibrary(hLibrary);
    DWORD dwSize = ::GetFileVersionInfoSizeA(szPath, nullptr);
    ASSERT_NE(0u, dwSize);
    std::vector<char> block(dwSize);
    ASSERT_TRUE(::GetFileVersionInfoA(szPath, 0, dwSize, block.data()));
    EXPECT_EQ("1.0.0.1", VersionText(block, "FileVersion"));
    EXPECT_EQ("CheckZQTUSB DLL", VersionText(block, "FileDescription"));
    EXPECT_EQ("CheckZQTUSB", VersionText(block, "InternalName"));
    EXPECT_EQ("CheckZQTUSB.DLL", VersionText(block, "OriginalFilename"));
}

}  // namespace
