// The driver factory: a new, unconnected driver object of a model.
#pragma once

class CEquipment;

// Null for eEquipmentKind_None and any value outside the model list.
CEquipment* CreateEquipment(int nEquipmentKind);
