#pragma once

#include "platform/keys/KeyTable.h"

namespace settings {

// The keys of the [keys] group: one rule for naming, splitting and comparing
// them, and for what a clash is, shared with the key bindings.
using platform::clashesIn;
using platform::defaultKeyLists;
using platform::KeyClash;
using platform::KeyList;
using platform::KeyLists;
using platform::KeyName;
using platform::KeyTable;

} // namespace settings
