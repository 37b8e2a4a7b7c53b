// The driver of an instrument slot as the display windows and dialogs reach it. A slot that is
// empty or holds no driver object counts as a failed lookup everywhere.
#pragma once

#include <windows.h>

class CConfigData;
class CEquipment;

// The application's configuration store; null without an application object.
CConfigData* DisplayConfigData();

// The slot's driver, or null (nothing logged): for callers that fall back to another instrument.
CEquipment* FindEquipment(int nSlot);

// The slot's driver, or null after a log line (level Error, detail "GetEquipmentParam", kind
// "Error") naming the caller's class and method.
CEquipment* LookupEquipment(int nSlot, LPCWSTR pszClass, LPCWSTR pszMethod);

// The slot the measurement views show (0 without an application object).
int ShownEquipmentSlot();
