// Drivers without instrument behaviour of their own: every operation is the CEquipment base.
// CEqVQ90, CEqVQ95 and CEqKR77 are stubs by design. CEqStub stands in, in the configuration's
// factory, for the models whose drivers are not built yet (VQ14, VQ16); each of those models' own
// driver class replaces it there once it exists.
#pragma once

#include "drivers/Equipment.h"

class CEqVQ90 : public CEquipment
{
public:
    ~CEqVQ90() override = default;
};

class CEqVQ95 : public CEquipment
{
public:
    ~CEqVQ95() override = default;
};

class CEqKR77 : public CEquipment
{
public:
    ~CEqKR77() override = default;
};

class CEqStub : public CEquipment
{
public:
    ~CEqStub() override = default;
};
