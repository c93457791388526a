#pragma once

// How the trace names the walks and visits of the scheme a test is compiled against, for the
// tests that read what the trace or the Walk window says. A kind is "House", "Window" or
// "Door".

#include <string>

namespace names {

#ifdef SINGLE_ENTRY_VISITING
inline constexpr bool Single = true;
#else
inline constexpr bool Single = false;
#endif
#ifdef VARIANT_VISITING
inline constexpr bool Variant = true;
#else
inline constexpr bool Variant = false;
#endif

// "THouse.Accept(TPainter)", or Gableton3's "THouse.Walk(TPainter)".
inline std::string WalkOf(const std::string& visitor)
{
    return std::string(Variant ? "THouse.Walk(" : "THouse.Accept(") + visitor + ")";
}

// What hands an object of the kind to its visit: "TWindow.Accept", Gableton1's
// "THoleStopper.Accept" (the house's own "THouse.Accept"), Gableton3's "std::visit".
inline std::string CallerOf(const std::string& kind)
{
    if (Variant)
        return "std::visit";
    return (Single && kind != "House" ? std::string("THoleStopper") : "T" + kind) + ".Accept";
}

// The visit it reaches: "TPainter.VisitWindow", "TPainter.Visit",
// "TPainter.operator()(TWindow&)".
inline std::string VisitCalled(const std::string& visitor, const std::string& kind)
{
    return visitor + (Variant  ? ".operator()(T" + kind + "&)"
                      : Single ? std::string(".Visit")
                               : ".Visit" + kind);
}

} // namespace names
