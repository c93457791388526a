#pragma once

// What the pattern's code tells a watcher of its walks, when someone watches (--trace).
//
// The model and the visitors never name a watcher's kind: a house has a pointer to one, a
// Gableton1 visitor has one while it walks a watched house, and both are null unless the
// program was asked to trace. The class test (single/uPattern.h) and the drawing steps and
// rules (trace/uWatched.h) report through it as they run, so what the trace says is what ran.

#include <string_view>
#include <typeinfo>

class THouse;
class THoleStopper;

class TWalkWatcher
{
public:
    // A class test of a single-entry visitor: the class it asked for, and the answer.
    virtual void ClassTested(const std::type_info& asked, bool answer) = 0;
    // A drawing step or rule ran on the house or on a window or door.
    virtual void StepTaken(std::string_view step, const THouse& house) = 0;
    virtual void StepTaken(std::string_view step, const THoleStopper& element) = 0;
    // A rule that answers a question about a window or door: IsWooden, CanPaint.
    virtual void QuestionAnswered(std::string_view question, const THoleStopper& element,
                                  bool answer) = 0;

protected:
    ~TWalkWatcher() = default;
};
