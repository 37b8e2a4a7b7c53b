// A stand-in for the USB check library whose one export answers a fixed number: the program's
// check is tried with a library that says "present" (1) and one that says anything else.
extern "C" __declspec(dllexport) int __cdecl CheckZQTUSBDevice()
{
    return VX_USB_CHECK_ANSWER;
}
