#pragma once
// The single-document template's document and view: Installer shows nothing, so they hold no
// data and draw nothing.

#include "framework/Document.h"
#include "framework/View.h"

class CInstallerDoc : public CDocument {
};

class CInstallerView : public CView {
public:
    void OnDraw(CDC* pDC) override;
};
