// Sanitizer builds: LeakSanitizer skips Mesa's own allocations (lsan.supp).
extern "C" const char* __lsan_default_options() { return GB_LSAN_OPTIONS; }
