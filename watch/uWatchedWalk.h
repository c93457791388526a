#pragma once

// Gableton3's walk as a tool watching it sees it: the visitor wrapped in one more visitor
// (a decorator) that hands the watcher each visit to run, so that it sees the visit arrive,
// end or fail. Only a watched walk comes this way; its visitor is still whatever class the
// walk was given, so what it does and returns is its own. Its class is known here, so its
// fields are read as it declares them (watch/uVisitorFields.h).

#include "house/uHouse.h"
#include "uPattern.h"
#include "watch/uVisitorFields.h"
#include "watch/uWalkWatcher.h"

#include <optional>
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

template <class TVisitor> class TWatchedVisitor
{
public:
    TWatchedVisitor(TVisitor& visitor, TWalkWatcher& watcher)
        : Visitor(visitor), Watcher(watcher), Reader(FieldsReaderOf<void>(visitor))
    {
    }

    // One overload for each kind, as any visitor: a kind added to THouseElement is refused
    // here until it is watched too.
    decltype(auto) operator()(THouse& house)
    {
        return Run(house, {&house, nullptr, "operator()(THouse&)"});
    }
    decltype(auto) operator()(TWindow& window)
    {
        return Run(window, {nullptr, &window, "operator()(TWindow&)"});
    }
    decltype(auto) operator()(TDoor& door)
    {
        return Run(door, {nullptr, &door, "operator()(TDoor&)"});
    }

private:
    template <class TKind> auto Run(TKind& kind, const TWalkWatcher::TVisitRun& visit)
    {
        using TResult = decltype(Visitor(kind));
        if constexpr (std::is_void_v<TResult>) {
            Watcher.VisitRuns(visit, typeid(TVisitor), Reader, [&] { Visitor(kind); });
        } else {
            std::optional<TResult> result;
            Watcher.VisitRuns(visit, typeid(TVisitor), Reader, [&] {
                result.emplace(Visitor(kind));
                if (const std::optional<std::string> told = Told(*result))
                    Watcher.VisitReturned(*told);
            });
            return std::move(*result);
        }
    }

    TVisitor& Visitor;
    TWalkWatcher& Watcher;
    const TFieldsReader Reader;
};

template <class TVisitor> auto WatchedWalk(THouse& house, TVisitor& visitor, TWalkWatcher& watcher)
{
    TWatchedVisitor<TVisitor> watched(visitor, watcher);
    const TFieldsReader fields = FieldsReaderOf<void>(visitor);
    using TResult = decltype(WalkEach(house, watched));
    if constexpr (std::is_void_v<TResult>) {
        watcher.WalkRuns(house, "Walk", typeid(TVisitor), fields,
                         [&] { WalkEach(house, watched); });
    } else {
        std::optional<TResult> results;
        watcher.WalkRuns(house, "Walk", typeid(TVisitor), fields,
                         [&] { results.emplace(WalkEach(house, watched)); });
        return std::move(*results);
    }
}
