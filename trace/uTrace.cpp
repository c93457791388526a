/*
 * Turns what a watched house's walks, the presses on a form and its dialogs report into a stream
 * of events, each handed to one sink. Three stacks hold what is open, innermost last: windows
 * pressed, walks and visits; Depth counts the nesting, and each event is stamped with it. A
 * visit's changes are found by comparing a snapshot of fields taken as it begins with one taken as
 * it ends or fails. Beginnings and ends therefore have to pair up in strict nesting, since the
 * ends read the top of a stack without testing that it is there.
 */
#include "uTrace.h"

#include "house/uParts.h"
#include "watch/uVisitorFields.h"

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

std::string AnswerName(TModalResult answer)
{
    switch (answer) {
    case TModalResult::mrYes:
        return "Yes";
    case TModalResult::mrNo:
        return "No";
    case TModalResult::mrNone:
        break;
    }
    // Reached by mrNone and by a value that has no case, so an answer event always carries some
    // text.
    return "none";
}

} // namespace

TTrace::TTrace(TTraceSink& sink, TFieldsOfVisitor fieldsOfVisitor)
    : Sink(sink), FieldsOfVisitor(std::move(fieldsOfVisitor))
{
}

void TTrace::Watch(const THouse& house)
{
    // Only the address is kept: the house has to live as long as it is asked about here, and a
    // second call replaces the first.
    House = &house;
}

// A reader the caller brings wins. Otherwise the visitor is looked up by its class, and with no
// lookup given an empty reader stands in.
TFieldsReader TTrace::ReaderOf(const TVisitorSeen& visitor) const
{
    if (visitor.Fields != nullptr)
        return *visitor.Fields;
    return FieldsOfVisitor ? FieldsOfVisitor(visitor.Class, visitor.Object) : TFieldsReader{};
}

void TTrace::WalkRuns(const THouse& house, std::string_view walk, const TVisitorSeen& visitor,
                      const std::function<void()>& run)
{
    // The walk has to run either way. For another house it merely runs untold.
    if (Ours(&house))
        Walk(std::string(walk), visitor.Class, ReaderOf(visitor), run);
    else
        run();
}

