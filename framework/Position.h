#pragma once
// POSITION: where a walk over one of the framework's lists stands (templates, documents,
// views). A position names the element it will return next, so the element just returned
// may be removed from the list without disturbing the walk:
//
//     POSITION pos = pTemplate->GetFirstDocPosition();
//     while (pos != nullptr) {
//         CDocument* pDoc = pTemplate->GetNextDoc(pos);   // pos already names the next one
//         pDoc->OnCloseDocument();
//     }

#include <algorithm>
#include <vector>

struct AFX_POSITION_TAG;
using POSITION = AFX_POSITION_TAG*;

template <class T>
POSITION AfxFirstPosition(const std::vector<T*>& list)
{
    return list.empty() ? nullptr : reinterpret_cast<POSITION>(list.front());
}

// The element at rPos; rPos moves to the one after it, or null at the end. An element
// that left the list since rPos was taken ends the walk: null, and rPos becomes null.
template <class T>
T* AfxNextAt(const std::vector<T*>& list, POSITION& rPos)
{
    auto it = std::find(list.begin(), list.end(), reinterpret_cast<T*>(rPos));
    if (it == list.end()) {
        rPos = nullptr;
        return nullptr;
    }
    T* pElement = *it;
    rPos = ++it == list.end() ? nullptr : reinterpret_cast<POSITION>(*it);
    return pElement;
}
