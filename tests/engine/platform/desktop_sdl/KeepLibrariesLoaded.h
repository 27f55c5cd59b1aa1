#pragma once
// For tests that open a GL context. Mesa unloads its GL driver when the last context and display
// go, and the leak checker cannot name the frames of an unloaded library, so the driver's own
// start-up allocations would escape the Mesa suppressions (scripts/lsan-mesa.supp). Call this
// while a context is open: every library loaded so far is marked as never unloaded.
#include <dlfcn.h>
#include <link.h>

namespace platformtest {

inline void KeepLibrariesLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && *info->dlpi_name)
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

} // namespace platformtest
