// The sanitizers' default options, read by their runtimes at start (linked into tests and fuzz targets of the
// sanitizer and fuzz builds only). Options given in the environment still come on top.
extern "C" {

const char* __lsan_default_options() { return "suppressions=" TRUCKGAME_LEAK_SUPPRESSIONS ":print_suppressions=0"; }

const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

// Libraries stay loaded to the end in these builds. LeakSanitizer runs at exit and must still see a loaded
// library's globals and name its frames: SDL_Quit unloads Mesa's driver, whose allocations are held by its
// globals, and the check would then report them as leaks of a module without a name that no suppression
// can name.
int dlclose(void*) { return 0; }

}  // extern "C"
