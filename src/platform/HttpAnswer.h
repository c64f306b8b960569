#pragma once
// The common end of every request: one answer, handed on later from the event loop, never from
// inside the call that started the request, and never after the request was destroyed.

#include "platform/Http.h"

#include <QObject>
#include <QTimer>

namespace platform {

template <class Answer>
class HttpAnswer : public HttpRequest {
public:
    explicit HttpAnswer(std::function<void(Answer)> done) : done_(std::move(done)) { timer_.setSingleShot(true); }
    ~HttpAnswer() override { guard_.disconnect(); }

    // The first answer counts; later ones are dropped.
    void finish(Answer answer)
    {
        if (finished_)
            return;
        finished_ = true;
        timer_.stop();
        cleanUp();
        QTimer::singleShot(0, &guard_, [done = done_, answer] { done(answer); });
    }

protected:
    // Lets go of what the request holds, once it has its answer.
    virtual void cleanUp() {}
    QTimer timer_;   // the request's time limit, started by the request
    QObject guard_;  // queued answers die with it

private:
    std::function<void(Answer)> done_;
    bool finished_ = false;
};

}  // namespace platform
