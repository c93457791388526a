#pragma once

// A walk and each of its visits, run where whoever watches the walks (--trace, --step) can
// see them: the model's Accepts and Gableton3's walk run their visits through these.
// Unwatched, each is the test of a null pointer, then the visit itself. Watched, the watcher
// runs the visit, so that it sees it begin, end or fail; the visitor and the element are the
// very ones the walk was given, so nothing of theirs is lost under a tool.

#include "house/uHouse.h"
#include "watch/uClassName.h"
#include "watch/uVisitorFields.h"
#include "watch/uWalkWatcher.h"
#include "watch/uWatched.h"

#include <functional>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

// What a watcher is told of a value a visit returned: numbers and text, nothing else.
template <class TValue> std::optional<std::string> Told(const TValue& value)
{
    if constexpr (std::is_same_v<TValue, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_arithmetic_v<TValue>)
        return std::to_string(value);
    else if constexpr (std::is_convertible_v<const TValue&, std::string_view>)
        return std::string(std::string_view(value));
    else
        return std::nullopt;
}

namespace watching {

// The visitor as the watcher sees it. Where only the scheme's base class is known (the
// Accepts of Gableton2 and Gableton1), the watcher finds its fields by its class.
template <class TVisitor, class TSee> auto Seen(const TVisitor& visitor, TSee&& see)
{
    if constexpr (std::is_polymorphic_v<TVisitor>) {
        return see(TWalkWatcher::TVisitorSeen{typeid(visitor), dynamic_cast<const void*>(&visitor),
                                              nullptr});
    } else {
        const TFieldsReader fields = FieldsReaderOf<void>(visitor);
        return see(TWalkWatcher::TVisitorSeen{typeid(TVisitor), &visitor, &fields});
    }
}

// Runs run inside the watcher's own run, and gives back what run returned.
template <class TRun, class TWatcherRuns> auto Through(TRun& run, TWatcherRuns&& watcherRuns)
{
    using TResult = decltype(run());
    if constexpr (std::is_void_v<TResult>) {
        watcherRuns([&] { run(); });
    } else {
        std::optional<TResult> result;
        watcherRuns([&] { result.emplace(run()); });
        return std::move(*result);
    }
}

} // namespace watching

// A walk of the house: what the function it stands in is called names it ("Accept", "Walk").
template <class TVisitor, class TRun>
auto WatchedWalk(const THouse& house, const TVisitor& visitor, TRun&& run,
                 const std::source_location& where = std::source_location::current())
{
    TWalkWatcher* const watcher = WalkWatcher();
    if (watcher == nullptr)
        return run();
    return watching::Seen(visitor, [&](const TWalkWatcher::TVisitorSeen& seen) {
        return watching::Through(run, [&](const std::function<void()>& runs) {
            watcher->WalkRuns(house, FunctionName(where.function_name()), seen, runs);
        });
    });
}

// One visit of the house or of an element, called by caller ("std::visit"); a number or a
// text it returns is told too.
template <class TObject, class TVisitor, class TRun>
auto WatchedVisitBy(std::string_view caller, TObject& object, const TVisitor& visitor,
                    std::string_view visit, TRun&& run)
{
    TWalkWatcher* const watcher = WalkWatcher();
    if (watcher == nullptr)
        return run();
    TWalkWatcher::TVisitSeen seen{nullptr, nullptr, caller, visit};
    if constexpr (std::is_base_of_v<THoleStopper, TObject>)
        seen.Element = &object;
    else
        seen.House = &object;
    const auto telling = [&] {
        if constexpr (std::is_void_v<decltype(run())>) {
            run();
        } else {
            auto result = run();
            if (const std::optional<std::string> told = Told(result))
                watcher->VisitReturned(*told);
            return result;
        }
    };
    return watching::Seen(visitor, [&](const TWalkWatcher::TVisitorSeen& visitorSeen) {
        return watching::Through(telling, [&](const std::function<void()>& runs) {
            watcher->VisitRuns(seen, visitorSeen, runs);
        });
    });
}

// One visit, called by the Accept of the object's class as it stands there: "TWindow.Accept"
// in TWindow's, "THoleStopper.Accept" in the one every hole stopper of Gableton1 shares.
template <class TObject, class TVisitor, class TRun>
auto WatchedVisit(TObject& object, const TVisitor& visitor, std::string_view visit, TRun&& run)
{
    if (WalkWatcher() == nullptr)
        return run();
    return WatchedVisitBy(ClassName(typeid(TObject)) + ".Accept", object, visitor, visit, run);
}
