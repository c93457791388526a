#pragma once

// The fields of the visitors of the program's own scheme, for the walks of Gableton2 and
// Gableton1: their Accepts are handed the visitor as the scheme's base class only
// (THouseVisitor&, TVisitor&), so its class is found by its dynamic type, and its fields
// read as that class declares them. The build finds the visitors in the scheme folder's
// headers (uSchemeVisitors.h, made from them), so a visitor written there is known with
// nothing to list by hand. Gableton3's walk knows its visitor's class and needs none of it.

#include "uSchemeVisitors.h"
#include "watch/uVisitorFields.h"

#include <typeinfo>

// Among the visitors given: the reader of the one whose class is type, or an empty one.
template <class... TKnown> struct TVisitorsAmong
{
    static TFieldsReader FieldsOf(const std::type_info& type, [[maybe_unused]] const void* visitor)
    {
        TFieldsReader reader;
        (void)((type == typeid(TKnown) &&
                (reader = FieldsReaderOf<TSchemeVisitorBase>(*static_cast<const TKnown*>(visitor)),
                 true)) ||
               ...);
        return reader;
    }
};

// The visitors given and those of another list: TSchemeVisitors<TVisitorsAnd<TMine>::TAmong>.
template <class... TMore> struct TVisitorsAnd
{
    template <class... TKnown> using TAmong = TVisitorsAmong<TKnown..., TMore...>;
};

inline TFieldsReader ProgramVisitorFields(const std::type_info& type, const void* visitor)
{
    return TSchemeVisitors<TVisitorsAmong>::FieldsOf(type, visitor);
}
