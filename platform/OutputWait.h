#pragma once

// For the platform's own writers: a wait for output that the program's signals still end.

#include <functional>

// Returns once the descriptor can take a write of up to PIPE_BUF bytes without waiting, or
// has a failure for the write to find.
void WaitForOutput(int descriptor);

// While it lives, a wait for output also watches the descriptor that the program's signals,
// held back for its event loop, are read from, and tells each that comes meanwhile; a
// backend makes it while it holds the signals back. Without it a wait is ended by nothing.
class TSignalsDuringOutput
{
public:
    TSignalsDuringOutput(int descriptor, std::function<void()> told);
    ~TSignalsDuringOutput();
    TSignalsDuringOutput(const TSignalsDuringOutput&) = delete;
    TSignalsDuringOutput& operator=(const TSignalsDuringOutput&) = delete;

private:
    friend void WaitForOutput(int descriptor);
    const int Descriptor;
    const std::function<void()> Told;
    TSignalsDuringOutput* const Outer;
};
