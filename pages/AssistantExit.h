// The page of the Exit step: one question and a Yes button that closes the main window, which
// ends the program. A user who stays simply chooses another step.
#pragma once

#include "framework/FormView.h"

class CAssistantExit : public CFormView
{
public:
    // Construction
    CAssistantExit();

    // Operations
    void initializeText();

    // Overridables
    void OnInitialUpdate() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Handlers
    void OnBnClickedButtonYes();

protected:
    DECLARE_MESSAGE_MAP()
};
