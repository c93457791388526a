#pragma once

// The one line a drawing step or rule gives to whoever watches the walk: that it ran, named
// by the function it stands in, and for a rule that answers, its answer. Unwatched, it is a
// test of a null pointer.

#include "watch/uWalkWatcher.h"

#include <source_location>
#include <string_view>

// "DrawWindow" out of "void DrawWindow(TCanvas&, const TWindow&)".
constexpr std::string_view FunctionName(std::string_view signature)
{
    signature = signature.substr(0, signature.find('('));
    const auto start = signature.find_last_of(" :");
    return start == std::string_view::npos ? signature : signature.substr(start + 1);
}

template <class TObject>
void Watched(const TObject& object,
             const std::source_location& where = std::source_location::current())
{
    if (TWalkWatcher* const watcher = WalkWatcher())
        watcher->StepTaken(FunctionName(where.function_name()), object);
}

// For a rule that answers: tells the answer, and gives it back.
inline bool Watched(const THoleStopper& element, bool answer,
                    const std::source_location& where = std::source_location::current())
{
    if (TWalkWatcher* const watcher = WalkWatcher())
        watcher->QuestionAnswered(FunctionName(where.function_name()), element, answer);
    return answer;
}
