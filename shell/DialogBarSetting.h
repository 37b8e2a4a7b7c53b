// The Setting step's bar: which instrument the Setting page shows, and the button that copies
// instrument 1's settings to it (the frame handles the button).
#pragma once

#include "shell/DialogBarEquipment.h"

class CDialogBarSetting : public CDialogBarEquipment
{
public:
    CDialogBarSetting();

    // The radio buttons, icons and copy button's picture for the bar's slot.
    void updateControl();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void equipmentChosen(int nSlot) override;
};