void TTrace::VisitRuns(const TVisitSeen& visit, const TVisitorSeen& visitor,
                       const std::function<void()>& run)
{
    // Element is dereferenced whenever House is null, so a visit has to bring one of the two. An
    // element counts as ours through the house it points to.
    if (!Ours(visit.House != nullptr ? visit.House : visit.Element->House)) {
        run();
        return;
    }
    // This address is kept as the visit's Object, and the step events compare it with the address
    // of the house or element they are told about.
    const void* const object = visit.House != nullptr ? static_cast<const void*>(visit.House)
                                                      : static_cast<const void*>(visit.Element);
    const std::string name = visit.House != nullptr ? NameOf(*visit.House) : NameOf(*visit.Element);
    Visit({object, name, std::string(visit.Caller), ClassName(visitor.Class),
           std::string(visit.Visit), visit.Element, ReaderOf(visitor)},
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

// Each part of the watched house, named: one in the house's lists by its class and place,
// one held by another after its holder; and with its fields as they are now.
std::vector<TTrace::TPartFields> TTrace::Parts() const
{
    std::vector<TPartFields> parts;
    if (House == nullptr)
        return parts;
    // A held part takes its name from a holder already in the list, so holders have to come before
    // what they hold. A TWindow at index 1 becomes "TWindow[1]", and its member M becomes
    // "TWindow[1].M". If the holder is not found, the bare class name stays.
    ForEachPart(*House, [&](const auto& part, const TPartPlace& place) {
        std::string name = ClassName(typeid(part));
        if (place.Holder != nullptr) {
            for (const TPartFields& holder : parts)
                if (holder.Part == place.Holder)
                    name = holder.Name + "." + std::string(place.Member);
        } else if (!place.IsHouse()) {
            name += "[" + std::to_string(place.Index) + "]";
        }
        parts.push_back({&part, std::move(name), ReadFields(part)});
    });
    return parts;
}

// Empty for what is no part of the watched house.
std::string TTrace::PartName(const void* part) const
{
    // The list is a temporary that lives until the loop ends, so the name can be moved out of it.
    // Each call builds the whole list anew, field values included.
    for (TPartFields& each : Parts())
        if (each.Part == part)
            return std::move(each.Name);
    return {};
}

std::string TTrace::NameOf(const THouse& house) const
{
    const std::string name = PartName(&house);
    return name.empty() ? ClassName(typeid(house)) : name;
}

std::string TTrace::NameOf(const THoleStopper& element) const
{
    const std::string name = PartName(&element);
    return name.empty() ? ClassName(typeid(element)) : name;
}

// Takes Depth and the innermost window as they are at this moment, so callers have to make the
// event on the right side of any change to either.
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
    // The sink sees this local copy by reference, so it must copy whatever it keeps beyond the
    // call.
    Sink.Tell(event);
}

std::string TTrace::CurrentVisitor() const
{
    return Visits.empty() ? std::string() : Visits.back().Visitor;
}

// Every field a visit could change: those of each part of the watched house, and of the
// visited hole stopper if it stands outside it.
std::vector<TTrace::TPartFields> TTrace::Fields(const THoleStopper* outside) const
{
    // The outside element goes last, so the house's parts keep the same positions in the snapshots
    // before and after a visit.
    std::vector<TPartFields> fields = Parts();
    if (outside != nullptr)
        fields.push_back({outside, ClassName(typeid(*outside)), ReadFields(*outside)});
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
    Walkers.push_back({event.Accept, event.Visitor});
    // Copied, like the fields below, because the event is moved away before the second event needs
    // them.
    const std::string walker = event.Visitor;
    TVisitorFields start = event.Fields;
    Tell(std::move(event));
    // Raised only after the walk's own event: a walk told at depth 1 has its contents at depth 2,
    // and End lowers it again before telling the end at depth 1.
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

TTrace::TOpened TTrace::BeginVisit(TVisitCall call)
{
    TTraceEvent event = Event(TTraceEvent::TKind::VisitBegins);
    event.Object = call.Name;
    event.Accept = call.Accept;
    event.Visitor = call.Visitor;
    event.Visit = call.Visit;
    // A sink may raise here, as the stepper does to give up a waiting walk. Depth and Visits are
    // still untouched, so this visit leaves nothing to undo.
    Tell(std::move(event));
    ++Depth;
    // Set only for an element that is no part of the watched house; its fields would otherwise be
    // missing from the snapshot.
    const THoleStopper* const outside =
        call.Element != nullptr && PartName(call.Element).empty() ? call.Element : nullptr;
    // Read before call.Fields is moved into the open visit.
    TVisitorFields visitorBefore = call.Fields();
    Visits.push_back({call.Object, std::move(call.Visitor), outside, Fields(outside),
                      std::move(call.Fields), std::move(visitorBefore)});
    return TOpened::Visit;
}

void TTrace::TellChanges(TOpenVisit& visit)
{
    // Both VisitFailed and End come here, and a failed visit passes through both. The flag keeps
    // its changes from being told twice.
    if (visit.ChangesTold)
        return;
    visit.ChangesTold = true;
    const std::vector<TPartFields> after = Fields(visit.Outside);
    // Parts and fields are paired by position, up to the shorter list, so a part added at the end
    // during the visit is not compared.
    for (std::size_t i = 0; i < visit.Before.size() && i < after.size(); ++i) {
        const TPartFields& was = visit.Before[i];
        const TPartFields& now = after[i];
        for (std::size_t f = 0; f < was.Fields.size() && f < now.Fields.size(); ++f) {
            if (was.Fields[f].Value == now.Fields[f].Value)
                continue;
            TTraceEvent event = Event(TTraceEvent::TKind::Change);
            event.Object = now.Name;
            event.Text = now.Fields[f].Name;
            event.Before = was.Fields[f].Value;
            event.After = now.Fields[f].Value;
            Tell(std::move(event));
        }
    }
    TellVisitorChanges(visit, visit.Fields());
}

// Each field of the visitor whose value is not what it was before the visit, in the order
// the visitor declares them.
void TTrace::TellVisitorChanges(const TOpenVisit& visit, const TVisitorFields& after)
{
    for (const TVisitorField& now : after) {
        // Matched by name, not by position; a field with no value from before the visit is passed
        // over.
        const auto was = std::find_if(visit.VisitorBefore.begin(), visit.VisitorBefore.end(),
                                      [&](const TVisitorField& f) { return f.Name == now.Name; });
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

// Needs an open visit. Changes made before the failure are told ahead of it, and the mark makes
// End report the visit as failed even when its own argument says otherwise.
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
        // Told only if the visitor asked and every answer was no: two tests with no match give the
        // event, while no tests at all, or a failure, give none.
        if (!failed && visit.ClassTests > 0 && visit.Matched == 0) {
            TTraceEvent event = Event(TTraceEvent::TKind::NoClassTestMatched);
            event.Visitor = visit.Visitor;
            Tell(std::move(event));
        }
        // The name and fields are taken out first, because pop_back destroys what visit refers to.
        const std::string visitor = visit.Visitor;
        TVisitorFields fields = visit.Fields();
        Visits.pop_back();
        --Depth;
        TTraceEvent event = Event(TTraceEvent::TKind::VisitEnds);
        event.Visitor = visitor;
        event.Failed = failed;
        event.Fields = std::move(fields);
        Tell(std::move(event));
        return;
    }
    --Depth;
    TTraceEvent event = Event(TTraceEvent::TKind::WalkEnds);
    event.Object = "THouse";
    event.Accept = Walkers.back().Dispatcher;
    event.Visitor = Walkers.back().Visitor;
    event.Failed = failed;
    // Reading the mark also clears it, so only the first walk to end after it is set is told as
    // abandoned.
    event.Abandoned = std::exchange(Abandoning, false);
    Walkers.pop_back();
    Tell(std::move(event));
}

// Whoever watches the walks hears of every house's; this trace tells those of its own house
// only, and of class tests only while it traces a walk or a visit.
bool TTrace::Ours(const THouse* house) const
{
    // An element that belongs to no house brings null here and is never ours, even while no house
    // is watched.
    return house != nullptr && house == House;
}

void TTrace::ClassTested(const std::type_info& asked, bool answer)
{
    if (Walkers.empty() && Visits.empty())
        return;
    // The test counts for the innermost visit alone. Inside a walk but between visits it is told
    // without being counted.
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
    // The object is named only when it is not the one being visited, so an empty Object means the
    // step concerns the visited house itself.
    if (Visits.empty() || Visits.back().Object != static_cast<const void*>(&house))
        event.Object = NameOf(house);
    Tell(std::move(event));
}

void TTrace::StepTaken(std::string_view step, const THoleStopper& element)
{
    if (!Ours(element.House))
        return;
    TTraceEvent event = Event(TTraceEvent::TKind::Step);
    event.Text = step;
    event.Visitor = CurrentVisitor();
    if (Visits.empty() || Visits.back().Object != static_cast<const void*>(&element))
        event.Object = NameOf(element);
    Tell(std::move(event));
}

// Told as a step that also carries an answer, with the same rule for naming the element as
// StepTaken.
void TTrace::QuestionAnswered(std::string_view question, const THoleStopper& element, bool answer)
{
    if (!Ours(element.House))
        return;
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
    // Pushed before the event is made, so that the press already carries its own window.
    Windows.push_back(ClassName(typeid(form)));
    TTraceEvent event = Event(TTraceEvent::TKind::Press);
    event.Text = caption;
    Tell(std::move(event));
    ++Depth;
}

void TTrace::PressEnded()
{
    --Depth;
    // Made after Depth drops but before the window is popped, so the end matches its press in both
    // depth and window.
    Tell(Event(TTraceEvent::TKind::PressEnds));
    Windows.pop_back();
}

void TTrace::ColourChosen(std::optional<TColor> colour)
{
    TTraceEvent event = Event(TTraceEvent::TKind::ColourChosen);
    // With no colour chosen, Answer is false and Text stays empty.
    event.Answer = colour.has_value();
    if (colour)
        event.Text = ColourText(*colour);
    Tell(std::move(event));
}

void TTrace::Asked(std::string_view question)
{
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
    // This tells the box only; a visit is marked as failed by VisitFailed, not here.
    TTraceEvent event = Event(TTraceEvent::TKind::ErrorBox);
    event.Text = text;
    Tell(std::move(event));
}
