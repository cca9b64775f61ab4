#pragma once

#include "platform/ustation/element.h"

// Dynamics of the active command: the element dragged with the cursor and the buffer that the
// dynamics function moves.

// The command keeps the descriptor's address, not a copy, as the host does: the caller keeps the
// descriptor until the command ends or sets another. Refused for the default command.
int mdlDynamic_setElmDescr(const MSElementDescr *descr);
// Recorded only ("accuSnap" in the log); refused for the default command.
int mdlAccuSnap_enableSnap(int enable);

// The dynamics buffer: during a motion, a fresh copy of the dragged element as one complex
// element; null outside the dynamics function.
struct DynamicsBufferPointer {
  operator MSElementDescr *() const;
};
inline constexpr DynamicsBufferPointer dgnBufP{};

// Transforms a complex element whole into out (out and in may be the same).
int mdlElement_transform(MSElementDescr *out, const MSElementDescr *in, const Transform &transform);
