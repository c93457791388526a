#pragma once

// The trace of a session: what the pattern's code reports as it runs (each walk and visit,
// class tests, drawing steps, rules) and what the platform reports of the person (presses,
// choices, answers, error boxes), told to a sink as events.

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

class TTrace final : public TWalkWatcher, public TDesktopWatcher
{
public:
    // Finds the fields of a visitor that a walk of Gableton2 or Gableton1 brings as its
    // scheme's base class only: its class, and the visitor as that class.
    using TFieldsOfVisitor =
        std::function<TFieldsReader(const std::type_info& visitor, const void* object)>;

    // A visitor whose fields it cannot find is told as one that does not declare them.
    explicit TTrace(TTraceSink& sink, TFieldsOfVisitor fieldsOfVisitor = {});

    // The house whose walks it tells: its parts named by their place, and their fields
    // compared around each visit. Walks of other houses run untold.
    void Watch(const THouse& house);

    // A part of the watched house as the trace names it: "THouse", "TWindow[2]",
    // "TDoor[0].Pane"; a hole stopper outside it by its class.
    std::string NameOf(const THouse& house) const;
    std::string NameOf(const THoleStopper& element) const;

    // What the pattern's code reports.
    void ClassTested(const std::type_info& asked, bool answer) override;
    void StepTaken(std::string_view step, const THouse& house) override;
    void StepTaken(std::string_view step, const THoleStopper& element) override;
    void QuestionAnswered(std::string_view question, const THoleStopper& element,
                          bool answer) override;
    void WalkRuns(const THouse& house, std::string_view walk, const TVisitorSeen& visitor,
                  const std::function<void()>& run) override;
    void VisitRuns(const TVisitSeen& visit, const TVisitorSeen& visitor,
                   const std::function<void()>& run) override;
    void VisitReturned(std::string_view value) override;

    // What the platform reports.
    void Pressed(const TForm& form, std::string_view caption) override;
    void PressEnded() override;
    void ColourChosen(std::optional<TColor> colour) override;
    void Asked(std::string_view question) override;
    void Answered(TModalResult answer) override;
    void ErrorShown(std::string_view text) override;

private:
    // One visit, as it begins.
    struct TVisitCall
    {
        const void* Object;
        std::string Name;
        std::string Accept;
        std::string Visitor;
        std::string Visit;
        const THoleStopper* Element; // when the object is a window or door
        TFieldsReader Fields;        // the visitor's, read before and after
    };
    // Runs a walk of the watched house, or one visit, telling its start and its end, also
    // when a failure ends it; the failure is told and passed on. The visitor's fields are
    // told as the walk begins, and each that a visit changed after it.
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
    template <class TRun> void Visit(TVisitCall call, TRun&& run)
    {
        const TScope scope(*this, BeginVisit(std::move(call)));
        try {
            run();
        } catch (const std::exception& failure) {
            VisitFailed(failure.what());
            throw;
        }
    }

    // One part and its fields, read from it.
    struct TPartFields
    {
        const void* Part;
        std::string Name;
        TVisitorFields Fields;
    };
    struct TOpenVisit
    {
        const void* Object;
        std::string Visitor;
        const THoleStopper* Outside; // the visited hole stopper, when not in the watched house
        std::vector<TPartFields> Before;
        TFieldsReader Fields;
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
    TOpened BeginVisit(TVisitCall call);
    TFieldsReader ReaderOf(const TVisitorSeen& visitor) const;
    std::string PartName(const void* part) const;
    void VisitFailed(const std::string& message);
    void End(TOpened opened, bool failed);
    void TellChanges(TOpenVisit& visit);
    void TellVisitorChanges(const TOpenVisit& visit, const TVisitorFields& after);
    std::vector<TPartFields> Fields(const THoleStopper* outside) const;
    bool Ours(const THouse* house) const;
    std::vector<TPartFields> Parts() const;
    std::string CurrentVisitor() const;
    void Tell(TTraceEvent event);
    TTraceEvent Event(TTraceEvent::TKind kind) const;

    TTraceSink& Sink;
    const TFieldsOfVisitor FieldsOfVisitor;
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
