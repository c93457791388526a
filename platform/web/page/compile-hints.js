// Most of this script runs as the page starts: V8 compiles all of it as it downloads, off the
// page's thread, not each function on that thread at its first call.
//# allFunctionsCalledOnLoad
