// RS-232 wire (2) on the Win32 serial API.
//
// - Address: "port,baudcode,parity,handshake", e.g. "1,5,0,2" opens \\.\COM1 at 38400 bit/s.
//   Baud codes: 0 1200, 1 2400, 2 4800, 3 9600, 4 19200, 5 38400, 6 57600, 7 115200.
//   Parity: 0 none, 1 odd, 2 even. Handshake: 0 none, 1 XON/XOFF, 2 RTS/CTS.
//   Always 8 data bits and 1 stop bit.
// - Timeouts: every send and read ends when the timeout in force runs out; a read returns as
//   soon as bytes have arrived.
// - "End" of an answer is its terminator; the wire has no end indicator, and remote enable
//   means nothing on it.
#pragma once

#include "vexlink/Connection.h"

namespace vxl {

extern const TransportOps kSerialOps;

} // namespace vxl
