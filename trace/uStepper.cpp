/*
 * Shows trace events in a Walk window and holds the program before a visit until the person
 * chooses how to go on. Tell updates the window, the call path and the mark on the picture, then
 * calls Wait if a visit is about to begin. Mode decides whether Wait pauses: Step does, while
 * FinishWalk and FinishPress let visits run until the walk or the press ends. Open must come
 * before events can be shown, and Forget drops the window and the pointers again.
 */
#include "uStepper.h"

#include "platform/Application.h"
#include "trace/uTraceForms.h"

#include <algorithm>

namespace {

std::vector<TWalkField> Shown(const TVisitorFields& fields, const std::vector<std::string>& changed)
{
    std::vector<TWalkField> shown;
    for (const TVisitorField& field : fields)
        shown.push_back({field.Name + " = " + field.Value,
                         std::find(changed.begin(), changed.end(), field.Name) != changed.end()});
    return shown;
}

} // namespace

void TStepper::Open(TForm& form, TImage& image, TPlaceOf placeOf)
{
    Walk = std::make_unique<TWalkWindow>(form);
    Image = &image;
    PlaceOf = std::move(placeOf);
    Walk->Show();
}

void TStepper::Forget()
{
    Walk.reset();
    Image = nullptr;
    PlaceOf = nullptr;
}

void TStepper::Tell(const TTraceEvent& event)
{
    if (!Walk || Walk->Closed())
        return;
    using TKind = TTraceEvent::TKind;
    const std::string line = TTextTrace::LineOf(event);
    switch (event.Kind) {
    case TKind::Press:
        Walk->ClearEvents();
        Walk->SetPress(line);
        Walk->SetVisitor({});
        Walk->SetVisitorFields({});
        Walk->SetHint({});
        Path.clear();
        Mode = TMode::Step;
        break;
    case TKind::WalkBegins:
        // An outer walk's entry stays below this one, so its call can be shown again when the
        // inner walk ends.
        Walks.push_back({event.Object, TTextTrace::WalkOf(event)});
        Path = {Walks.back().Call};
        Walk->SetVisitor("walking: " + event.Visitor);
        Changed.clear();
        Walk->SetVisitorFields(Shown(event.Fields, Changed),
                               event.FieldsDeclared ? event.Visitor + " holds no fields"
                                                    : event.Visitor + ": fields not declared");
        break;
    case TKind::VisitorChange:
        // Changes are told before the end of their visit, so the names are gathered here and
        // marked there.
        Changed.push_back(event.Text);
        break;
    case TKind::VisitEnds:
        // What this visit changed is marked until the next visit ends.
        if (!event.Fields.empty())
            Walk->SetVisitorFields(Shown(event.Fields, Changed));
        Changed.clear();
        break;
    case TKind::Question:
        Walk->SetHint("Answer the question over the main window to go on.");
        break;
    case TKind::ErrorBox:
        Walk->SetHint("Close the error box over the main window to go on.");
        break;
    case TKind::VisitBegins:
        // The path is built anew. A visit to TWindow[0] gets three entries: the walk's call, the
        // window's Accept and the visitor's method. A visit to THouse, the walked object, gets
        // only the first and the last.
        Path.clear();
        if (!Walks.empty())
            Path.push_back(Walks.back().Call);
        // The house's own visit is called by the walk's Accept; an element's by its own.
        if (Walks.empty() || event.Object != Walks.back().Object)
            Path.push_back(event.Object + ": " + event.Accept);
        Path.push_back(event.Visitor + "." + event.Visit);
        Image->SetHighlight(PlaceOf ? PlaceOf(event.Object) : std::nullopt);
        break;
    case TKind::ClassTest:
    case TKind::NoClassTestMatched:
    case TKind::Failure:
    case TKind::Returned:
        Path.push_back(line);
        break;
    case TKind::WalkEnds:
        // Wait empties Walks when a walk is given up, so there may be nothing to remove.
        if (!Walks.empty())
            Walks.pop_back();
        // The call path is the current call's: none once the walk is over.
        Path.clear();
        if (!Walks.empty())
            Path.push_back(Walks.back().Call);
        Walk->SetVisitor("walked: " + event.Visitor);
        Image->SetHighlight(std::nullopt);
        // FinishWalk lasts until the next walk end, an inner walk's included; FinishPress is left
        // alone here and holds until the press ends.
        if (Mode == TMode::FinishWalk)
            Mode = TMode::Step;
        break;
    case TKind::PressEnds:
        Image->SetHighlight(std::nullopt);
        Path.clear();
        Walk->Idle();
        Mode = TMode::Step;
        break;
    default:
        break;
    }
    // Depth 3 indents by six spaces. A negative depth is raised to 0 first, since the cast to
    // size_t would turn it into a huge count.
    if (!line.empty())
        Walk->AddEvent(std::string(2 * static_cast<std::size_t>(std::max(event.Depth, 0)), ' ') +
                       line);
    if (event.Kind == TKind::WalkEnds)
        Walk->Announce(line);
    Walk->SetCallPath(Path);
    // Waiting comes last, when the window and the picture already show the visit that is about to
    // run.
    if (event.Kind == TKind::VisitBegins)
        Wait();
}

void TStepper::Wait()
{
    // An event told while a pause is still open must not start a second pause inside it.
    if (Mode != TMode::Step || Walk->Paused())
        return;
    TWalkChoice choice = Walk->Pause();
    // Closed as Step was pressed: no pause to come, so nothing to mark either.
    if (Walk->Closed() && choice != TWalkChoice::Abandon)
        choice = TWalkChoice::StopStepping;
    switch (choice) {
    case TWalkChoice::Step:
        break;
    case TWalkChoice::FinishWalk:
        Mode = TMode::FinishWalk;
        break;
    case TWalkChoice::FinishPress:
        Mode = TMode::FinishPress;
        break;
    case TWalkChoice::StopStepping: // the Walk window was closed: the walk runs on unseen
        Image->SetHighlight(std::nullopt);
        Walks.clear();
        Path.clear();
        break;
    case TWalkChoice::Abandon:
        Image->SetHighlight(std::nullopt);
        Walks.clear();
        throw EAbort();
    }
}
