// The sanitizer runtimes ask for these at start-up, before main: the options every sanitized
// program of the project runs with, and where the suppressions live. Options given in the
// environment (ASAN_OPTIONS, ...) still come on top.
#ifndef LURCH_SANITIZER_DIR
#error "LURCH_SANITIZER_DIR names the folder of the suppression files"
#endif

extern "C" {

const char* __asan_default_options() {
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1";
}

const char* __lsan_default_options() {
    return "suppressions=" LURCH_SANITIZER_DIR "/lsan.supp:print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1:suppressions=" LURCH_SANITIZER_DIR "/ubsan.supp";
}

} // extern "C"
