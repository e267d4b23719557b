// Keeps LeakSanitizer's reports to the game's own leaks in programs that load a graphics driver.
#ifdef __SANITIZE_ADDRESS__

/// A driver keeps some memory in its globals for good. Unloading it would make that memory look lost.
extern "C" int dlclose(void* /*library*/) {
    return 0;
}

/// SDL never frees what it learns from a bus that does not answer.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

#endif
