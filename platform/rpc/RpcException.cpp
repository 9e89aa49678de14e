/*
 * Builds the message from the decimal status and keeps the status.
 */
#include "platform/rpc/RpcException.h"

#include <string>

namespace platform {

RpcException::RpcException(RPC_STATUS status)
    : std::runtime_error("RPC failure " + std::to_string(status)), status_(status)
{}

}
