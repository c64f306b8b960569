#pragma once
// Whether a TCP connection to a host's port opens, without Qt's network library (which is loaded
// only for a download): the name is looked up on a worker thread, so a slow name server never
// holds up the UI thread, then each address is tried in turn with a non-blocking connect. The
// connection is closed as soon as it opens; nothing goes over it.

#include "platform/Http.h"

namespace platform {

// done(true) once a connection opens, done(false) when none opens within timeoutMs (the lookup
// included); delivered as Http::connect delivers.
std::unique_ptr<HttpRequest> testConnection(const QString& host, quint16 port, int timeoutMs,
                                            std::function<void(bool)> done);

}  // namespace platform
