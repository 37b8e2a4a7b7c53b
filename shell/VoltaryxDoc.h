// The document of every step page and measurement view. It holds no data: the pages and views
// read the configuration store and the measurement state. Its title is never the framework's
// automatic one; a view names its window with SetTitleText.
#pragma once

#include "framework/Document.h"

class CVoltaryxDoc : public CDocument
{
public:
    // Whatever title is proposed, the document's title stays empty.
    void SetTitle(LPCWSTR lpszTitle) override;
    // The title, and with it the caption of the view's frame: the message text of nId.
    void SetTitleText(UINT nId);
};
