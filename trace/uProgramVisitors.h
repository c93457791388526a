#pragma once

// The fields of the programs' own visitors, for Gableton2's and Gableton1's traced houses.
//
// Their walks are handed the visitor as the scheme's base class only (THouseVisitor&,
// TVisitor&): the virtual Accept cannot know its static type, and the base class is kept to
// the pattern alone. So the visitor's class is looked up by its dynamic type among the
// visitors the programs make, and its fields read as that class declares them. A visitor
// not listed here is still traced, without its fields, and told as undeclared: the tests
// that press every button of the window notice it. (Gableton3's walk is a template that
// knows its visitor's class, and needs no list.)

#include "uDrawVisitor.h"
#include "uInstaller.h"
#include "uPainter.h"
#include "uSalesman.h"
#include "watch/uVisitorFields.h"

#include <typeinfo>

template <class TBase, class... TKnown> TFieldsReader FieldsReaderAmong(const TBase& visitor)
{
    TFieldsReader reader;
    (void)((typeid(visitor) == typeid(TKnown) &&
            (reader = FieldsReaderOf<TBase>(static_cast<const TKnown&>(visitor)), true)) ||
           ...);
    return reader;
}

template <class TBase> TFieldsReader ProgramVisitorFields(const TBase& visitor)
{
    return FieldsReaderAmong<TBase, TDrawVisitor, TPainter, TDoubleGlazingInstaller,
                             TDoubleGlazingSalesman>(visitor);
}
