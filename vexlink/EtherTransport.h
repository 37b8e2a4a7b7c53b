// Ethernet wires: TCP to the instrument's SCPI socket (wire 8), and the same after the login
// exchange of vexlink/Login.h (wire 4).
//
// - Address: "a.b.c.d" or "a.b.c.d:port" (port 5025 when none is given); wire 4:
//   "a.b.c.d:port,user,password".
// - Timeouts: every send and read ends when the timeout in force runs out (what VxlSetTimeout
//   sets); opening, wire 4's connect, greeting, login line and answer included, ends within the
//   3 s a new connection has.
// - Messages leave in one segment each (TCP_NODELAY): no wait for an acknowledgement.
// - Sends and reads are overlapped transfers, waited for in slices (deadline, VxlFinish) and
//   cancelled when given up; nothing is written into a buffer after a call returns.
// - "End" of an answer is its terminator; the peer closing the connection is VXL_ERR_CLOSED.
// - A refused or malformed login, or a peer that cannot prove it knows the password, fails the
//   open with VXL_ERR_LOGIN and closes the socket; the password is used for the digests only and
//   wiped from memory however the open ends.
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
