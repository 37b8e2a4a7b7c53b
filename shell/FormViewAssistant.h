// The assistant pane on the frame's left edge: the icons of the steps Connect, Setting, Measure,
// File and Exit, and Help. It is hosted by the assistant bar. So far it shows the steps and takes
// the language commands of its help menu.
#pragma once

#include "framework/Dialog.h"

class CFormViewAssistant : public CDialog
{
public:
    DECLARE_MESSAGE_MAP()

    // Language command 29000 + n: language n of the configuration's language list.
    void OnSelectLanguage(UINT nId);
    // The pane is a child: Enter and Escape must not end it.
    void OnOK() override {}
    void OnCancel() override {}
};
