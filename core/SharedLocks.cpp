/*
 * Defines the shared locks at the early start-up priority, so that other globals can lock during
 * construction.
 */
#include "core/SharedLocks.h"

#include "core/StartupOrder.h"

VX_BUILT_FIRST CCriticalSection g_csExchange;
VX_BUILT_FIRST CCriticalSection g_csMeasureQueue;
VX_BUILT_FIRST CCriticalSection g_csMeasureData;
VX_BUILT_FIRST CCriticalSection g_csDataFile;
VX_BUILT_FIRST CCriticalSection g_csLog;
