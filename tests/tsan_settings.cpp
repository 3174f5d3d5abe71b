// Linked into every program of the ThreadSanitizer build: the settings it reads at start-up,
// so that the tests and a run by hand see the same. TSAN_OPTIONS still overrides them.
extern "C" const char* __tsan_default_options() {
    // The first report ends the program with status 66, so the test that ran into it fails.
    // Races wholly inside system libraries that are not ours, each with its reason, are in the file.
    return "halt_on_error=1:exitcode=66:second_deadlock_stack=1:suppressions=" TSAN_SUPPRESSIONS;
}
