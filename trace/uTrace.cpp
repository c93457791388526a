/*
 * Turns presses, walks, visits, class tests and steps into TTraceEvent values and tells each to
 * the sink as it happens. Windows, Walkers and Visits are stacks of what is open and Depth counts
 * their entries, so a beginning needs its matching end, innermost first. BeginVisit copies the
 * fields a visit could change, and End or VisitFailed compares the copy with the fields as they
 * are then. WalkRuns, VisitRuns and the step methods hear of other houses too and tell only of the
 * one given to Watch.
 */
#include "uTrace.h"

#include "watch/uVisitorFields.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

std::string MaterialName(TMaterial material)
{
    return material == TMaterial::maWood ? "maWood" : "maPlastic";
}

std::string AnswerName(TModalResult answer)
{
    // There is no default, so a compiler that checks switches over enums can point out a new
    // TModalResult value left unhandled.
    switch (answer) {
    case TModalResult::mrYes:
        return "Yes";
    case TModalResult::mrNo:
        return "No";
    case TModalResult::mrNone:
        break;
    }
    return "none";
}

} // namespace

TTrace::TTrace(TTraceSink& sink) : Sink(sink) {}

// The trace keeps one house and does not own it: a later call replaces the earlier house, whose
// steps are then no longer told.
void TTrace::Watch(THouse& house)
{
    House = &house;
}

// The types are compared exactly, so a class derived from one of these four falls through to the
// text made from its own name. That is why the traced houses ask with typeid(THouse) and not with
// their own type.
std::string TTrace::AcceptThatRan(const std::type_info& object)
{
    if (object == typeid(THouse))
        return AcceptOf<THouse>();
    if (object == typeid(TWindow))
        return AcceptOf<TWindow>();
    if (object == typeid(TDoor))
        return AcceptOf<TDoor>();
    if (object == typeid(THoleStopper))
        return AcceptOf<THoleStopper>();
    return ClassName(object) + "'s Accept";
}

void TTrace::WalkRuns(const THouse& house, std::string_view walk, const std::type_info& visitor,
                      const TFieldsReader& fields, const std::function<void()>& run)
{
    // Another house's walk must still run; it is just not told.
    if (Ours(&house))
        Walk(std::string(walk), visitor, fields, run);
    else
        run();
}

// Either House or Element must be set, as Element is dereferenced when House is null. An element
// that stands in no house belongs to no trace, so its visit runs untold.
void TTrace::VisitRuns(const TVisitRun& visit, const std::type_info& visitor,
                       const TFieldsReader& fields, const std::function<void()>& run)
{
    if (!Ours(visit.House != nullptr ? visit.House : visit.Element->House)) {
        run();
        return;
    }
    const std::string name = visit.House != nullptr ? NameOf(*visit.House) : NameOf(*visit.Element);
    // Both branches are cast so that the conditional has one type, and the result is the plain
    // address StepTaken compares with.
    const void* const object = visit.House != nullptr ? static_cast<const void*>(visit.House)
                                                      : static_cast<const void*>(visit.Element);
    Visit({object, name, "std::visit", ClassName(visitor), std::string(visit.Visit), visit.Element,
           &fields},
          run);
}

void TTrace::VisitReturned(std::string_view value)
{
    if (Visits.empty())
        return; // no visit of this trace's house is running
    TTraceEvent event = Event(TTraceEvent::TKind::Returned);
    event.Text = value;
    event.Visitor = Visits.back().Visitor;
    Tell(std::move(event));
}

std::string TTrace::NameOf(const THouse&) const
{
    return "THouse";
}

// An element can point to a house that does not hold it in either list. BeginVisit uses this
// answer to watch such an element separately, since going through the house's lists would miss it.
bool TTrace::Listed(const THoleStopper& element)
{
    const THouse* house = element.House;
    if (house == nullptr)
        return false;
    const auto is = [&](const auto& held) { return held.get() == &element; };
    return std::any_of(house->WindowList.begin(), house->WindowList.end(), is) ||
           std::any_of(house->DoorList.begin(), house->DoorList.end(), is);
}

// Windows and doors are numbered separately from 0, so the second window is TWindow[1] and the
// first door TDoor[0]. The index is looked up at each call and follows the lists as they are now.
// An element found in neither list gets its class name alone.
std::string TTrace::NameOf(const THoleStopper& element) const
{
    const std::string kind = ClassName(typeid(element));
    if (const THouse* house = element.House) {
        for (std::size_t i = 0; i < house->WindowList.size(); ++i)
            if (house->WindowList[i].get() == &element)
                return kind + "[" + std::to_string(i) + "]";
        for (std::size_t i = 0; i < house->DoorList.size(); ++i)
            if (house->DoorList[i].get() == &element)
                return kind + "[" + std::to_string(i) + "]";
    }
    return kind;
}

