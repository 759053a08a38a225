/*
 * Feeds each libFuzzer input to FuzzPrintSetting, where a broken promise aborts the process.
 */
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzPrintSetting(data, size);
    return 0;
}
