// Device search: which addresses answer on a wire.
//
// Ethernet probes only the addresses named in the library's settings, vexlink.ini beside
// vexlink.dll:
//   [Ethernet]
//   Probe1=127.0.0.1        dotted IPv4 addresses, Probe1..Probe127, read up to the first gap;
//   Probe2=192.168.0.20     without any, 127.0.0.1 alone is probed
//   ProbeTimeout=5          time allowed to connect, in units of 100 ms (1..100, default 5)
//   ProbePort=5025          the port probed on every address (default 5025)
// An address is listed when it accepts a TCP connection on that port; nothing is sent, and no
// broadcast or unlisted address is ever tried. USB-TMC lists the USB instruments VISA knows.
#pragma once

#include <string>
#include <vector>

namespace vxl {

int SearchDevices(int wire, int max, std::vector<std::string>* addresses);

} // namespace vxl
