#pragma once

// What the web backend's free functions reach without a form to go by: the application on
// the page, and the answers of a script while one plays the person. Each is set by its
// owner for its own lifetime, as the desktop's application object and event filter are.

#include "Application.h"
#include "Automation.h"

#include <exception>

TApplication* RunningApplication();

struct TPlaying
{
    const TDialogAnswers& Answers;
    std::exception_ptr Failure; // of the first answer that failed, raised again by Press
};
TPlaying* Playing();

// Runs a script's answer; a failure is kept for Press and the box is dismissed.
template <class TAnswer>
bool Answered(TPlaying& playing, TAnswer&& answer) noexcept
{
    try {
        answer(playing.Answers);
        return true;
    } catch (...) {
        if (!playing.Failure)
            playing.Failure = std::current_exception();
        return false;
    }
}

class TPlayingGuard
{
public:
    explicit TPlayingGuard(TPlaying& playing);
    ~TPlayingGuard();
    TPlayingGuard(const TPlayingGuard&) = delete;
    TPlayingGuard& operator=(const TPlayingGuard&) = delete;
};
