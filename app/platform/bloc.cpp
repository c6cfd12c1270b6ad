/*
 * Marks a machine destroyed or closed, so that late work stops.
 */
#include "platform/bloc.h"

namespace zara {

BlocBase::~BlocBase()
{
    *m_alive = false;
}

void BlocBase::close()
{
    m_closed = true;
}

} // namespace zara
