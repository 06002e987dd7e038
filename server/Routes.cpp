#include "server/Routes.h"

namespace StandIn {

void installRoutes(HttpServer& server)
{
    installChatCompletionRoutes(server);
}

} // namespace StandIn
