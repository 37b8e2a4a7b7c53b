#pragma once
// Document templates: what a document of one kind is made of (document, frame and view
// factories) and the resources of its frames (id nIDResource: the document strings, an
// optional shared menu and accelerator table, the frame's icon).
//
// The document string is one string resource of "\n"-separated fields, in the order of
// DocStringIndex: "WindowTitle\nDocName\nFileNewName\nFilterName\nFilterExt\nRegId\nRegName".
//
// OpenDocumentFile makes a document, a frame with its view (the frame's creation context
// carries the document and the view factory), gives the document a default title
// (OnNewDocument) or reads the file (OnOpenDocument), then InitialUpdateFrame: the views'
// OnInitialUpdate and the frame's ActivateFrame. Documents are walked in the order they
// were added; each keeps its template until it is deleted.

#include "framework/CmdTarget.h"
#include "framework/Position.h"
#include "framework/String.h"

#include <vector>

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    // Construction: the factories make a CDocument, a CFrameWnd and a CView subclass.
    CDocTemplate(UINT nIDResource, AFX_CREATE_FN pDocClass, AFX_CREATE_FN pFrameClass, AFX_CREATE_FN pViewClass);
    // Releases the shared menu; documents still open lose their template.
    ~CDocTemplate() override;
    // Reads the document string, the shared menu and the accelerators (AfxGetResourceHandle).
    virtual void LoadTemplate();

    // Attributes
    // FALSE (and an empty string) when the field is absent.
    BOOL GetDocString(CString& rString, DocStringIndex index) const;
    POSITION GetFirstDocPosition() const;
    CDocument* GetNextDoc(POSITION& rPos) const;
    // TRUE when lpszPathName ends with this template's filter extension.
    BOOL MatchesFilterExt(LPCWSTR lpszPathName) const;

    // Operations
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    // Null when the factory fails.
    virtual CDocument* CreateNewDocument();
    // A frame loaded from nIDResource, holding a view of pDoc; null on failure.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    // Closes every document of this template (each OnCloseDocument).
    virtual void CloseAllDocuments(BOOL bEndSession);

    // Overridables
    // A null path makes a new document; null result when anything failed.
    virtual CDocument* OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;

    UINT m_nIDResource;
    AFX_CREATE_FN m_pDocClass;
    AFX_CREATE_FN m_pFrameClass;
    AFX_CREATE_FN m_pViewClass;
    CString m_strDocStrings;
    HMENU m_hMenuShared = nullptr;
    HACCEL m_hAccelTable = nullptr;

protected:
    // The document name for default titles, "Untitled" when the template has none.
    CString defaultDocName() const;
    // The end of a failed open: the frame (and with it the document) goes.
    static void destroyFrame(CFrameWnd* pFrame, CDocument* pDoc);

    std::vector<CDocument*> m_docList;
};

// Any number of documents, each in its own frame (an MDI child); new documents are titled
// "<DocName><n>", n counting from 1.
class CMultiDocTemplate : public CDocTemplate {
public:
    CMultiDocTemplate(UINT nIDResource, AFX_CREATE_FN pDocClass, AFX_CREATE_FN pFrameClass, AFX_CREATE_FN pViewClass);
    CDocument* OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    UINT m_nUntitledCount = 0;
};

// One document in the application's main frame: the first open makes both (and the frame
// becomes the main window when there is none); later opens reuse them.
class CSingleDocTemplate : public CDocTemplate {
public:
    CSingleDocTemplate(UINT nIDResource, AFX_CREATE_FN pDocClass, AFX_CREATE_FN pFrameClass, AFX_CREATE_FN pViewClass);
    CDocument* OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;
    void AddDocument(CDocument* pDoc) override;
};
