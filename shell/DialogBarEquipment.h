// What the Setting and Measure bars share: the choice of the instrument slot their step shows, by
// radio button, by the instrument's icon or by the keyboard, with an icon per slot in the style
// of the model in it, and the copy button's picture of instrument 1 pointing to the chosen one.
#pragma once

#include "controls/IconButton.h"
#include "framework/Controls.h"
#include "shell/DialogBarStep.h"

constexpr int kEquipmentSlotCount = 4;

// Two- and three-element models (VQ57, VQ58 and their newer editions) have their own icons, and
// at the fastest update rate several of them cannot keep up.
bool IsMultiElementModel(int nKind);

// The icon of slot nSlot (0..3) for the model kind in it (any kind for an empty slot), small or
// large, enabled or greyed.
UINT EquipmentIconId(int nSlot, int nKind, bool bLarge, bool bEnabled);

class CDialogBarEquipment : public CDialogBarStep
{
public:
    // Construction
    CDialogBarEquipment(const StepTitleRow& title, UINT nCopyButtonId) : CDialogBarStep(title), m_nCopyButtonId(nCopyButtonId) {}
    ~CDialogBarEquipment() override;

    // Operations
    // As if slot nSlot's radio button were clicked, when it is enabled; then the radio buttons
    // show the bar's slot.
    void selectEquipment(int nSlot);
    // The large icon of a slot in the style of its model.
    UINT getCopyIconId(int nSlot, bool bEnabled) const;

    // Overridables
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Arrow keys never move between the radio buttons.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_nEquipment = 0;
    CStatic m_wndIcon[kEquipmentSlotCount];
    CIconButton m_btnCopy;

protected:
    DECLARE_MESSAGE_MAP()

    void OnBnClickedRadioEquipment(UINT nId);
    void OnStnClickedIconEquipment(UINT nId);

    // The application's slot of this step changes to nSlot.
    virtual void equipmentChosen(int nSlot) = 0;
    // Instrument radio buttons, icons and the copy button's picture from the equipment table.
    void updateEquipmentControls();
    // The model kind in a slot; EquipmentKind None for an empty one.
    static int slotKind(int nSlot);

    const UINT m_nCopyButtonId;
    HICON m_hIcon[kEquipmentSlotCount] = {};
};
