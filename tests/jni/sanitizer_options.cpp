// This program runs a Java VM, which ASan must leave alone where it breaks nothing of ours.
#if defined(__SANITIZE_ADDRESS__)
#define MERVALO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MERVALO_ASAN 1
#endif
#endif

#ifdef MERVALO_ASAN
// The VM takes deliberate SIGSEGVs (implicit null checks, safepoint polls) and handles them itself; ASan's
// handler would call each one a crash.
extern "C" const char* __asan_default_options() { return "handle_segv=0"; }
// What the VM allocates for itself (through its own allocator) and keeps until the process ends is not a
// leak of ours. Named by the allocator, not by the library: our native method runs under VM frames, and
// its leaks must still be reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:os::malloc\nleak:os::strdup\n"; }
#endif
