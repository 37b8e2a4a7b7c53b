// The test a file name typed by the user passes before the program makes a file of it.
#pragma once

#include "framework/String.h"

// True when the name holds one of the nine characters that file names may not contain:
// \ / : * ? " < > |. An empty name holds none.
bool HasInvalidFileNameChar(const CString& strName);
