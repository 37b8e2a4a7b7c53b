#pragma once
// The configuration-manager functions the device search calls, gathered in one table so that
// tests can walk a device tree of their own: the system's tree is thin under Wine and holds no
// instrument anywhere a test runs.

#include <windows.h>
#include <cfgmgr32.h>

struct ConfigManagerCalls {
    CONFIGRET(WINAPI* pfnLocateDevNode)(PDEVINST pdnDevInst, DEVINSTID_A pDeviceID, ULONG ulFlags, HMACHINE hMachine);
    CONFIGRET(WINAPI* pfnGetChild)(PDEVINST pdnDevInst, DEVINST dnDevInst, ULONG ulFlags, HMACHINE hMachine);
    CONFIGRET(WINAPI* pfnGetSibling)(PDEVINST pdnDevInst, DEVINST dnDevInst, ULONG ulFlags, HMACHINE hMachine);
    CONFIGRET(WINAPI* pfnGetDevNodeRegistryProperty)(DEVINST dnDevInst, ULONG ulProperty, PULONG pulRegDataType,
                                                     PVOID Buffer, PULONG pulLength, ULONG ulFlags, HMACHINE hMachine);
    CONFIGRET(WINAPI* pfnDisconnectMachine)(HMACHINE hMachine);
};

// The system's own functions (cfgmgr32.dll).
extern const ConfigManagerCalls g_systemConfigManager;
