// Whole-file access for tests that compare what the program wrote with expected bytes, past
// the classes under test.
#pragma once

#include <windows.h>

#include <string>

// The file's bytes, or an empty string when it cannot be read.
std::string ReadBytes(LPCWSTR pszPath);
void WriteBytes(LPCWSTR pszPath, const std::string& bytes);
