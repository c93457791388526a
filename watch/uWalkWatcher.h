#pragma once

// What the code that decides inside a walk tells whoever watches the walk (--trace, --step),
// when someone does.
//
// The pattern's classes hold no watcher: a tool that watches sets itself as the walks'
// watcher with a TWatchingWalks for as long as it watches, and the few places where a walk
// decides or visits (a single-entry visitor's class test, the drawing steps and rules, the
// model's Accepts, Gableton3's walk) ask for it. When no one watches, that is a test of one null
// pointer.

#include <functional>
#include <string_view>
#include <typeinfo>

class THouse;
class THoleStopper;
struct TFieldsReader; // watch/uVisitorFields.h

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

    // A walk and each visit it makes, as the model's Accepts and Gableton3's Walk run them
    // (watch/uWatchedVisit.h): the watcher runs them, so that it sees each start, end or
    // fail, and reads the visitor's fields around each.
    struct TVisitorSeen
    {
        const std::type_info& Class; // the visitor's own class
        const void* Object;          // the visitor itself, as that class
        const TFieldsReader* Fields; // read as its class declares; null where only its base
                                     // was known, for the watcher to find by its class
    };
    struct TVisitSeen
    {
        const THouse* House;         // the house visited, or null
        const THoleStopper* Element; // the window or door visited, or null
        std::string_view Caller;     // what called the visit: "TWindow.Accept", "std::visit"
        std::string_view Visit;      // the visit: "VisitWindow", "Visit", "operator()(TWindow&)"
    };
    virtual void WalkRuns(const THouse& house, std::string_view walk, const TVisitorSeen& visitor,
                          const std::function<void()>& run) = 0;
    virtual void VisitRuns(const TVisitSeen& visit, const TVisitorSeen& visitor,
                           const std::function<void()>& run) = 0;
    // What such a visit returned, when it is a number or text: told before the visit ends.
    virtual void VisitReturned(std::string_view value) = 0;

protected:
    ~TWalkWatcher() = default;
};

// Makes the watcher the walks' watcher while this lives; the one before comes back after.
class TWatchingWalks
{
public:
    explicit TWatchingWalks(TWalkWatcher& watcher) : Before(Now) { Now = &watcher; }
    ~TWatchingWalks() { Now = Before; }
    TWatchingWalks(const TWatchingWalks&) = delete;
    TWatchingWalks& operator=(const TWatchingWalks&) = delete;

    static TWalkWatcher* Current() { return Now; }

private:
    static inline TWalkWatcher* Now = nullptr; // set only here, around a tool's own watching
    TWalkWatcher* const Before;
};

// Whoever watches the walks now, or null.
inline TWalkWatcher* WalkWatcher()
{
    return TWatchingWalks::Current();
}
