// Files a test keeps in its own program's folder.
#pragma once

#include <windows.h>

#include "framework/String.h"

// The path of a file in the test program's own folder.
CString BesideTest(LPCWSTR pszName);
