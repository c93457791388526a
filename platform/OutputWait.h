#pragma once

// For the platform's own writers: a wait for output that the program's signals still end.

// Returns once the descriptor can take a write of up to PIPE_BUF bytes without waiting, or
// reports a failure for the write to find. While the program holds its signals back for the
// event loop, one that comes meanwhile is taken as the event loop would take it, and the
// wait goes on with the signals acting as they did before, so that a second one ends it.
void WaitForOutput(int descriptor);
