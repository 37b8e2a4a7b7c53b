/*
 * Looks for a forbidden character; a match at position 0 counts.
 */
#include "core/FileNameCheck.h"

bool HasInvalidFileNameChar(const CString& strName)
{
    return strName.FindOneOf(L"\\/:*?\"<>|") >= 0;
}
