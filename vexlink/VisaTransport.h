// USB-TMC (wire 7) and GPIB (wire 1) through the system's VISA library, visa32.dll, loaded when
// first needed. Without it these wires fail with VXL_ERR_NO_VISA; the lookup is tried again on the
// next call, so a library installed later is found without restarting.
//
// - Address, wire 7: a VISA USB resource "USB<board>::<vendor>::<product>::<serial>[::<if>]::INSTR"
//   as VxlSearchDevices lists it, or the text of VxlEncodeSerialNumber, "USB?*::<serial>::INSTR",
//   which opens the one USB instrument with that serial number.
//   Wire 1: the primary address "0".."30", opened as "GPIB0::<n>::INSTR".
// - Timeouts: the VISA timeout is set to what remains of the operation before each transfer. A
//   transfer is not cut in slices (a VISA timeout can abort a USB transfer midway), so finishing
//   an id from another thread waits for a transfer in progress to end.
// - Stale input: after an exchange that did not end cleanly, the next send first clears the
//   device (viClear, used when the library has it), or else reads and drops what comes within
//   50 ms, at most 64 times.
// - The library's own terminator handling is switched off: answers and blocks are framed by
//   vexlink as on every wire. The end flag of VxlSetTerm sets whether END (EOI on GPIB, EOM on
//   USB-TMC) goes with the last byte of a message.
// - Remote enable: VxlSetRen 1 asserts REN and addresses the instrument, 0 sends it go-to-local
//   without releasing other instruments on the bus.
#pragma once

#include "vexlink/Connection.h"

#include <string>
#include <vector>

namespace vxl {

extern const TransportOps kUsbOps;
extern const TransportOps kGpibOps;

// The USB instruments VISA knows, at most `max`; VXL_OK with an empty list when there are none.
int ListUsbInstruments(std::vector<std::string>* resources, int max);

} // namespace vxl
