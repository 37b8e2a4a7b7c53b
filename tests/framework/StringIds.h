/*
 * Resource IDs for the string-loading test; 999 must have no string.
 */
#pragma once

#define IDS_TEST_TEXT 101
#define IDS_TEST_MISSING 999
