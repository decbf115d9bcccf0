// The leak checker's settings of a sanitized bilm, so that the debug build's
// bilm runs clean as a user types it, without the environment the test
// presets give their programs: the Mesa suppressions, and no interception of
// the thread-local block look-up (why: the end of the suppressions file).
// Options set in LSAN_OPTIONS are read after these and win.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_options()
{
    return "suppressions=" ORVEX_LSAN_SUPPRESSIONS ":print_suppressions=0:intercept_tls_get_addr=0";
}
#endif
