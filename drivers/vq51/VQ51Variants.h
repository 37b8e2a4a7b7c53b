// The variants of the VQ51 family. Each differs from CEqVQ51 only in its tables' model bit, its
// fitted elements and the MATH functions those elements allow, and a range text that matches no
// row gives the last range of the list rather than row 0. The N editions use the class of their
// first edition with a model code 4 higher.
#pragma once

#include "drivers/vq51/EqVQ51.h"

// The high-current variant: one element, ranges up to 40 A.
class CEqVQ51X : public CEqVQ51
{
public:
    explicit CEqVQ51X(int nModelCode);

    int GetCurrentRangeIndex(CString strRange, int* pnExternal, int nMode) override;
    int GetVoltageRangeIndex(CString strRange) override;

protected:
    int modelBit() const override;
};

// Two elements, fitted as elements 1 and 3.
class CEqVQ57 : public CEqVQ51
{
public:
    explicit CEqVQ57(int nModelCode);

    bool HasElement(int nElement) override;
    int GetCurrentRangeIndex(CString strRange, int* pnExternal, int nMode) override;
    int GetVoltageRangeIndex(CString strRange) override;

protected:
    int modelBit() const override;
    bool mathRowListed(int nRow) override;
};

// Three elements.
class CEqVQ58 : public CEqVQ51
{
public:
    explicit CEqVQ58(int nModelCode);

    bool HasElement(int nElement) override;
    int GetCurrentRangeIndex(CString strRange, int* pnExternal, int nMode) override;
    int GetVoltageRangeIndex(CString strRange) override;

protected:
    int modelBit() const override;
    bool mathRowListed(int nRow) override;
};