std::string TTrace::NameOf(const TFields& fields) const
{
    // A row of fields without an element is the house's own row.
    return fields.Element != nullptr ? NameOf(*fields.Element) : "THouse";
}

// The event takes the Depth of this moment. Callers make a beginning before raising Depth and an
// end after lowering it, so the two line up: a press at 0, its walk at 1, a visit at 2 and that
// visit's changes at 3.
TTraceEvent TTrace::Event(TTraceEvent::TKind kind) const
{
    TTraceEvent event{};
    event.Kind = kind;
    event.Depth = Depth;
    if (!Windows.empty())
        event.Window = Windows.back();
    return event;
}

void TTrace::Tell(TTraceEvent event)
{
    // The sink runs inside this call and may hold it up or throw, as TStepper does before a visit.
    Sink.Tell(event);
}

std::string TTrace::CurrentVisitor() const
{
    return Visits.empty() ? std::string() : Visits.back().Visitor;
}

// Every field a visit could change: the house's and those of each of its windows and
// doors, and of the visited hole stopper if it stands in no house.
std::vector<TTrace::TFields> TTrace::Fields(const TWatchedFields& watched) const
{
    // The order is fixed: house, windows, doors, then the outside element. TellChanges pairs the
    // rows of two such lists by position and depends on it.
    std::vector<TFields> fields;
    const auto add = [&](const THoleStopper& e) {
        fields.push_back({&e, e.Material, e.Colour, e.Top, e.Left, e.Height, e.Width});
    };
    if (const THouse* house = watched.House) {
        // A house row has no material or colour; the constants fill the places and compare equal
        // both times.
        fields.push_back(
            {nullptr, TMaterial::maWood, 0, house->Top, house->Left, house->Height, house->Width});
        for (const auto& window : house->WindowList)
            add(*window);
        for (const auto& door : house->DoorList)
            add(*door);
    }
    if (watched.Outside != nullptr)
        add(*watched.Outside);
    return fields;
}

TTrace::TOpened TTrace::BeginWalk(const std::string& dispatcher, const std::type_info& visitor,
                                  const TFieldsReader& fields)
{
    TTraceEvent event = Event(TTraceEvent::TKind::WalkBegins);
    event.Object = "THouse";
    event.Accept = dispatcher;
    event.Visitor = ClassName(visitor);
    event.Fields = fields();
    event.FieldsDeclared = fields.Declared;
    // The walker is kept until End, which takes the names for the closing event from here.
    Walkers.push_back({event.Accept, event.Visitor});
    // The name and the fields are copied before the event is moved into Tell, because the second
    // event below needs them.
    const std::string walker = event.Visitor;
    TVisitorFields start = event.Fields;
    Tell(std::move(event));
    ++Depth;
    // A visitor that holds data it does not declare is told as such, so that it is noticed.
    if (!start.empty() || !fields.Declared) {
        TTraceEvent told = Event(TTraceEvent::TKind::VisitorFields);
        told.Visitor = walker;
        told.Fields = std::move(start);
        told.FieldsDeclared = fields.Declared;
        Tell(std::move(told));
    }
    return TOpened::Walk;
}

// The order matters. The sink hears of the visit before Depth or Visits change, so an exception
// from it, such as the stepper's EAbort, leaves no half-opened visit behind. The fields are copied
// after that, so what changes while the sink holds the visit back is not counted as the visit's
// doing.
TTrace::TOpened TTrace::BeginVisit(const TVisitCall& call)
{
    TTraceEvent event = Event(TTraceEvent::TKind::VisitBegins);
    event.Object = call.Name;
    event.Accept = call.Accept;
    event.Visitor = call.Visitor;
    event.Visit = call.Visit;
    Tell(std::move(event));
    ++Depth;
    // The trace's own house is watched by default. An element's house takes its place, and an
    // element missing from its house's lists is watched as well, on its own.
    TWatchedFields watched{House, nullptr};
    if (call.Element != nullptr) {
        if (call.Element->House != nullptr)
            watched.House = call.Element->House;
        if (!Listed(*call.Element))
            watched.Outside = call.Element;
    }
    Visits.push_back({call.Object, call.Visitor, watched, Fields(watched), call.Fields,
                      call.Fields != nullptr ? (*call.Fields)() : TVisitorFields{}});
    return TOpened::Visit;
}

