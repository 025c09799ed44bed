// For LeakSanitizer (the sanitizer build): D-Bus, which SDL's video connects to when a
// session is around, keeps process-wide allocations that SDL 2.26 never releases.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
