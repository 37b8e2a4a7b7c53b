// Process-wide locks shared by more than one subsystem. They exist for the whole life of the
// process. Where they nest, take them in this order: g_csMeasureQueue, g_csMeasureData,
// g_csDataFile; g_csMeasureQueue, g_csExchange; g_csLog always innermost.
#pragma once

#include "framework/Sync.h"

extern CCriticalSection g_csExchange;      // one command/answer or block exchange with any instrument
extern CCriticalSection g_csMeasureQueue;  // the record queues the measurement thread fills
extern CCriticalSection g_csMeasureData;   // the records and history handed to the windows
extern CCriticalSection g_csDataFile;      // the measurement archive file
extern CCriticalSection g_csLog;           // the log file and its state
