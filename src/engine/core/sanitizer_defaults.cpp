// What the address sanitizer assumes in the builds that have it. A setting in ASAN_OPTIONS still comes first.

#if defined(__SANITIZE_ADDRESS__)

/// Its record of the thread-local blocks that libraries make at run time takes the 16 bytes before a block that starts
/// just past a page's start for the C library's header of it. Under this allocator those bytes are another block's,
/// and the leak check then reads far out of bounds and dies, on some layouts of the heap. The blocks lie in the heap,
/// where the leak check finds them anyway.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

#endif
