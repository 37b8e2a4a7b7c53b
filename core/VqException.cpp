#include "core/VqException.h"

// The last-error value is taken before the text is copied: the copy allocates, and an allocation
// may change the thread's last-error value.
CVqException::CVqException(LPCWSTR pszMessage)
    : m_dwLastError(::GetLastError()), m_strMessage(pszMessage != nullptr ? pszMessage : L"")
{
}

CString CVqException::GetMessage() const
{
    return m_strMessage;
}
