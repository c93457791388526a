#pragma once

// How the trace names the walks and visits of the scheme a test is compiled against, from
// that scheme's SchemeUnderTest.h (tests/typed/, tests/single/, tests/variant/). A kind is
// "House", "Window" or "Door".

#include "SchemeUnderTest.h"
#include "uScheme.h"

#include <string>

namespace names {

// "THouse.Accept(TPainter)", or Gableton3's "THouse.Walk(TPainter)".
inline std::string WalkOf(const std::string& visitor)
{
    return std::string("THouse.") + WalkMember + "(" + visitor + ")";
}

// What hands an object of the kind to its visit: "TWindow.Accept", Gableton1's
// "THoleStopper.Accept", Gableton3's "std::visit".
inline std::string CallerOf(const std::string& kind)
{
    return scheme::CallerOfKind.at(kind);
}

// The visit it reaches: "TPainter.VisitWindow", "TPainter.Visit",
// "TPainter.operator()(TWindow&)".
inline std::string VisitCalled(const std::string& visitor, const std::string& kind)
{
    return visitor + "." + scheme::VisitOfKind.at(kind);
}

} // namespace names
