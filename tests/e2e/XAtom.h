#pragma once

// The X atom of a name, for the small X clients of the end-to-end tests; none when the
// server does not answer.

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

inline xcb_atom_t Atom(xcb_connection_t* connection, const char* name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}
