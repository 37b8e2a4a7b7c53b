// Drivers without instrument behaviour of their own: every operation is the CEquipment base.
// CEqVQ90, CEqVQ95 and CEqKR77 are stubs by design. CEqStub is the base behaviour under a class of
// its own, for a probe that needs no model.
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
