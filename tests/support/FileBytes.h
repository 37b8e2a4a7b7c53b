// Whole-file access for tests that compare what the program wrote with expected bytes, past
// the classes under test, and the removal of a test's folder.
#pragma once

#include <windows.h>

#include <string>

// The file's bytes, or an empty string when it cannot be read.
std::string ReadBytes(LPCWSTR pszPath);
void WriteBytes(LPCWSTR pszPath, const std::string& bytes);
// Deletes the folder (its path ends with a backslash) with everything below it; what cannot be
// deleted stays.
void DeleteFolderTree(LPCWSTR pszFolder);
