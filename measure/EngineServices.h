// What the measurement engine reads of the application, in one place: the configuration store, a
// slot's configuration entry, and the main window its notices go to.
#pragma once

#include <windows.h>

#include "core/EquipmentParam.h"

class CConfigData;

// Null without an application object.
CConfigData* EngineConfig();
// The slot's entry when it has one with a driver.
bool GetSlotEquipment(int nSlot, EquipmentParam& entry);
// Posted to the main window; nothing happens without one.
void PostToMainWindow(UINT nMessage, WPARAM wParam, LPARAM lParam);
// The slot the views show (whose waveforms the worker fetches).
int ShownSlot();
// The Wave view's selection of trace 0..5 (U1, I1, U2, I2, U3, I3) for the slot.
bool WaveTraceSelected(int nSlot, int nTrace);
