#pragma once
// CDocManager: the application's document templates, in the order they were added, and
// the operations over all of them (the application's New and Open commands, closing).
// The application object makes one with its first AddDocTemplate and deletes it at the
// end; deleting it deletes the templates.

#include "framework/Position.h"
#include "framework/String.h"

#include <vector>

class CDocTemplate;
class CDocument;

class CDocManager {
public:
    // Construction
    CDocManager() = default;
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;
    virtual ~CDocManager();

    // Attributes
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& rPos) const;
    int GetOpenDocumentCount() const;

    // Operations
    // Loads the template's resources and takes it over.
    void AddDocTemplate(CDocTemplate* pTemplate);
    // A new document of the first template; nothing without templates.
    virtual void OnFileNew();
    // Asks for a file of any template's kind and opens it.
    virtual void OnFileOpen();
    // The file by its full path: a document already open under it is activated, else the
    // template whose filter extension matches (else the first) opens it.
    virtual CDocument* OpenDocumentFile(LPCWSTR lpszFileName);
    virtual void CloseAllDocuments(BOOL bEndSession);

    std::vector<CDocTemplate*> m_templateList;
};
