// The library's one application object and its export.
#include "usbcheck/CheckZQTUSBApp.h"

namespace {

CCheckZQTUSBApp theApp;

}  // namespace

// Exported undecorated at ordinal 1 (CheckZQTUSB.def). It takes no arguments, so callers that
// declare it with the C calling convention and callers that declare it WINAPI both work.
extern "C" int __cdecl CheckZQTUSBDevice()
{
    return theApp.CheckDevice();
}
