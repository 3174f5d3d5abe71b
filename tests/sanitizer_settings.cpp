// Linked into every program of the sanitizer build: the settings the sanitizers read at
// start-up, so that the tests and a run by hand see the same. The environment variables
// ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still override them.
extern "C" {
const char* __asan_default_options() { return "detect_leaks=1:halt_on_error=1"; }
const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }
// Leaks inside system libraries that are not ours to fix, each with its reason, are in the file.
const char* __lsan_default_options() { return "suppressions=" LSAN_SUPPRESSIONS ":print_suppressions=0"; }
}
