// "Wave Detail": the modal setup of the wave view for the instrument the measurement views show.
// Whether the scales follow the measured range, how many graph windows are stacked, the
// graticule, the scale texts, the instrument's observation time, and for each of the six channels
// U1, I1, U2, I2, U3, I3 whether it is shown, its graph window, vertical zoom, fixed scale,
// vertical position and colour. It edits the shown instrument's wave row in place; the
// observation time must lie within the instrument's range, else OK and Apply write nothing and
// the dialog stays open. Rows of elements the instrument lacks cannot be edited and take no part
// in the check-all box.
#pragma once

#include "controls/GroupBoxEx.h"
#include "core/ViewSetting.h"
#include "display/GraphSetupDlg.h"
#include "framework/CommonControls.h"

class CWaveSetupDlg : public CGraphSetupDlg
{
public:
    explicit CWaveSetupDlg(CWnd* pOwner);

    bool m_bInitialized = false;
    UINT m_nObserveMin = 0;
    UINT m_nObserveMax = 0;
    CSetupListCtrl m_listWave;
    UINT m_nObserve = 0;
    CSpinButtonCtrl m_spinObserve;
    CGroupBoxEx m_grpObserve;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    void OnEnChangeEditObserve();
    void OnDeltaposSpinObserve(NMHDR* pNMHDR, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

    void setLanguageText() override;
    void initializeControl() override;
    void getParam() override;
    void enableControl() override;
    void setListSelectData() override;
    int* changedWord() override;
    bool setParam() override;

private:
    static WaveSetting* waveRow();
};
