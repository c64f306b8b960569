#pragma once
// The audio CD device, driven by command strings.

#include <QString>

namespace platform {

class CdAudio {
public:
    virtual ~CdAudio() = default;
    // Runs one command string; returns 0 on success or an error number. The answer goes to
    // reply (when given) only on success; a failed command leaves it as it was.
    virtual int send(const QString& command, QString* reply) = 0;
};

}  // namespace platform
