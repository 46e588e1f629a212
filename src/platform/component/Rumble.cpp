/*
 * Hands the request to the backend of the running application, and throws Error if there is none.
 */
#include "platform/component/Rumble.h"

#include "platform/component/Application.h"

namespace platform {

void rumble(Rumble kind) { Application::current().backend().rumble(kind); }

} // namespace platform
