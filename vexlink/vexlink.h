/* vexlink: the instrument communication library (vexlink.dll).
 *
 * Every function has C linkage and the __cdecl convention, so the exports carry their plain
 * names ("VxlSend") and a static library defining the same functions (vexlink_fake) can take
 * the import library's place at link time. The declarations are deliberately not dllimport:
 * callers reach the DLL through the import library's thunks.
 *
 * Every function returns 0 on success or one of the VXL_ERR_ codes below, which
 * VxlGetLastError also reports. Wire formats, addresses and units: vexlink/README.md. */
#ifndef VEXLINK_VEXLINK_H
#define VEXLINK_VEXLINK_H

#ifdef __cplusplus
extern "C" {
#endif

#define VXLAPI __cdecl

/* Wire codes: the first argument of VxlInitialize and VxlSearchDevices. */
#define VXL_WIRE_GPIB        1
#define VXL_WIRE_RS232       2
#define VXL_WIRE_ETHER_LOGIN 4
#define VXL_WIRE_USBTMC      7
#define VXL_WIRE_ETHER       8

/* Terminator codes: the second argument of VxlSetTerm. */
#define VXL_TERM_CR   1
#define VXL_TERM_LF   2
#define VXL_TERM_CRLF 3

/* Timeouts are counted in units of 100 ms (VxlSetTimeout). */
#define VXL_TIMEOUT_UNIT_MS 100
#define VXL_TIMEOUT_MAX     36000

/* Size of one entry of a VxlSearchDevices list, and the most entries a list holds. */
#define VXL_ADDRESS_SIZE 64
#define VXL_LIST_MAX     127

/* Result and last-error codes. */
#define VXL_OK              0
#define VXL_ERR_PARAM       1  /* NULL pointer, size or code out of range */
#define VXL_ERR_BAD_ID      2  /* the id names no open connection */
#define VXL_ERR_ADDRESS     3  /* the address text does not have the wire's form */
#define VXL_ERR_WIRE        4  /* unknown wire code, or an operation the wire does not have */
#define VXL_ERR_CONNECT     5  /* the instrument could not be reached or opened */
#define VXL_ERR_LOGIN       6  /* the login exchange failed or was refused */
#define VXL_ERR_TIMEOUT     7  /* the operation did not complete within the timeout */
#define VXL_ERR_CLOSED      8  /* the instrument closed the connection */
#define VXL_ERR_IO          9  /* the system refused to send or receive */
#define VXL_ERR_OVERFLOW    10 /* the answer was longer than the buffer; it was discarded */
#define VXL_ERR_PROTOCOL    11 /* malformed block header, or no terminator after a block */
#define VXL_ERR_SEQUENCE    12 /* block data asked for without a block header first */
#define VXL_ERR_NO_VISA     13 /* no VISA library (visa32.dll) on this system */
#define VXL_ERR_VISA        14 /* the VISA library reported an error */
#define VXL_ERR_TOO_MANY    15 /* too many open connections */
#define VXL_ERR_RESOURCES   16 /* the system is out of memory or handles */

int VXLAPI VxlInitialize(int wire, const char* address, int* id);
int VXLAPI VxlFinish(int id);
int VXLAPI VxlSetTerm(int id, int term, int eoi);
int VXLAPI VxlSetTimeout(int id, int timeout);
int VXLAPI VxlSetRen(int id, int remote);
int VXLAPI VxlSend(int id, const char* command);
int VXLAPI VxlReceive(int id, char* buffer, int size, int* count);
int VXLAPI VxlReceiveBlockHeader(int id, int* length);
int VXLAPI VxlReceiveBlockData(int id, char* buffer, int requested, int* read, int* end);
int VXLAPI VxlSearchDevices(int wire, char (*list)[VXL_ADDRESS_SIZE], int max, int* count, void* reserved);
int VXLAPI VxlGetLastError(int id);
int VXLAPI VxlEncodeSerialNumber(char* address, int size, const char* serial);
int VXLAPI VxlDecodeSerialNumber(char* serial, int size, const char* address);

#ifdef __cplusplus
}
#endif

#endif
