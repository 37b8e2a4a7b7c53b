// Ethernet wires: TCP to the instrument's SCPI socket (wire 8), and the same after the login
// exchange of vexlink/Login.h (wire 4).
//
// - Address: "a.b.c.d" or "a.b.c.d:port" (port 5025 when none is given); wire 4:
//   "a.b.c.d:port,user,password".
// - Timeouts: the connect, the login (greeting and answer) and every send and read end when the
//   timeout in force runs out (3 s at open, then what VxlSetTimeout sets).
// - Messages leave in one segment each (TCP_NODELAY): no wait for an acknowledgement.
// - "End" of an answer is its terminator; the peer closing the connection is VXL_ERR_CLOSED.
// - A refused or malformed login fails the open with VXL_ERR_LOGIN and closes the socket; the
//   password is used for the digest only and wiped from memory afterwards.
#pragma once

#include "vexlink/Address.h"
#include "vexlink/Connection.h"

#include <vector>

namespace vxl {

extern const TransportOps kEtherOps;
extern const TransportOps kEtherLoginOps;

// Connects to all targets at once and tells which accepted a connection before the time ran out.
// Nothing is sent; each socket is closed again.
std::vector<bool> ProbeTcp(const std::vector<EtherAddress>& targets, int timeoutMs);

} // namespace vxl
