#pragma once
// CCriticalSection: a Win32 critical section; CSingleLock: the scoped way to hold one.
//
//     CSingleLock lock(&g_csLog, TRUE);   // entered here, left when lock goes out of scope
//
// A critical section may be a global object: it is usable from its construction before
// the program's entry code until its destruction after it. It is re-entrant on one thread.

#include <windows.h>

class CCriticalSection {
public:
    // Construction
    CCriticalSection();
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;
    ~CCriticalSection();

    // Operations: enter and leave; each Lock is matched by one Unlock.
    BOOL Lock();
    BOOL Unlock();

    operator CRITICAL_SECTION*() { return &m_sect; }

private:
    CRITICAL_SECTION m_sect;
};

class CSingleLock {
public:
    // Construction
    explicit CSingleLock(CCriticalSection* pObject, BOOL bInitialLock = FALSE);
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    // Leaves the critical section when this lock holds it.
    ~CSingleLock();

    // Attributes
    BOOL IsLocked() const { return m_bLocked; }

    // Operations: Lock while held and Unlock while not held do nothing.
    BOOL Lock();
    BOOL Unlock();

private:
    CCriticalSection* m_pObject;
    BOOL m_bLocked = FALSE;
};