void TTrace::TellChanges(TOpenVisit& visit)
{
    // A failing visit comes here twice, from VisitFailed and again from End; the flag keeps its
    // changes from being told a second time.
    if (visit.ChangesTold)
        return;
    visit.ChangesTold = true;
    const std::vector<TFields> after = Fields(visit.Watched);
    // Rows are matched by index, so the lists must keep their order during a visit. If their
    // lengths differ, the extra rows are not compared.
    for (std::size_t i = 0; i < visit.Before.size() && i < after.size(); ++i) {
        const TFields& was = visit.Before[i];
        const TFields& now = after[i];
        if (was == now)
            continue;
        const auto change = [&](const char* field, std::string before, std::string after) {
            // The row differs somewhere, yet most calls below may be for equal fields and end
            // here. If just Left went from 10 to 20, one event is told, with Before 10 and After
            // 20.
            if (before == after)
                return;
            TTraceEvent event = Event(TTraceEvent::TKind::Change);
            event.Object = NameOf(now);
            event.Text = field;
            event.Before = std::move(before);
            event.After = std::move(after);
            Tell(std::move(event));
        };
        if (now.Element != nullptr) {
            change("Material", MaterialName(was.Material), MaterialName(now.Material));
            change("Colour", ColourText(was.Colour), ColourText(now.Colour));
        }
        change("Top", std::to_string(was.Top), std::to_string(now.Top));
        change("Left", std::to_string(was.Left), std::to_string(now.Left));
        change("Height", std::to_string(was.Height), std::to_string(now.Height));
        change("Width", std::to_string(was.Width), std::to_string(now.Width));
    }
    // The visitor's own fields come after those of the house and its elements.
    if (visit.Fields != nullptr)
        TellVisitorChanges(visit, (*visit.Fields)());
}

// Each field of the visitor whose value is not what it was before the visit, in the order
// the visitor declares them.
void TTrace::TellVisitorChanges(const TOpenVisit& visit, const TVisitorFields& after)
{
    for (const TVisitorField& now : after) {
        const auto was = std::find_if(visit.VisitorBefore.begin(), visit.VisitorBefore.end(),
                                      [&](const TVisitorField& f) { return f.Name == now.Name; });
        // A field with no namesake from before the visit has nothing to be compared with and is
        // passed over.
        if (was == visit.VisitorBefore.end() || was->Value == now.Value)
            continue;
        TTraceEvent event = Event(TTraceEvent::TKind::VisitorChange);
        event.Visitor = visit.Visitor;
        event.Text = now.Name;
        event.Before = was->Value;
        event.After = now.Value;
        Tell(std::move(event));
    }
}

// A visit must be open. Its changes are told before the failure, so the sink learns what was done
// up to then. The visit stays on the stack for End to close, and Failed makes End report it as
// failed even if its own argument says otherwise.
void TTrace::VisitFailed(const std::string& message)
{
    TOpenVisit& visit = Visits.back();
    TellChanges(visit);
    visit.Failed = true;
    TTraceEvent event = Event(TTraceEvent::TKind::Failure);
    event.Text = message;
    event.Visitor = visit.Visitor;
    Tell(std::move(event));
}

void TTrace::End(TOpened opened, bool failed)
{
    if (opened == TOpened::Visit) {
        TOpenVisit& visit = Visits.back();
        TellChanges(visit);
        failed = failed || visit.Failed;
        // Told when the visit asked about classes and no answer was yes: two tests with no match
        // are told, while a visit with no tests at all is not. A failed visit is left out, since
        // it may have stopped before the test that would have matched.
        if (!failed && visit.ClassTests > 0 && visit.Matched == 0) {
            TTraceEvent event = Event(TTraceEvent::TKind::NoClassTestMatched);
            event.Visitor = visit.Visitor;
            Tell(std::move(event));
        }
        // The name and the fields are taken out first, because pop_back destroys the entry that
        // visit refers to.
        const std::string visitor = visit.Visitor;
        TVisitorFields fields = visit.Fields != nullptr ? (*visit.Fields)() : TVisitorFields{};
        Visits.pop_back();
        --Depth;
        TTraceEvent event = Event(TTraceEvent::TKind::VisitEnds);
        event.Visitor = visitor;
        event.Failed = failed;
        event.Fields = std::move(fields);
        Tell(std::move(event));
        return;
    }
    // A walk closes in the same way: Depth goes down before the event is made, and the names are
    // read before the entry is popped.
    --Depth;
    TTraceEvent event = Event(TTraceEvent::TKind::WalkEnds);
    event.Object = "THouse";
    event.Accept = Walkers.back().Dispatcher;
    event.Visitor = Walkers.back().Visitor;
    event.Failed = failed;
    // The flag is read and cleared in one step, so it marks this walk's end and does not carry
    // over to the next.
    event.Abandoned = std::exchange(Abandoning, false);
    Walkers.pop_back();
    Tell(std::move(event));
}

