#pragma once

// Single-entry visiting: every visitable object has one Accept, every visitor one Visit,
// and the visitor finds out what it was given by testing the object's class.

#include "watch/uWalkWatcher.h"

#include <typeinfo>

class TVisitor;

class TVisited
{
public:
    virtual ~TVisited() = default;
    virtual void Accept(TVisitor& visitor) = 0;
};

class TVisitor
{
public:
    virtual ~TVisitor() = default;
    virtual void Visit(TVisited& visited) = 0;

protected:
    // The class test: the object as a TClass, or null when it is not one.
    template <class TClass> TClass* IsA(TVisited& visited) const
    {
        TClass* const found = dynamic_cast<TClass*>(&visited);
        if (TWalkWatcher* const watcher = WalkWatcher()) // --trace and --step see it decide
            watcher->ClassTested(typeid(TClass), found != nullptr);
        return found;
    }
};
