/*
 * Turns a refusal into a response with its status, code and message.
 */
#include "online/protocol/Exchange.h"

#include "online/protocol/Messages.h"

namespace tolvane::online {

Response Refusal::ToResponse() const {
    return {.status = problem.status, .body = Encode(ErrorReply{std::string(problem.code), what()})};
}

}  // namespace tolvane::online
