/*
 * Asks the X server for the number of an atom by its name, waits for the answer, and gives
 * XCB_ATOM_NONE when none comes.
 */
#include "platform/X11Atoms.h"

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

uint32_t InternedAtom(xcb_connection_t *connection, const char *name)
{
    // With only_if_exists set to 0, the server creates the atom when the name is new.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // XCB allocates the reply with malloc, so it is freed here, and freeing a null reply does
    // nothing.
    std::free(reply);
    return atom;
}
