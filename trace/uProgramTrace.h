#pragma once

// --trace in a program: the trace of the whole session on standard error, in the form asked.

#include "trace/uTrace.h"
#include "trace/uTraceForms.h"
#include "window/ufrmMain.h"

#include <memory>
#include <optional>
#include <string_view>

enum class TTraceForm
{
    Text,
    Mermaid
};

// --trace, --trace=text, --trace=mermaid; nothing for another word.
std::optional<TTraceForm> TraceFormNamed(std::string_view name);

// Made before the application and so ended after it, when the window and its house are
// gone; a diagram is written then, whole.
class TProgramTrace
{
public:
    explicit TProgramTrace(TTraceForm form);

    // The window's house: one whose walks are traced.
    THouseMaker HouseMaker();
    // The person's presses, the colour chosen, the question and answer and the error boxes.
    void Watch(TApplication& application);

private:
    std::unique_ptr<TTraceSink> Sink;
    TTrace Trace;
};
