#pragma once

// A visitor's own fields, as a tool watching its walk (--trace, --step) reads them before
// and after each visit.
//
// A visitor names the fields there are to see once, in its own class, as a list of names
// and member pointers and nothing more:
//
//     static constexpr auto Fields =
//         std::make_tuple(std::pair{"FoundWood", &TDoubleGlazingSalesman::FoundWood});
//
// (std::make_tuple, not std::tuple{...}: the latter would take a single pair apart.)
//
// Their values are read from the visitor itself, never restated. A visitor that holds no
// data needs no list; one that holds data and declares none is still watched, without its
// fields, and is told as undeclared so that the tests notice it.

#include "house/uHouse.h"
#include "watch/uClassName.h"
#include "watch/uFieldsReader.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

template <class TVisitor>
concept DeclaresFields = requires
{
    TVisitor::Fields;
};

// "#rrggbb" for a colour, as the trace tells every colour.
inline std::string ColourText(TColor colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour & 0xFF, colour >> 8 & 0xFF,
                  colour >> 16 & 0xFF);
    return text;
}

template <class TValue> std::string FieldText(const TValue& value)
{
    if constexpr (std::is_same_v<TValue, bool>)
        return value ? "true" : "false";
    // TColor is the model's one 32-bit unsigned value.
    else if constexpr (std::is_same_v<TValue, TColor>)
        return ColourText(value);
    else if constexpr (std::is_same_v<TValue, TMaterial>)
        return value == TMaterial::maWood ? "maWood" : "maPlastic";
    else if constexpr (std::is_enum_v<TValue>)
        return std::to_string(static_cast<std::underlying_type_t<TValue>>(value));
    else if constexpr (std::is_arithmetic_v<TValue>)
        return std::to_string(value);
    else if constexpr (std::is_convertible_v<const TValue&, std::string>)
        return "\"" + std::string(value) + "\"";
    else if constexpr (std::is_pointer_v<TValue>)
        return value == nullptr
                   ? "nullptr"
                   : "a " + ClassName(typeid(std::remove_cv_t<std::remove_pointer_t<TValue>>));
    else
        return "(a " + ClassName(typeid(TValue)) + ")";
}

// The reader of a visitor whose class is known here. TBase is the scheme's visitor base, or
// void where a visitor derives from nothing (Gableton3): a visitor no bigger than it holds
// no data of its own.
template <class TBase, class TVisitor> TFieldsReader FieldsReaderOf(const TVisitor& visitor)
{
    if constexpr (DeclaresFields<TVisitor>) {
        return {
            [&visitor] {
                return std::apply(
                    [&](const auto&... field) {
                        return TVisitorFields{{field.first, FieldText(visitor.*field.second)}...};
                    },
                    TVisitor::Fields);
            },
            true};
    } else if constexpr (std::is_void_v<TBase>) {
        return {nullptr, std::is_empty_v<TVisitor>};
    } else {
        return {nullptr, sizeof(TVisitor) == sizeof(TBase)};
    }
}

// The fields an object's class declares, read from it: a part of the house, or a visitor.
template <class TObject> TVisitorFields ReadFields(const TObject& object)
{
    return std::apply(
        [&](const auto&... field) {
            return TVisitorFields{{field.first, FieldText(object.*field.second)}...};
        },
        TObject::Fields);
}
