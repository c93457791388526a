/*
 * Turns trace events into lines of output in two forms. The text form keeps no state between
 * events: each gives at most one line, passed on at once. The diagram form stores instead: events
 * become participants, statements and one pending note, and the lines go out together when it is
 * finished, by a call or by its destructor. The two share some wording through the static
 * functions of the text form, so changing a line there can change the diagram too.
 */
#include "uTraceForms.h"

#include <algorithm>
#include <cctype>

namespace {

using TKind = TTraceEvent::TKind;

std::string YesNo(const std::optional<bool>& answer)
{
    // An answer that was never set reads as "no".
    return answer.value_or(false) ? "yes" : "no";
}

// "Paint", "Paint on TWindow[3]", "IsWooden? yes".
std::string StepText(const TTraceEvent& event)
{
    std::string text = event.Text;
    if (!event.Object.empty())
        text += " on " + event.Object;
    // Only a step that carries an answer is a question; a plain step gets no question mark.
    if (event.Answer)
        text += "? " + YesNo(event.Answer);
    return text;
}

// "VisitWindow(TWindow[0])"; an overload, named with its parameter, stands as it is.
std::string VisitText(const TTraceEvent& event)
{
    if (event.Visit.find('(') != std::string::npos)
        return event.Visit;
    return event.Visit + "(" + event.Object + ")";
}

// "Colour = #ff0000, HasColour = true".
std::string FieldsText(const TVisitorFields& fields, const char* between)
{
    std::string text;
    // The separator goes before each field but the first, so no fields give an empty text.
    for (const TVisitorField& field : fields)
        text += (text.empty() ? "" : between) + field.Name + " = " + field.Value;
    return text;
}

} // namespace

TTextTrace::TTextTrace(TTraceLine line) : Line(std::move(line)) {}

std::string TTextTrace::WalkOf(const TTraceEvent& event)
{
    return event.Object + "." + event.Accept + "(" + event.Visitor + ")";
}

std::string TTextTrace::LineOf(const TTraceEvent& event)
{
    switch (event.Kind) {
    case TKind::Press:
        return "press \"" + event.Text + "\"";
    case TKind::ColourChosen:
        return event.Answer.value_or(false) ? "colour dialog: " + event.Text + " chosen"
                                            : "colour dialog: cancelled";
    case TKind::Question:
        return "Confirm: \"" + event.Text + "\"";
    case TKind::Answer:
        return "answer: " + event.Text;
    case TKind::ErrorBox:
        return "error box: \"" + event.Text + "\"";
    case TKind::WalkBegins:
        return WalkOf(event) + ": the walk begins";
    case TKind::WalkEnds:
        // Abandoned is tested first, so an event with both flags set reads as abandoned.
        return WalkOf(event) + (event.Abandoned ? ": the walk is abandoned"
                                : event.Failed  ? ": the walk ends by the failure"
                                                : ": the walk ends");
    case TKind::VisitBegins:
        return event.Object + ": " + event.Accept + " -> " + event.Visitor + "." + event.Visit;
    case TKind::ClassTest:
        return "is " + event.Text + "? " + YesNo(event.Answer);
    case TKind::Step:
        return StepText(event);
    case TKind::NoClassTestMatched:
        return "no class test matched";
    case TKind::Change:
        return event.Object + "." + event.Text + ": " + event.Before + " -> " + event.After;
    case TKind::Failure:
        return "failure: " + event.Text;
    case TKind::Returned:
        return "returns " + event.Text;
    case TKind::VisitorFields:
        return event.Visitor + ": " +
               (event.FieldsDeclared ? FieldsText(event.Fields, ", ") : "fields not declared");
    case TKind::VisitorChange:
        return event.Visitor + "." + event.Text + ": " + event.Before + " -> " + event.After;
    // The empty line returned for these two tells the caller to print nothing.
    case TKind::PressEnds:
    case TKind::VisitEnds:
        break;
    }
    return {};
}

