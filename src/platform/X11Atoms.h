#pragma once
// The X server's number for an atom's name, asked once by whoever needs it.
#include <cstdint>

struct xcb_connection_t;

// XCB_ATOM_NONE (0) where the server did not answer.
uint32_t InternedAtom(xcb_connection_t *connection, const char *name);
