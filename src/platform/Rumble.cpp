/*
 * Passes the rumble request to the running application's backend; throws Error when no application
 * exists.
 */
#include "platform/Rumble.h"

#include "platform/Application.h"

namespace platform {

void rumble(Rumble kind) { Application::current().backend().rumble(kind); }

} // namespace platform
