#pragma once

// The two forms a trace is printed in: plain text, one event a line and indented by how
// deep it happened; and a Mermaid sequence diagram of the same events.

#include "trace/uTraceEvents.h"

#include <functional>
#include <string>
#include <vector>

using TTraceLine = std::function<void(const std::string& line)>;

class TTextTrace final : public TTraceSink
{
public:
    explicit TTextTrace(TTraceLine line);
    void Tell(const TTraceEvent& event) override;

    // The event's line without its indentation; empty for events that need none.
    static std::string LineOf(const TTraceEvent& event);
    // A walk's call, as its lines name it: "THouse.Accept(TPainter)", "THouse.Walk(TPainter)".
    static std::string WalkOf(const TTraceEvent& event);

private:
    TTraceLine Line;
};

// Collects the diagram as the session goes and writes it whole at the end, once every
// participant is known, so they stand in the order the window, the house, its windows and
// doors, then the visitors.
class TMermaidTrace final : public TTraceSink
{
public:
    explicit TMermaidTrace(TTraceLine line);
    ~TMermaidTrace() override;
    TMermaidTrace(const TMermaidTrace&) = delete;
    TMermaidTrace& operator=(const TMermaidTrace&) = delete;

    void Tell(const TTraceEvent& event) override;
    // Writes the diagram; after that, nothing more.
    void Finish();

private:
    enum class TRole
    {
        Window,
        House,
        Element,
        Visitor
    };
    struct TParticipant
    {
        std::string Id, Label;
        TRole Role;
    };
    std::string Participant(const std::string& label, TRole role);
    void Statement(std::string statement);
    void Note(const std::string& over, const std::string& text);
    void FlushNote();

    TTraceLine Line;
    std::vector<TParticipant> Participants;
    std::vector<std::string> Statements;
    std::string NoteOver;
    std::vector<std::string> NoteLines;
    std::string House;               // the house's participant while a walk is under way
    std::vector<std::string> Opened; // participants activated, innermost last
    bool Finished = false;
};
