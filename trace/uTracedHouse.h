#pragma once

// The house a tracing program shows: one whose walks and visits the trace sees, each scheme
// in its own way (trace/typed/, trace/single/, trace/variant/).

#include "house/uHouse.h"
#include "trace/uTrace.h"

#include <memory>

std::unique_ptr<THouse> MakeTracedHouse(TTrace& trace);
