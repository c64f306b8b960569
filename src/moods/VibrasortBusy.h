#pragma once
// Marks one of the mood window's commands as running. A close that arrives meanwhile runs the
// closing steps at once, but the window itself goes only when the last command has returned.

#include "moods/FrmVibrasort.h"

class VibrasortBusy {
public:
    explicit VibrasortBusy(FrmVibrasort& window) : window_(window) { ++window_.busy_; }
    ~VibrasortBusy()
    {
        if (--window_.busy_ == 0 && window_.closed_)
            window_.deleteLater();
    }
    VibrasortBusy(const VibrasortBusy&) = delete;
    VibrasortBusy& operator=(const VibrasortBusy&) = delete;

private:
    FrmVibrasort& window_;
};

template <class F>
void FrmVibrasort::guarded(F&& command)
{
    const VibrasortBusy busy(*this);
    command();
}
