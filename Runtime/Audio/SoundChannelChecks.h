#pragma once

// The two checks every audio operation makes: that it runs on the main
// thread, and what a kit call answered.

#include <cstdint>

// False after logging "Function %s may only be called from main thread!"
// with the signature when the caller is not the main thread; the caller
// then refuses the operation.
bool EnsureMainThread(const char* signature);

// A kit result other than success is logged as an error naming the source
// file, the line, the failing call as written and the kit's text for the
// result; the result is handed back.
int CheckKitCall(int result, const char* file, int32_t line, const char* expression);

#define ORVEX_CHECK_KIT_CALL(file, result, expression) CheckKitCall((result), (file), __LINE__, (expression))