void TTextTrace::Tell(const TTraceEvent& event)
{
    const std::string line = LineOf(event);
    // Two spaces for each level, so depth 3 indents by six. A negative depth counts as 0, because
    // the cast to an unsigned size would make it enormous.
    if (!line.empty())
        Line(std::string(2 * static_cast<std::size_t>(std::max(event.Depth, 0)), ' ') + line);
}

namespace {

// Text as Mermaid shows it as it is: it ends a message at ';' or a line's end and reads entity
// codes from '#', HTML from '<' and a line break from "\n". A line break in the text is a
// line of the note.
std::string Escaped(const std::string& text)
{
    std::string escaped;
    // One pass over the original characters, so the '#' and ';' that a replacement brings in are
    // not escaped again: "a;b" becomes "a#59;b".
    for (const char c : text) {
        if (c == '#')
            escaped += "#35;";
        else if (c == ';')
            escaped += "#59;";
        else if (c == '"')
            escaped += "#quot;";
        else if (c == '<')
            escaped += "#lt;";
        else if (c == '\\')
            escaped += "#92;";
        else if (c == '\n')
            escaped += "<br/>";
        else
            escaped += c;
    }
    return escaped;
}

// Keeps letters, digits and underscores only: "TWindow[2]" becomes "TWindow2" and "TDoor[0].Pane"
// becomes "TDoor0Pane". The cast is needed because isalnum is undefined for negative char values.
std::string IdOf(const std::string& label)
{
    std::string id;
    for (const char c : label)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
            id += c;
    return id.empty() ? "unnamed" : id;
}

} // namespace

TMermaidTrace::TMermaidTrace(TTraceLine line) : Line(std::move(line)) {}

TMermaidTrace::~TMermaidTrace()
{
    // Does nothing if the diagram was already written. Otherwise the line function is called from
    // here, so what it writes to must outlive this object.
    Finish();
}

std::string TMermaidTrace::Participant(const std::string& label, TRole role)
{
    const std::string id = IdOf(label);
    // Participants are matched by id, not label, and the first label and role given for an id
    // stay. Callers use the returned id in statements, since a raw label may hold brackets or
    // dots.
    const bool known = std::any_of(Participants.begin(), Participants.end(),
                                   [&](const TParticipant& p) { return p.Id == id; });
    if (!known)
        Participants.push_back({id, label, role});
    return id;
}

void TMermaidTrace::FlushNote()
{
    if (NoteLines.empty())
        return;
    std::string text;
    // Each line is escaped before joining, so the breaks put between lines remain markup.
    for (const std::string& line : NoteLines)
        text += (text.empty() ? "" : "<br/>") + Escaped(line);
    Statements.push_back("Note over " + NoteOver + ": " + text);
    NoteLines.clear();
}

void TMermaidTrace::Statement(std::string statement)
{
    // The pending note happened before this statement, so it has to be stored first to keep the
    // order of events.
    FlushNote();
    Statements.push_back(std::move(statement));
}

// Notes over one participant that follow each other are one note of several lines.
void TMermaidTrace::Note(const std::string& over, const std::string& text)
{
    // The flush must come before NoteOver changes, because it writes the collected lines over the
    // participant named there.
    if (over != NoteOver)
        FlushNote();
    NoteOver = over;
    NoteLines.push_back(text);
}

