// Process-wide objects that other start-up objects use (the shared constants, the shared locks)
// are built before every ordinary global, the application object among them, and destroyed after.
#pragma once

#define VX_BUILT_FIRST __attribute__((init_priority(1000)))
