/*
 * Both visits do nothing, so timing them measures the calls alone.
 */
#include "VariantWalkVisitors.h"

void TIdleVisitor::operator()(THouse&) {}
void TIdleVisitor::operator()(THoleStopper&) {}
