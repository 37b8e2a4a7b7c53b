// What the setup and installer tests share: temporary folders that may be deep, and the stand-in
// driver package (tests/fixtures/setup/TestDriver.wxs), whose installed file shows that it ran.
#pragma once

#include <windows.h>

#include <string>

// The test program's own folder, with the trailing backslash.
std::wstring TestProgramFolder();
// Paths past MAX_PATH are reached through their \\?\ form.
bool PathExists(const std::wstring& path);
// Creates each missing folder of the path.
bool CreateFolders(const std::wstring& path);
bool CopyTestFile(const std::wstring& from, const std::wstring& to);
void RemoveTree(const std::wstring& folder);
// A new empty folder below the temporary folder, named after the test program's process.
std::wstring MakeTestFolder(const std::wstring& name);

// TestDriver.msi, copied beside the test program by its build.
std::wstring TestDriverPackage();
// The file the stand-in driver package installs.
std::wstring InstalledTestDriverFile();
// Uninstalls the stand-in driver package, silently, when it is installed.
void RemoveTestDriver();
// True when the test runs on 64-bit Windows (a 32-bit test process under WOW64).
bool SixtyFourBitWindows();
