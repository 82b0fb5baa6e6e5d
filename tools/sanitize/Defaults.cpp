// Linked into every sanitized program, so that one run by hand behaves as it does under CTest.

extern "C" const char* __asan_default_options() { return "handle_abort=1"; }

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

// These keep their configuration for the life of the process, in ways that look like leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\n"
         "leak:libdbus-1\n"
         "leak:libX11\n";
}