// Whoever watches the walks hears of every house's; this trace tells those of its own house
// only, and of class tests only while it traces a walk or a visit.
bool TTrace::Ours(const THouse* house) const
{
    // The null test matters before Watch has been called: House is then no house either, and an
    // element standing in none would otherwise count as ours.
    return house != nullptr && house == House;
}

void TTrace::ClassTested(const std::type_info& asked, bool answer)
{
    if (Walkers.empty() && Visits.empty())
        return;
    // The counts go to the innermost visit, where End reads them. A test made in a walk but
    // between visits is told without being counted.
    if (!Visits.empty()) {
        ++Visits.back().ClassTests;
        Visits.back().Matched += answer ? 1 : 0;
    }
    TTraceEvent event = Event(TTraceEvent::TKind::ClassTest);
    event.Text = ClassName(asked);
    event.Answer = answer;
    event.Visitor = CurrentVisitor();
    Tell(std::move(event));
}

void TTrace::StepTaken(std::string_view step, const THouse& house)
{
    if (!Ours(&house))
        return;
    TTraceEvent event = Event(TTraceEvent::TKind::Step);
    event.Text = step;
    event.Visitor = CurrentVisitor();
    // The object is named only when the step concerns something other than the object being
    // visited. During a visit to the house, a step on its second window carries TWindow[1], while
    // a step on the house leaves Object empty.
    if (Visits.empty() || Visits.back().Object != static_cast<const void*>(&house))
        event.Object = NameOf(house);
    Tell(std::move(event));
}

void TTrace::StepTaken(std::string_view step, const THoleStopper& element)
{
    // An element without a house is not ours, so its steps go untold.
    if (!Ours(element.House))
        return;
    TTraceEvent event = Event(TTraceEvent::TKind::Step);
    event.Text = step;
    event.Visitor = CurrentVisitor();
    if (Visits.empty() || Visits.back().Object != static_cast<const void*>(&element))
        event.Object = NameOf(element);
    Tell(std::move(event));
}

void TTrace::QuestionAnswered(std::string_view question, const THoleStopper& element, bool answer)
{
    if (!Ours(element.House))
        return;
    // A question the code asks of an element is told as a Step with its answer; the Question kind
    // is for what Asked reports.
    TTraceEvent event = Event(TTraceEvent::TKind::Step);
    event.Text = question;
    event.Answer = answer;
    event.Visitor = CurrentVisitor();
    if (Visits.empty() || Visits.back().Object != static_cast<const void*>(&element))
        event.Object = NameOf(element);
    Tell(std::move(event));
}

void TTrace::Pressed(const TForm& form, std::string_view caption)
{
    // The window is pushed before the event is made, so the press already carries its own window's
    // name.
    Windows.push_back(ClassName(typeid(form)));
    TTraceEvent event = Event(TTraceEvent::TKind::Press);
    event.Text = caption;
    Tell(std::move(event));
    ++Depth;
}

void TTrace::PressEnded()
{
    --Depth;
    // The window is popped only after this event, which still has to carry its name; Depth is back
    // at the level of the press.
    Tell(Event(TTraceEvent::TKind::PressEnds));
    Windows.pop_back();
}

void TTrace::ColourChosen(std::optional<TColor> colour)
{
    TTraceEvent event = Event(TTraceEvent::TKind::ColourChosen);
    // When no colour was chosen, Answer is false and Text stays empty.
    event.Answer = colour.has_value();
    if (colour)
        event.Text = ColourText(*colour);
    Tell(std::move(event));
}

void TTrace::Asked(std::string_view question)
{
    // Question and answer are two events, so a sink can act while the question is still open; the
    // stepper shows its hint then.
    TTraceEvent event = Event(TTraceEvent::TKind::Question);
    event.Text = question;
    Tell(std::move(event));
}

void TTrace::Answered(TModalResult answer)
{
    TTraceEvent event = Event(TTraceEvent::TKind::Answer);
    event.Text = AnswerName(answer);
    Tell(std::move(event));
}

void TTrace::ErrorShown(std::string_view text)
{
    // Told at the current Depth without opening a level, so no matching end is needed.
    TTraceEvent event = Event(TTraceEvent::TKind::ErrorBox);
    event.Text = text;
    Tell(std::move(event));
}
