/*
 * Forwards to the Win32 critical section calls, while the scoped lock tracks in m_bLocked whether
 * it entered, so its destructor leaves only what it holds.
 */
#include "framework/Sync.h"

#include "framework/Exceptions.h"

// CCriticalSection

CCriticalSection::CCriticalSection()
{
    ::InitializeCriticalSection(&m_sect);
}

CCriticalSection::~CCriticalSection()
{
    ::DeleteCriticalSection(&m_sect);
}

BOOL CCriticalSection::Lock()
{
    ::EnterCriticalSection(&m_sect);
    return TRUE;
}

BOOL CCriticalSection::Unlock()
{
    ::LeaveCriticalSection(&m_sect);
    return TRUE;
}

// CSingleLock

CSingleLock::CSingleLock(CCriticalSection* pObject, BOOL bInitialLock) : m_pObject(pObject)
{
    // Checked before any locking, since Lock and Unlock use m_pObject without a test.
    if (pObject == nullptr)
        AfxThrowInvalidArgException();
    if (bInitialLock)
        Lock();
}

CSingleLock::~CSingleLock()
{
    Unlock();
}

BOOL CSingleLock::Lock()
{
    if (!m_bLocked)
        m_bLocked = m_pObject->Lock();
    return TRUE;
}

BOOL CSingleLock::Unlock()
{
    if (m_bLocked)
        m_bLocked = !m_pObject->Unlock();
    return TRUE;
}
