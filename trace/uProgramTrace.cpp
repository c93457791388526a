/*
 * Builds the sink for the chosen trace form and ties one TTrace to the window's house and to the
 * application, with the sink's lines going to standard error.
 */
#include "uProgramTrace.h"

#include "uTracedHouse.h"

#include <cstdio>

namespace {

void ToStandardError(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

std::unique_ptr<TTraceSink> SinkFor(TTraceForm form)
{
    if (form == TTraceForm::Mermaid)
        return std::make_unique<TMermaidTrace>(ToStandardError);
    return std::make_unique<TTextTrace>(ToStandardError);
}

} // namespace

std::optional<TTraceForm> TraceFormNamed(std::string_view name)
{
    if (name.empty() || name == "text")
        return TTraceForm::Text;
    if (name == "mermaid")
        return TTraceForm::Mermaid;
    return std::nullopt;
}

// Trace is bound to *Sink, so Sink must stay declared before it: built first, destroyed last.
TProgramTrace::TProgramTrace(TTraceForm form) : Sink(SinkFor(form)), Trace(*Sink) {}

THouseMaker TProgramTrace::HouseMaker()
{
    // The maker holds this and its houses hold Trace, so this object must outlive both.
    return [this] { return std::make_unique<TTracedHouse>(Trace); };
}

void TProgramTrace::Watch(TApplication& application)
{
    application.Watcher = &Trace;
}
