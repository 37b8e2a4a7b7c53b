/*
 * Checks two basics on the running platform: wide printf formatting with a three-digit exponent,
 * and the creation of a plain top-level window.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <cstdarg>
#include <cwchar>
static std::wstring fmt(const wchar_t* f, ...) {
  va_list a; va_start(a, f); wchar_t b[256]; _vsnwprintf(b, 255, f, a); va_end(a); b[255]=0; return b; }
TEST(Smoke, Msvcrt) { EXPECT_EQ(fmt(L"%e|%s", 1.0, L"wide"), L"1.000000e+000|wide"); }
TEST(Smoke, Window) { HWND h = CreateWindowW(L"STATIC", L"x", WS_OVERLAPPED, 0,0,10,10, nullptr, nullptr, nullptr, nullptr); EXPECT_NE(h, nullptr); DestroyWindow(h); }
