#include "usbcheck/CheckZQTUSBApp.h"

#include <cstring>

namespace {

// The descriptions the instruments' driver gives them, in the order they are tried.
const char* const kDeviceDescriptions[] = {"VQ Series USB Device", "LN series"};

const char kUnknownDevice[] = "Unknown Device";

// A device description is read into this many bytes, terminator included.
constexpr ULONG kDescriptionBytes = 460;

}  // namespace

CCheckZQTUSBApp::CCheckZQTUSBApp(const ConfigManagerCalls& calls)
    : m_calls(calls)
{
}

int CCheckZQTUSBApp::CheckDevice()
{
    for (const char* pszDescription : kDeviceDescriptions) {
        if (SearchDevice(pszDescription) == 1)
            return 1;
    }
    return 0;
}

int CCheckZQTUSBApp::SearchDevice(const std::string& strDescription)
{
    m_hMachine = nullptr;
    int nResult = 0;
    DEVINST dnRoot = 0;
    DEVINST dnFirst = 0;
    if (m_calls.pfnLocateDevNode(&dnRoot, nullptr, CM_LOCATE_DEVNODE_NORMAL, m_hMachine) == CR_SUCCESS &&
        m_calls.pfnGetChild(&dnFirst, dnRoot, 0, m_hMachine) == CR_SUCCESS)
        nResult = findDevNode(dnFirst, strDescription);
    m_calls.pfnDisconnectMachine(m_hMachine);
    return nResult;
}

int CCheckZQTUSBApp::findDevNode(DEVINST dnDevInst, const std::string& strDescription)
{
    // Siblings are walked in this loop and only children recurse, so the stack grows with the
    // depth of the tree, not with its width.
    while (dnDevInst != 0) {
        DEVINST dnNext = 0;
        if (m_calls.pfnGetSibling(&dnNext, dnDevInst, 0, m_hMachine) != CR_SUCCESS)
            dnNext = 0;
        if (getDeviceDescription(dnDevInst, CM_DRP_DEVICEDESC) == strDescription)
            return 1;
        DEVINST dnChild = 0;
        if (m_calls.pfnGetChild(&dnChild, dnDevInst, 0, m_hMachine) == CR_SUCCESS &&
            findDevNode(dnChild, strDescription) == 1)
            return 1;
        dnDevInst = dnNext;
    }
    return 0;
}

std::string CCheckZQTUSBApp::getDeviceDescription(DEVINST dnDevInst, ULONG ulProperty)
{
    char szBuffer[kDescriptionBytes] = {};
    ULONG ulLength = kDescriptionBytes;
    if (m_calls.pfnGetDevNodeRegistryProperty(dnDevInst, ulProperty, nullptr, szBuffer, &ulLength, 0, m_hMachine) !=
        CR_SUCCESS)
        return kUnknownDevice;
    // A stored text need not be terminated: never read past the buffer.
    return std::string(szBuffer, ::strnlen(szBuffer, kDescriptionBytes));
}
