/*
 * Builds a document together with its frame and view, and keeps a list of the open documents of
 * each template. OpenDocumentFile drives the chain: CreateNewDocument lists the document,
 * createFrameFor loads a frame around it, fillDocument gives it a title and contents, and
 * InitialUpdateFrame comes last so that the views start from finished data. The list and the
 * document's m_pDocTemplate are changed together. While a frame may die during an open,
 * m_bAutoDelete is off, so that the code here decides when the document is deleted.
 */
#include "framework/DocTemplate.h"

#include "framework/Document.h"
#include "framework/Exceptions.h"
#include "framework/FrameWnd.h"
#include "framework/Module.h"
#include "framework/View.h"
#include "framework/WinApp.h"

#include <algorithm>

namespace {

void reportCreateFailure()
{
    AfxMessageBox(L"Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
}

// Makes the document's frame with autodeletion held off, so that a frame failing half-way
// cannot delete the document under us; on failure the document is deleted here.
CFrameWnd* createFrameFor(CDocTemplate* pTemplate, CDocument* pDoc)
{
    BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, nullptr);
    pDoc->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        reportCreateFailure();
        delete pDoc;
    }
    return pFrame;
}

// Gives a new document its title and contents, or reads the file into it.
BOOL fillDocument(CDocTemplate* pTemplate, CDocument* pDoc, LPCWSTR lpszPathName)
{
    if (lpszPathName == nullptr) {
        pTemplate->SetDefaultTitle(pDoc);
        return pDoc->OnNewDocument();
    }
    if (!pDoc->OnOpenDocument(lpszPathName))
        return FALSE;
    // Reached only after a successful read, so a file that fails to open changes neither path nor
    // title and does not enter the recent-file list.
    pDoc->SetPathName(lpszPathName);
    return TRUE;
}

}  // namespace

// Construction

CDocTemplate::CDocTemplate(UINT nIDResource, AFX_CREATE_FN pDocClass, AFX_CREATE_FN pFrameClass,
                           AFX_CREATE_FN pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CDocTemplate::~CDocTemplate()
{
    // The destructor of a document calls RemoveDocument through this pointer, so one that outlives
    // the template must not keep it.
    for (CDocument* pDoc : m_docList)
        pDoc->m_pDocTemplate = nullptr;
    if (m_hMenuShared != nullptr)
        ::DestroyMenu(m_hMenuShared);
}

void CDocTemplate::LoadTemplate()
{
    HINSTANCE hInstance = AfxGetResourceHandle();
    m_strDocStrings.LoadString(m_nIDResource);
    // Each handle is loaded only while it is null, so a repeated call does not leak the first
    // menu; the strings are read again each time.
    if (m_hMenuShared == nullptr)
        m_hMenuShared = ::LoadMenuW(hInstance, MAKEINTRESOURCEW(m_nIDResource));
    if (m_hAccelTable == nullptr)
        m_hAccelTable = ::LoadAcceleratorsW(hInstance, MAKEINTRESOURCEW(m_nIDResource));
}

// Attributes

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    // Skips index line breaks, then takes the text up to the next break or the end. With
    // "Main\nDoc\n" and docName (1), the first break is at 4, nStart becomes 5, nEnd is 8, and
    // Mid(5, 3) gives "Doc".
    int nStart = 0;
    for (int i = 0; i < index; ++i) {
        int nBreak = m_strDocStrings.Find(L'\n', nStart);
        if (nBreak < 0) {
            rString.Empty();
            return FALSE;
        }
        nStart = nBreak + 1;
    }
    int nEnd = m_strDocStrings.Find(L'\n', nStart);
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
    // A field that is present but empty counts as absent too.
    return !rString.IsEmpty();
}

POSITION CDocTemplate::GetFirstDocPosition() const
{
    return AfxFirstPosition(m_docList);
}

CDocument* CDocTemplate::GetNextDoc(POSITION& rPos) const
{
    return AfxNextAt(m_docList, rPos);
}

BOOL CDocTemplate::MatchesFilterExt(LPCWSTR lpszPathName) const
{
    CString ext;
    // A template without an extension matches no path; otherwise an empty ext would match every
    // one.
    if (!GetDocString(ext, filterExt))
        return FALSE;
    CString path(lpszPathName);
    // Compares only the tail and ignores case: with ".txt", "NOTE.TXT" matches on its last four
    // characters.
    return path.GetLength() >= ext.GetLength() && path.Right(ext.GetLength()).CompareNoCase(ext) == 0;
}

