#pragma once
// Temporary wrapper objects: FromHandle of a window, DC, GDI object, menu or image list
// that no permanent object owns returns a wrapper that lives on this thread until the next
// idle pass (AfxDeleteTempMaps). The wrapper never destroys the handle: it is released
// before the wrapper is deleted. Do not keep the pointer beyond the current message.

#include <windows.h>

// Deletes this thread's temporary wrappers.
void AfxDeleteTempMaps();

// Implementation
void* AfxFindTemporary(const void* pKind, const void* pHandle);
void AfxAddTemporary(const void* pKind, const void* pHandle, void* pObject, void (*pfnDelete)(void*));

// THandleMember is the wrapper's handle member (&CDC::m_hDC ...).
template <class T, auto THandleMember, class H>
T* AfxTemporaryObject(H h)
{
    static const char kind = 0;
    if (void* pFound = AfxFindTemporary(&kind, h))
        return static_cast<T*>(pFound);
    T* pObject = new T;
    pObject->*THandleMember = h;
    AfxAddTemporary(&kind, h, pObject, [](void* p) {
        T* pTemp = static_cast<T*>(p);
        pTemp->*THandleMember = nullptr;
        delete pTemp;
    });
    return pObject;
}