void TMermaidTrace::Tell(const TTraceEvent& event)
{
    if (Finished)
        return;
    // Registers the window as a participant for whatever event carries one, even if that event
    // draws nothing.
    const std::string window =
        event.Window.empty() ? std::string() : Participant(event.Window, TRole::Window);
    switch (event.Kind) {
    case TKind::Press:
        FlushNote(); // each press a note of its own
        if (!window.empty())
            Note(window, "press " + event.Text);
        break;
    case TKind::Question:
        if (!window.empty())
            Note(window, "Confirm: " + event.Text);
        break;
    case TKind::ErrorBox:
        if (!window.empty())
            Note(window, "error box: " + event.Text);
        break;
    case TKind::ColourChosen:
    case TKind::Answer:
        if (!window.empty())
            Note(window, TTextTrace::LineOf(event));
        break;
    case TKind::PressEnds:
        break;
    case TKind::WalkBegins: {
        House = Participant(event.Object, TRole::House);
        Participant(event.Visitor, TRole::Visitor);
        // Without a window there is no sender for an arrow, so a note names the walk and the house
        // is activated by hand. In the other branch the "+" in the arrow activates it; either way
        // the walk's end deactivates it once.
        if (window.empty()) {
            Note(House, TTextTrace::WalkOf(event));
            Statement("activate " + House);
        } else {
            Statement(window + "->>+" + House + ": " + event.Accept + "(" + event.Visitor + ")");
        }
        break;
    }
    case TKind::WalkEnds: {
        const std::string house = Participant(event.Object, TRole::House);
        const std::string ending = event.Abandoned ? "the walk is abandoned"
                                   : event.Failed  ? "the walk ends by the failure"
                                                   : "the walk ends";
        // Failed picks the arrow, a cross in place of a head, while the words come from the ending
        // chosen above.
        if (!window.empty())
            Statement(house + (event.Failed ? "--x" : "-->>") + window + ": " + ending);
        Statement("deactivate " + house);
        House.clear();
        break;
    }
    case TKind::VisitBegins: {
        // House holds an id, so the object's name is reduced to one before comparing.
        const bool isHouse = !House.empty() && IdOf(event.Object) == House;
        const std::string object =
            Participant(event.Object, isHouse ? TRole::House : TRole::Element);
        const std::string visitor = Participant(event.Visitor, TRole::Visitor);
        // During a walk, a visit to a part takes two arrows: "THouse->>TWindow2:
        // TWindow.Accept(TPainter)", then "TWindow2->>+TPainter: VisitWindow(TWindow[2])". When
        // the house itself is visited, only the second is drawn.
        if (!House.empty() && !isHouse)
            Statement(House + "->>" + object + ": " + event.Accept + "(" + event.Visitor + ")");
        Statement(object + "->>+" + visitor + ": " + VisitText(event));
        break;
    }
    case TKind::VisitEnds:
        // Balances the "+" of the arrow that began the visit.
        Statement("deactivate " + Participant(event.Visitor, TRole::Visitor));
        break;
    case TKind::ClassTest:
    case TKind::Step:
    case TKind::NoClassTestMatched:
    case TKind::Failure:
    case TKind::Returned:
        // A note needs a participant to stand over, so without a visitor the event is left out.
        if (!event.Visitor.empty())
            Note(Participant(event.Visitor, TRole::Visitor), TTextTrace::LineOf(event));
        break;
    case TKind::VisitorFields:
        if (!event.FieldsDeclared)
            Note(Participant(event.Visitor, TRole::Visitor), "fields not declared");
        // One call for each field; being over the same participant, they gather into one note.
        for (const TVisitorField& field : event.Fields)
            Note(Participant(event.Visitor, TRole::Visitor), field.Name + " = " + field.Value);
        break;
    case TKind::VisitorChange:
        Note(Participant(event.Visitor, TRole::Visitor),
             event.Text + ": " + event.Before + " -> " + event.After);
        break;
    case TKind::Change: {
        // Compared with the fixed name because House is empty when no walk is under way.
        const bool isHouse = IdOf(event.Object) == IdOf("THouse");
        Note(Participant(event.Object, isHouse ? TRole::House : TRole::Element),
             event.Text + ": " + event.Before + " -> " + event.After);
        break;
    }
    }
}

void TMermaidTrace::Finish()
{
    if (Finished)
        return;
    Finished = true;
    // The last note may still be pending, with no later statement to push it out.
    FlushNote();
    Line("sequenceDiagram");
    // One pass for each role puts windows first and visitors last; within a role, the order of
    // first appearance holds.
    for (const TRole role : {TRole::Window, TRole::House, TRole::Element, TRole::Visitor})
        for (const TParticipant& participant : Participants)
            if (participant.Role == role)
                Line("    participant " + participant.Id +
                     (participant.Id == participant.Label ? "" : " as " + participant.Label));
    for (const std::string& statement : Statements)
        Line("    " + statement);
}