// Operations

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    m_docList.push_back(pDoc);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // Also reached from the document's destructor. A document that is not in the list is
    // tolerated, and its back pointer is cleared all the same.
    auto it = std::find(m_docList.begin(), m_docList.end(), pDoc);
    if (it != m_docList.end())
        m_docList.erase(it);
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CCmdTarget* pObject = m_pDocClass != nullptr ? m_pDocClass() : nullptr;
    auto* pDoc = dynamic_cast<CDocument*>(pObject);
    // Covers a missing factory, a factory that returned null, and an object of another class,
    // which is deleted here because nobody else owns it.
    if (pDoc == nullptr) {
        delete pObject;
        return nullptr;
    }
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // The context lives on the stack and is passed by address, so it is valid only until LoadFrame
    // returns; nothing may keep a pointer to it.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CCmdTarget* pObject = m_pFrameClass != nullptr ? m_pFrameClass() : nullptr;
    auto* pFrame = dynamic_cast<CFrameWnd*>(pObject);
    if (pFrame == nullptr) {
        delete pObject;
        return nullptr;
    }
    // A frame that fails to load has deleted itself.
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != nullptr) {
        CDocument* pDoc = GetNextDoc(pos);
        if (pDoc != nullptr)
            pDoc->OnCloseDocument();
    }
}

// Implementation

CString CDocTemplate::defaultDocName() const
{
    CString name;
    if (!GetDocString(name, docName))
        name = L"Untitled";
    return name;
}

void CDocTemplate::destroyFrame(CFrameWnd* pFrame, CDocument* pDoc)
{
    // Destroying the frame makes its views leave the document. With the flag on, the last one to
    // leave would run OnCloseDocument and delete pDoc, and the delete below would be a second one.
    BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;
    pFrame->DestroyWindow();
    pDoc->m_bAutoDelete = bAutoDelete;
    delete pDoc;
}

// CMultiDocTemplate

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, AFX_CREATE_FN pDocClass, AFX_CREATE_FN pFrameClass,
                                     AFX_CREATE_FN pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = CreateNewDocument();
    if (pDoc == nullptr) {
        reportCreateFailure();
        return nullptr;
    }
    // The frame comes before the contents, so the views are already attached while the document is
    // filled. On failure createFrameFor has deleted pDoc, so it must not be touched here.
    CFrameWnd* pFrame = createFrameFor(this, pDoc);
    if (pFrame == nullptr)
        return nullptr;
    if (!fillDocument(this, pDoc, lpszPathName)) {
        destroyFrame(pFrame, pDoc);
        return nullptr;
    }
    // Counted only once the document is complete, so a failed attempt does not use up its number.
    if (lpszPathName == nullptr)
        ++m_nUntitledCount;
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString title;
    // The count is still that of the earlier documents: at 0 the first title is "Untitled1" when
    // the template has no document name.
    title.Format(L"%s%u", defaultDocName().GetString(), m_nUntitledCount + 1);
    pDocument->SetTitle(title);
}

// CSingleDocTemplate

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, AFX_CREATE_FN pDocClass, AFX_CREATE_FN pFrameClass,
                                       AFX_CREATE_FN pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible)
{
    // AddDocument keeps the list at one entry at most, so the front is the only document there can
    // be.
    CDocument* pDoc = m_docList.empty() ? nullptr : m_docList.front();
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = pDoc == nullptr;
    if (bCreated) {
        pDoc = CreateNewDocument();
        if (pDoc == nullptr) {
            reportCreateFailure();
            return nullptr;
        }
        pFrame = createFrameFor(this, pDoc);
        if (pFrame == nullptr)
            return nullptr;
    } else {
        // The frame to reuse is found through the first view; a document without a view or frame
        // cannot be reopened.
        POSITION pos = pDoc->GetFirstViewPosition();
        CView* pView = pos != nullptr ? pDoc->GetNextView(pos) : nullptr;
        pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
        if (pFrame == nullptr)
            return nullptr;
    }
    if (!fillDocument(this, pDoc, lpszPathName)) {
        // A reused document and its frame stay alive after a failure. With CDocument's own
        // OnOpenDocument, a file that cannot be opened leaves the old contents, while a read that
        // breaks off leaves them deleted.
        if (bCreated)
            destroyFrame(pFrame, pDoc);
        return nullptr;
    }
    CWinApp* pApp = AfxGetApp();
    // Set before InitialUpdateFrame, so the application already has its main window when the views
    // are first updated. An existing main window is not replaced.
    if (bCreated && pApp != nullptr && pApp->m_pMainWnd == nullptr)
        pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    pDocument->SetTitle(defaultDocName());
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    // Enforces the single document for callers other than OpenDocumentFile, which creates one only
    // while the list is empty.
    if (!m_docList.empty())
        AfxThrowInvalidArgException();
    CDocTemplate::AddDocument(pDoc);
}
