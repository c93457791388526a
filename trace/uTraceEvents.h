#pragma once

// The events of a traced session, one for each thing that happened, in order, and those
// who are told them: the text trace, the sequence diagram, and any later watcher.

#include "watch/uFieldsReader.h"

#include <optional>
#include <string>

struct TTraceEvent
{
    enum class TKind
    {
        Press,              // Text: the button's caption
        PressEnds,          // its handler has returned
        ColourChosen,       // Text: "#rrggbb"; Answer: false when the dialog was cancelled
        Question,           // Text: what the confirmation box asks
        Answer,             // Text: the button chosen, "Yes" or "No"
        ErrorBox,           // Text: what the error box says
        WalkBegins,         // Object: the house; Accept: its member that walks; Visitor;
                            // Fields, FieldsDeclared
        VisitorFields,      // the visitor's fields as its walk begins: Visitor, Fields; or
                            // that it does not declare them, FieldsDeclared false
        WalkEnds,           // the same; Failed when a failure ended it, Abandoned when the
                            // person did
        VisitBegins,        // Object; Accept: the Accept that called the visit; Visitor; Visit
        VisitEnds,          // Failed when a failure ended it; Fields: the visitor's after it
        ClassTest,          // Text: the class asked for; Answer; Visitor
        Step,               // Text: the drawing step or rule; Answer for a question; Visitor;
                            // Object: what it worked on, when not the object visited
        NoClassTestMatched, // the visit's class tests all answered no; Visitor
        Change,             // Object; Text: the field; Before, After
        VisitorChange,      // a field of the visitor the visit changed: Visitor; Text; Before,
                            // After
        Failure,            // Text: the failure's message; Visitor
        Returned,           // Text: what a visit of Gableton3 returned; Visitor
    };

    TKind Kind;
    int Depth = 0;      // how deep in the press, walk and visit it happened
    std::string Window; // the window whose press this belongs to, if any
    std::string Text;
    std::string Object;  // objects as the trace names them: "THouse", "TWindow[2]"
    std::string Accept;  // "TWindow.Accept", "THoleStopper.Accept", "std::visit"; a walk's "Accept"
    std::string Visitor; // the visitor's class
    std::string Visit;   // "VisitWindow", "Visit", "operator()(TWindow&)"
    std::optional<bool> Answer;
    std::string Before, After;
    bool Failed = false;
    bool Abandoned = false; // given up while it waited for the person (--step)
    TVisitorFields Fields;       // the visitor's, read from it
    bool FieldsDeclared = false; // the visitor declares the fields it holds, if any
};

class TTraceSink
{
public:
    virtual ~TTraceSink() = default;
    virtual void Tell(const TTraceEvent& event) = 0;
};
