// The sanitizers' default options, read by their runtimes at start (linked into tests and fuzz targets of the
// sanitizer and fuzz builds only). Options given in the environment still come on top.
extern "C" {

const char* __lsan_default_options() { return "suppressions=" TRUCKGAME_LEAK_SUPPRESSIONS ":print_suppressions=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

}  // extern "C"
