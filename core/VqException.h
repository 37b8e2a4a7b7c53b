// The error that drivers and worker threads throw: the Windows last-error value at the throw site
// and a message ("<command or step> Error"). Thrown by value, caught by reference.
#pragma once

#include <windows.h>

#include "framework/String.h"

class CVqException
{
public:
    // A null message gives an empty text.
    explicit CVqException(LPCWSTR pszMessage);
    CVqException(const CVqException& other) = default;
    virtual ~CVqException() = default;

    CString GetMessage() const;

    DWORD m_dwLastError;
    CString m_strMessage;
};
