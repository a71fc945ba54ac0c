// The library is built without exceptions and nothing in it throws, but the
// statically linked C++ runtime's text-to-number conversion still names the
// C++ personality routine in its unwind tables. This one, which no unwinding
// ever reaches, keeps the runtime's exception support out of the library:
// its emergency pool and its per-thread globals, with a TLS slot of their
// own, would be left behind at every unload. Finding no handler and
// no cleanup is what the runtime's would find there anyway.
#if defined(__SEH__)
#include <windows.h>

extern "C" EXCEPTION_DISPOSITION __gxx_personality_seh0(PEXCEPTION_RECORD, void*, PCONTEXT, void*) {
    return ExceptionContinueSearch;
}
#else
#include <unwind.h>

extern "C" _Unwind_Reason_Code __gxx_personality_v0(int, _Unwind_Action, _Unwind_Exception_Class, _Unwind_Exception*,
                                                    _Unwind_Context*) {
    return _URC_CONTINUE_UNWIND;
}
#endif
