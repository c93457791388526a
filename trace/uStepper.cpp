#include "uStepper.h"

#include "platform/Application.h"
#include "trace/uTraceForms.h"

#include <algorithm>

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
        Mode = TMode::Step;
        break;
    case TKind::WalkBegins:
        Walks.push_back({event.Object, TTextTrace::WalkOf(event)});
        Path = {Walks.back().Call};
        Walk->SetVisitor("walking: " + event.Visitor);
        break;
    case TKind::VisitBegins:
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
        Path.push_back(line);
        break;
    case TKind::WalkEnds:
        if (!Walks.empty())
            Walks.pop_back();
        Image->SetHighlight(std::nullopt);
        if (Mode == TMode::FinishWalk)
            Mode = TMode::Step;
        break;
    case TKind::PressEnds:
        Image->SetHighlight(std::nullopt);
        Mode = TMode::Step;
        break;
    default:
        break;
    }
    if (!line.empty())
        Walk->AddEvent(std::string(2 * static_cast<std::size_t>(std::max(event.Depth, 0)), ' ') +
                       line);
    Walk->SetCallPath(Path);
    if (event.Kind == TKind::VisitBegins)
        Wait();
}

void TStepper::Wait()
{
    if (Mode != TMode::Step || Walk->Paused())
        return;
    switch (Walk->Pause()) {
    case TWalkChoice::Step:
        break;
    case TWalkChoice::FinishWalk:
        Mode = TMode::FinishWalk;
        break;
    case TWalkChoice::FinishPress:
        Mode = TMode::FinishPress;
        break;
    case TWalkChoice::Abandon:
        Image->SetHighlight(std::nullopt);
        Walks.clear();
        throw EAbort();
    }
}
