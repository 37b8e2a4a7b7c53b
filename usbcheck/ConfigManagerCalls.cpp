/*
 * Fills the default call table, whose entries must follow the struct's member order.
 */
#include "usbcheck/ConfigManagerCalls.h"

const ConfigManagerCalls g_systemConfigManager = {
    CM_Locate_DevNode_ExA,
    CM_Get_Child_Ex,
    CM_Get_Sibling_Ex,
    CM_Get_DevNode_Registry_Property_ExA,
    CM_Disconnect_Machine,
};
