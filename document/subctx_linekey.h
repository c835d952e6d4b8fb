#pragma once
// Run-time identities of lines.

#include <QString>

namespace SubCtx {

// A key no other line of this process has, in the text form of a UUID with braces. Only the
// first key of a process asks the system for randomness: a film's lines get theirs in
// microseconds, and keys of two runs still do not collide.
QString newLineKey();

} // namespace SubCtx
