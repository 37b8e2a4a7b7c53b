// The setup dialog of the numeric matrix view: the list font height and the text and background
// colours of the shown instrument's NUMERICMATRIX row.
#pragma once

#include "display/FontColorSetupDlg.h"

struct NumericMatrixSetting;

class CNumericMatrixSetupDlg : public CFontColorSetupDlg
{
public:
    explicit CNumericMatrixSetupDlg(CWnd* pOwner);

protected:
    void initializeText() override;
    void getParam() override;
    void setParam() override;
    void setFontChanged() override;
    int& changedWord() override;

private:
    NumericMatrixSetting& row();
};
