#pragma once
// A peer that hangs up while a request is being written would raise SIGPIPE, whose default
// action ends the whole game. The HTTP clients call this before they connect: the write then
// fails with EPIPE and the request is reported as failed like any other network fault.
namespace lurch::engine::services {

void IgnoreBrokenPipes();

} // namespace lurch::engine::services
