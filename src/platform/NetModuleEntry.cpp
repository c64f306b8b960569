// The network module's entry point (libtonequill_net.so); DeferredHttp.cpp loads it.

#include "platform/QtHttp.h"

extern "C" Q_DECL_EXPORT platform::Http* tonequill_make_http()
{
    return new platform::QtHttp;
}
