#pragma once

#include "platform/win/observable_log.h"

#include <string>

// What the user sees, a line an entry, as the message centre shows it ("Prompt: ...",
// "Message box: ...", "Completion bar: 60%: ..."). Line feeds inside a text show as \n.

namespace host {

std::string displayLine(const win::LogEntry &entry);

} // namespace host
