// A file written whole: the new content goes into a temporary file in the file's own folder, which
// then takes the file's name. Until the new content is complete the file keeps its old one, so a
// failed write never leaves a cut-short file under the name.
#pragma once

#include <windows.h>

#include <cstddef>

// False when the content could not be written or could not take the name; the temporary file is
// then gone and GetLastError tells why.
bool WriteWholeFile(LPCWSTR pszPath, const void* pData, size_t nBytes);
