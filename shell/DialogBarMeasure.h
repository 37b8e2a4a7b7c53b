// The Measure step's bar: which instrument the measurement views show, the button that copies
// instrument 1's view settings to it (the frame handles the button), six of its settings as small
// pictures and its voltage and current ranges in LED readouts, one pair for a manual and one for
// an automatic range.
#pragma once

#include <memory>
#include <vector>

#include "controls/GroupBoxEx.h"
#include "shell/DialogBarEquipment.h"

class CDialogBarMeasure : public CDialogBarEquipment
{
public:
    // The readouts: voltage manual and automatic, current manual and automatic.
    static constexpr int kReadoutCount = 4;
    static constexpr int kSettingImageCount = 6;

    // Construction
    CDialogBarMeasure();
    ~CDialogBarMeasure() override;

    // Operations
    // The ranges from the shown instrument's driver; bFull: also the settings, the instrument
    // choice and the layout.
    void updateControl(bool bFull);

    // Overridables
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The banner and the range labels.
    void updateTitle() override;

    std::unique_ptr<CWnd> m_pReadout[kReadoutCount];
    CGroupBoxEx m_wndGroup;
    CBrush m_brGroup;
    CStatic m_wndSetting[kSettingImageCount];
    CBitmap m_bmpSetting[kSettingImageCount];
    CRect m_rcCopyInitial;   // where the copy button stood at first, in the bar's client area
    CRect m_rcGroupInitial;
    bool m_bMoved = false;   // the controls right of the copy button took its place
    std::vector<HWND> m_movedControls;

protected:
    DECLARE_MESSAGE_MAP()

    // The range labels stand on the group box's colour.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void equipmentChosen(int nSlot) override;

    void createReadouts();
    // With one instrument the copy button gives its place to the controls right of it.
    void arrangeControls();
    // dx < 0: moves every control from the copy button's first place rightwards by dx, but the
    // button, and remembers them; dx > 0: moves those back.
    void shiftControls(int dx);
};
