// The peer of the start-up benchmark: a module whose entry point does nothing.
extern "C" __attribute__((visibility("default"))) int DllMain(void*, unsigned, void*) { return 1; }
