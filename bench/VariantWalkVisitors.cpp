/*
 * Gives the idle visitor's three overloads their empty bodies.
 */
#include "VariantWalkVisitors.h"

void TIdleVisitor::operator()(THouse&) {}
void TIdleVisitor::operator()(TWindow&) {}
void TIdleVisitor::operator()(TDoor&) {}
