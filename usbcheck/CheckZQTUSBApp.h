#pragma once
// CCheckZQTUSBApp: the library's application object. It looks through the local device tree
// for a node whose device description is exactly one of the texts under which the instruments
// appear once their USB driver is installed. All texts are in the ANSI code page.

#include "usbcheck/ConfigManagerCalls.h"

#include <string>

class CCheckZQTUSBApp {
public:
    explicit CCheckZQTUSBApp(const ConfigManagerCalls& calls = g_systemConfigManager);

    // 1 when a node with either description exists, trying "VQ Series USB Device" first.
    int CheckDevice();
    // 1 when a node below the root (never the root itself) has exactly this description.
    int SearchDevice(const std::string& strDescription);

    // The machine the configuration manager is asked about: always null, the local computer.
    HMACHINE m_hMachine = nullptr;

private:
    // Depth-first in pre-order over the node, its subtree and the siblings that follow it.
    int findDevNode(DEVINST dnDevInst, const std::string& strDescription);
    // The property as text, "Unknown Device" when it cannot be read into 460 bytes.
    std::string getDeviceDescription(DEVINST dnDevInst, ULONG ulProperty);

    const ConfigManagerCalls& m_calls;
};
