#pragma once

// The trace of a session: what the pattern's code reports as it runs (class tests, drawing
// steps, rules), what the platform reports of the person (presses, choices, answers, error
// boxes), and what the traced house sees of each walk and visit, told to a sink as events.

#include "house/uHouse.h"
#include "platform/Watch.h"
#include "trace/uTraceEvents.h"
#include "watch/uClassName.h"
#include "watch/uWalkWatcher.h"

#include <exception>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

// The class whose Accept a TKind has, its own or the one it inherits, as the type system
// sees it: "THoleStopper.Accept" for a Gableton1 window, "TWindow.Accept" for Gableton2's.
// (Gableton3's elements have none: std::visit hands them on.)
template <class TMember> struct TMemberOf;
template <class TClass, class TResult, class... TArguments>
struct TMemberOf<TResult (TClass::*)(TArguments...)>
{
    using TType = TClass;
};
template <class TKind> std::string AcceptOf()
{
    if constexpr (requires { &TKind::Accept; })
        return ClassName(typeid(typename TMemberOf<decltype(&TKind::Accept)>::TType)) + ".Accept";
    else
        return {};
}

class TTrace final : public TWalkWatcher, public TDesktopWatcher
{
public:
    explicit TTrace(TTraceSink& sink);

    // Names the house's windows and doors by their place, and watches for changes of them.
    void Watch(THouse& house);

    // The Accept that ran on an object of this class: named by the class that declares it
    // for the model's own classes, and no further than "TStranger's Accept" for others.
    static std::string AcceptThatRan(const std::type_info& object);

    std::string NameOf(const THouse& house) const;
    std::string NameOf(const THoleStopper& element) const;

    // One visit, as the traced house's visitor sees it arrive and hands it on.
    struct TVisitCall
    {
        const void* Object;
        std::string Name;
        std::string Accept;
        std::string Visitor;
        std::string Visit;
        const THoleStopper* Element; // when the object is a window or door
        const TFieldsReader* Fields; // the visitor's, read before and after; may be null
    };

    // Runs a walk of the watched house, or one visit, telling its start and its end, also
    // when a failure ends it; the failure is told and passed on. A walk is the house's
    // Accept, or the member named: "Walk" for Gableton3's house. The visitor's fields are
    // told as the walk begins, and each that a visit changed after it.
    template <class TRun>
    void Walk(const std::type_info& visitor, const TFieldsReader& fields, TRun&& run)
    {
        Walk("Accept", visitor, fields, std::forward<TRun>(run));
    }
    template <class TRun>
    void Walk(const std::string& dispatcher, const std::type_info& visitor,
              const TFieldsReader& fields, TRun&& run)
    {
        const TScope scope(*this, BeginWalk(dispatcher, visitor, fields));
        try {
            run();
        } catch (const EAbort&) {
            Abandoning = true; // told as the scope ends
            throw;
        }
    }
    template <class TRun> void Visit(const TVisitCall& call, TRun&& run)
    {
        const TScope scope(*this, BeginVisit(call));
        try {
            run();
        } catch (const std::exception& failure) {
            VisitFailed(failure.what());
            throw;
        }
    }

    // What the pattern's code reports.
    void ClassTested(const std::type_info& asked, bool answer) override;
    void StepTaken(std::string_view step, const THouse& house) override;
    void StepTaken(std::string_view step, const THoleStopper& element) override;
    void QuestionAnswered(std::string_view question, const THoleStopper& element,
                          bool answer) override;
    void WalkRuns(const THouse& house, std::string_view walk, const std::type_info& visitor,
                  const TFieldsReader& fields, const std::function<void()>& run) override;
    void VisitRuns(const TVisitRun& visit, const std::type_info& visitor,
                   const TFieldsReader& fields, const std::function<void()>& run) override;
    void VisitReturned(std::string_view value) override;

    // What the platform reports.
    void Pressed(const TForm& form, std::string_view caption) override;
    void PressEnded() override;
    void ColourChosen(std::optional<TColor> colour) override;
    void Asked(std::string_view question) override;
    void Answered(TModalResult answer) override;
    void ErrorShown(std::string_view text) override;

private:
    struct TFields
    {
        const THoleStopper* Element; // null for the house's own fields
        TMaterial Material;
        TColor Colour;
        int Top, Left, Height, Width;
        bool operator==(const TFields&) const = default;
    };
    struct TWatchedFields
    {
        const THouse* House;         // the house the visit may change, if any
        const THoleStopper* Outside; // the visited hole stopper, when not in its house's lists
    };
    struct TOpenVisit
    {
        const void* Object;
        std::string Visitor;
        TWatchedFields Watched;
        std::vector<TFields> Before;
        const TFieldsReader* Fields;
        TVisitorFields VisitorBefore;
        int ClassTests = 0;
        int Matched = 0;
        bool Failed = false;
        bool ChangesTold = false;
    };
    enum class TOpened
    {
        Walk,
        Visit
    };
    class TScope
    {
    public:
        TScope(TTrace& trace, TOpened opened)
            : Trace(trace), Opened(opened), Unwinding(std::uncaught_exceptions())
        {
        }
        ~TScope() { Trace.End(Opened, std::uncaught_exceptions() > Unwinding); }
        TScope(const TScope&) = delete;
        TScope& operator=(const TScope&) = delete;

    private:
        TTrace& Trace;
        const TOpened Opened;
        const int Unwinding;
    };

    TOpened BeginWalk(const std::string& dispatcher, const std::type_info& visitor,
                      const TFieldsReader& fields);
    TOpened BeginVisit(const TVisitCall& call);
    void VisitFailed(const std::string& message);
    void End(TOpened opened, bool failed);
    void TellChanges(TOpenVisit& visit);
    void TellVisitorChanges(const TOpenVisit& visit, const TVisitorFields& after);
    std::vector<TFields> Fields(const TWatchedFields& watched) const;
    static bool Listed(const THoleStopper& element); // in its house's lists
    bool Ours(const THouse* house) const;
    std::string NameOf(const TFields& fields) const;
    std::string CurrentVisitor() const;
    void Tell(TTraceEvent event);
    TTraceEvent Event(TTraceEvent::TKind kind) const;

    TTraceSink& Sink;
    const THouse* House = nullptr;
    int Depth = 0;
    bool Abandoning = false;
    std::vector<std::string> Windows; // of the presses under way, innermost last
    struct TWalker
    {
        std::string Dispatcher, Visitor;
    };
    std::vector<TWalker> Walkers;   // the walks under way
    std::vector<TOpenVisit> Visits; // under way, innermost last
};
