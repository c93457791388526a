#pragma once

// The one line a drawing step or rule gives to the trace: it tells the watcher of the
// house it works on, if there is one, that it ran, named by the function it stands in.
// Without --trace the house has no watcher and this is a test of a null pointer.

#include "house/uHouse.h"
#include "trace/uWalkWatcher.h"

#include <source_location>
#include <string_view>

// "DrawWindow" out of "void DrawWindow(TCanvas&, const TWindow&)".
constexpr std::string_view FunctionName(std::string_view signature)
{
    signature = signature.substr(0, signature.find('('));
    const auto start = signature.find_last_of(" :");
    return start == std::string_view::npos ? signature : signature.substr(start + 1);
}

inline TWalkWatcher* WatcherOf(const THoleStopper& element)
{
    return element.House != nullptr ? element.House->Watcher : nullptr;
}

inline void Watched(const THouse& house,
                    const std::source_location& where = std::source_location::current())
{
    if (house.Watcher != nullptr)
        house.Watcher->StepTaken(FunctionName(where.function_name()), house);
}

inline void Watched(const THoleStopper& element,
                    const std::source_location& where = std::source_location::current())
{
    if (TWalkWatcher* const watcher = WatcherOf(element))
        watcher->StepTaken(FunctionName(where.function_name()), element);
}

// For a rule that answers: tells the answer, and gives it back.
inline bool Watched(const THoleStopper& element, bool answer,
                    const std::source_location& where = std::source_location::current())
{
    if (TWalkWatcher* const watcher = WatcherOf(element))
        watcher->QuestionAnswered(FunctionName(where.function_name()), element, answer);
    return answer;
}
